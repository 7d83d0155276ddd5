#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// The window's tooltip bubble: juce's tooltip window on the desktop, 700 ms after the mouse comes
// to rest, whose outer 12 pixels never take the mouse. It also tells the user what went wrong with
// something the pointer asked for (a link nothing opened), where a tooltip would be.
class ZebTooltipWindow : public TooltipWindow
{
public:
    ZebTooltipWindow() : TooltipWindow(nullptr, 700) {}

    bool hitTest(int x, int y) override;

    // Shows the text at the pointer until the next click or until the pointer leaves the window.
    void tell(const String& text);
    // The text tell shows while it is up; empty otherwise.
    const String& getToldText() const { return told; }

private:
    void visibilityChanged() override;

    String told;
};
} // namespace juce
