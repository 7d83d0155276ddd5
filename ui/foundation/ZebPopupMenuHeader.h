#pragma once

// The header row of the window's popup menus: inert section titles measured and drawn as the
// look-and-feel's header items.

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce::ZebPopupMenu
{
// A section title ("Plugin Settings", a control's name): its text is its component name; clicking
// it neither chooses it nor closes the menu.
class Header : public PopupMenu::CustomComponent
{
public:
    explicit Header(const String& text);
    ~Header() override;

    // The look-and-feel's header measure of the text; unchanged under another look-and-feel.
    void getIdealSize(int& idealWidth, int& idealHeight) override;
    // The look-and-feel's header drawing; nothing under another look-and-feel.
    void paint(Graphics& g) override;
};

// Adds a header with the text, result id -1, to the menu.
void addHeader(PopupMenu& menu, const String& text);
} // namespace juce::ZebPopupMenu
