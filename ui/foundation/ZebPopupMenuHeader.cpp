/*
 * Makes a menu row that shows a title and leaves its measuring and drawing to ZebLookAndFeel,
 * calling both with the header flag set. The look-and-feel is looked up on each call, so a change
 * of it takes effect at the next measure or paint.
 */
#include "ui/foundation/ZebPopupMenuHeader.h"

#include "platform/gfx/Canvas.h"
#include "ui/foundation/ZebLookAndFeel.h"
#include "ui/foundation/ZebSkiaDrawing.h"

namespace juce::ZebPopupMenu
{
// False tells juce not to trigger the item when it is clicked.
Header::Header(const String& text) : PopupMenu::CustomComponent(false)
{
    setName(text);
}

Header::~Header() = default;

void Header::getIdealSize(int& idealWidth, int& idealHeight)
{
    if (auto* lookAndFeel = dynamic_cast<ZebLookAndFeel*>(&getLookAndFeel()))
        lookAndFeel->measurePopupMenuItem(getName(), false, -1, idealWidth, idealHeight, PopupMenu::Options(), true);
}

void Header::paint(Graphics& g)
{
    auto* lookAndFeel = dynamic_cast<ZebLookAndFeel*>(&getLookAndFeel());
    if (lookAndFeel == nullptr)
        return;
    const PopupMenu::Item item(getName());
    const Rectangle<int> area(0, 0, getWidth(), getHeight());
    drawSkiaIntoGraphics(
        g,
        [&](gfx::Canvas* canvas) {
            lookAndFeel->drawPopupMenuItemContent(canvas, area, false, item, PopupMenu::Options(), true);
        },
        area.toFloat());
}

void addHeader(PopupMenu& menu, const String& text)
{
    // The id must not be 0, which juce returns for a menu closed without a choice.
    menu.addCustomItem(-1, std::make_unique<Header>(text), nullptr, text);
}
} // namespace juce::ZebPopupMenu
