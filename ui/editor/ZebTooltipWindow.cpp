#include "ui/editor/ZebTooltipWindow.h"

namespace juce
{
namespace
{
constexpr int margin = 12;

// The first coordinate past the hit area along a side; a side too short for two margins has none.
int hitLimit(int length)
{
    return length < 2 * margin + 1 ? margin : length - margin;
}
} // namespace

bool ZebTooltipWindow::hitTest(int x, int y)
{
    if (x < margin || y < margin)
        return false;
    if (x >= hitLimit(getWidth()) || y >= hitLimit(getHeight()))
        return false;
    return TooltipWindow::hitTest(x, y);
}

void ZebTooltipWindow::tell(const String& text)
{
    displayTip(Desktop::getMousePosition(), text);
    told = text;
}

void ZebTooltipWindow::visibilityChanged()
{
    if (!isVisible())
        told.clear();
}
} // namespace juce
