/*
 * Paints a popup-menu item as the look-and-feel's standard content with a vector drawing on top,
 * and tells juce how large the item wants to be. The vertical placement and the ideal size both
 * come from drawingBounds, which measures the first drawing alone, so the highlighted drawing
 * appears at the same offset whatever its own bounds are.
 */
#include "ui/foundation/ZebDrawableCustomComponent.h"

#include "platform/gfx/Canvas.h"
#include "ui/foundation/ZebLookAndFeel.h"
#include "ui/foundation/ZebSkiaDrawing.h"

#include <algorithm>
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
                                                       std::array<ZevDrawingList, 2> drawings_, int minimumHeight_)
    : CustomComponent(true), item(withoutCustomComponent(item_)), drawings(std::move(drawings_)),
      minimumHeight(minimumHeight_)
{
}

void ZebDrawableCustomComponent::paint(Graphics& g)
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const std::optional<Rectangle<float>> bounds = drawingBounds();
    // Centres the bounds, their own y offset included: height 30 with bounds from y 4 to 14 gives
    // (30 - 4 - 14) / 2 = 6, so the drawing covers 10 to 20.
    const float top = bounds.has_value() ? (height - bounds->getY() - bounds->getBottom()) / 2.0f : 0.0f;
    drawSkiaIntoGraphics(g,
                         [&](gfx::Canvas* canvas) {
                             auto& lookAndFeel = dynamic_cast<ZebLookAndFeel&>(getLookAndFeel());
                             const bool highlighted = isItemHighlighted();
                             lookAndFeel.drawPopupMenuItemContent(canvas, getLocalBounds(), highlighted, item,
                                                                  PopupMenu::Options(), false);
                             canvas->save();
                             canvas->translate(drawingOffset, top);
                             drawings[highlighted ? 1 : 0].draw(canvas);
                             canvas->restore();
                         },
                         {0.0f, 0.0f, width, height});
}

std::optional<Rectangle<float>> ZebDrawableCustomComponent::drawingBounds() const
{
    std::optional<Rectangle<float>> united;
    for (const ZevDrawingElement& element : drawings[0].elements)
    {
        // An element without a rectangle of positive size is measured by its outline; if that has
        // no area either, it is left out.
        const Rectangle<float> bounds = element.bounds.getWidth() > 0.0f && element.bounds.getHeight() > 0.0f
                                            ? element.bounds
                                            : element.outline.getBounds();
        if (!(bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f))
            continue;
        // The first usable rectangle starts the union, so the origin is not drawn into it.
        united = united.has_value() ? united->getUnion(bounds) : bounds;
    }
    return united;
}

void ZebDrawableCustomComponent::getIdealSize(int& idealWidth, int& idealHeight)
{
    const std::optional<Rectangle<float>> united = drawingBounds();
    // Counts from x = 0, not from the bounds' left edge: a right edge of 40.3 gives 41 + 16 = 57.
    // The 16 makes room for drawingOffset in paint and has to change with it.
    idealWidth = united.has_value() ? static_cast<int>(std::ceil(united->getRight())) + 16 : 0;
    idealHeight = std::max(united.has_value() ? static_cast<int>(std::ceil(united->getBottom())) : 0, minimumHeight);
}
} // namespace juce
