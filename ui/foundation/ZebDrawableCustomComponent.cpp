#include "ui/foundation/ZebDrawableCustomComponent.h"

#include "platform/gfx/Canvas.h"
#include "ui/foundation/ZebLookAndFeel.h"
#include "ui/foundation/ZebSkiaDrawing.h"

#include <cmath>
#include <optional>

namespace juce
{
namespace
{
// The drawing stands to the right of the item's tick column.
constexpr float drawingOffset = 16.0f;

// The item without its custom component, which is this component: holding it would keep both
// alive for ever.
PopupMenu::Item withoutCustomComponent(PopupMenu::Item item)
{
    item.customComponent = nullptr;
    return item;
}
} // namespace

ZebDrawableCustomComponent::ZebDrawableCustomComponent(const PopupMenu::Item& item_,
                                                       std::array<ZevDrawingList, 2> drawings_)
    : CustomComponent(true), item(withoutCustomComponent(item_)), drawings(std::move(drawings_))
{
}

void ZebDrawableCustomComponent::paint(Graphics& g)
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    drawSkiaIntoGraphics(g,
                         [&](gfx::Canvas* canvas) {
                             auto& lookAndFeel = dynamic_cast<ZebLookAndFeel&>(getLookAndFeel());
                             const bool highlighted = isItemHighlighted();
                             lookAndFeel.drawPopupMenuItemContent(canvas, getLocalBounds(), highlighted, item,
                                                                  PopupMenu::Options(), false);
                             canvas->save();
                             canvas->translate(drawingOffset, 0.0f);
                             drawings[highlighted ? 1 : 0].draw(canvas);
                             canvas->restore();
                         },
                         {0.0f, 0.0f, width, height});
}

void ZebDrawableCustomComponent::getIdealSize(int& idealWidth, int& idealHeight)
{
    std::optional<Rectangle<float>> united;
    for (const ZevDrawingElement& element : drawings[0].elements)
    {
        const Rectangle<float> bounds = element.bounds.getWidth() > 0.0f && element.bounds.getHeight() > 0.0f
                                            ? element.bounds
                                            : element.outline.getBounds();
        if (!(bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f))
            continue;
        united = united.has_value() ? united->getUnion(bounds) : bounds;
    }
    idealWidth = united.has_value() ? static_cast<int>(std::ceil(united->getRight())) + 16 : 0;
    idealHeight = united.has_value() ? static_cast<int>(std::ceil(united->getBottom())) : 0;
}
} // namespace juce
