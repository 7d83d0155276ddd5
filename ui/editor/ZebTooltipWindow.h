#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// The window's tooltip bubble: juce's tooltip window on the desktop, 700 ms after the mouse comes
// to rest, whose outer 12 pixels never take the mouse.
class ZebTooltipWindow : public TooltipWindow
{
public:
    ZebTooltipWindow() : TooltipWindow(nullptr, 700) {}

    bool hitTest(int x, int y) override;
};
} // namespace juce
