/*
 * Produces lists of colour id and ARGB value pairs for a palette. One list is fixed and the other
 * depends on the theme number; buildThemeColours picks between them. Three small helpers turn
 * alpha, brightness or hue values into packed ARGB.
 */
#include "ui/foundation/ZebThemeColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
using juce::Colour;
namespace Colours = juce::Colours;

// withAlpha also has a float form that takes 0 to 1, so the cast selects the byte form. An alpha
// of 0xD9 is 217 of 255, about 85 percent opaque.
std::uint32_t inkWithAlpha(Colour ink, int alpha)
{
    return ink.withAlpha(static_cast<juce::uint8>(alpha)).getARGB();
}

// Zero saturation makes the hue irrelevant; a brightness of 0.95 gives about 242 in each channel,
// fully opaque.
std::uint32_t grey(float brightness)
{
    return Colour(0.0f, 0.0f, brightness, static_cast<juce::uint8>(255)).getARGB();
}

// JUCE takes the hue as a fraction of a turn: 210 degrees becomes about 0.583. Alpha is a byte, so
// 102 means 40 percent.
std::uint32_t hsb(float hueDegrees, float saturation, float brightness, int alpha)
{
    return Colour(hueDegrees / 360.0f, saturation, brightness, static_cast<juce::uint8>(alpha)).getARGB();
}
} // namespace

juce::ZebColorPalette::Pairs baseColours()
{
    return {
        {0x3000001, 0xFF1E69B4u},
        {0x3000002, 0xFF1B5086u},
        {0x3000003, inkWithAlpha(Colours::white, 0xF2)},
        {0x3000004, inkWithAlpha(Colours::white, 0xBF)},
        {juce::ToggleButton::tickColourId, Colours::white.getARGB()},
        {juce::TextEditor::outlineColourId, 0xFF4B87C3u},
        {juce::TextEditor::focusedOutlineColourId, Colours::white.getARGB()},
        {juce::TextEditor::textColourId, Colours::white.getARGB()},
        {juce::TextEditor::highlightColourId, hsb(197.0f, 0.67f, 0.78f, 102)},
    };
}

juce::ZebColorPalette::Pairs themeColours(int theme)
{
    const bool dark = theme == 1;
    // Text and lines: black on the light theme, white on the dark one.
    const Colour ink = dark ? Colours::white : Colours::black;
    const std::uint32_t text = inkWithAlpha(ink, 0xD9);
    // Used for both 0x3000009 and the popup menu background, which therefore stay equal in either
    // theme.
    const std::uint32_t panel = grey(dark ? 0.165f : 0.95f);
    return {
        {0x3000005, text},
        {0x3000006, grey(dark ? 0.05f : 0.95f)},
        {0x300000b, dark ? 0xFF1A1A1Au : 0xFFF7F7F7u},
        {0x3000007, hsb(210.0f, dark ? 0.8f : 0.4f, 1.0f, 140)},
        {0x3000008, grey(dark ? 0.225f : 0.95f)},
        {0x3000009, panel},
        {juce::PopupMenu::textColourId, text},
        {juce::PopupMenu::highlightedTextColourId, text},
        {juce::PopupMenu::highlightedBackgroundColourId,
         dark ? hsb(215.0f, 0.75f, 1.0f, 166) : hsb(215.0f, 0.8f, 1.0f, 76)},
        {juce::PopupMenu::backgroundColourId, panel},
        {juce::TooltipWindow::backgroundColourId, grey(dark ? 0.22f : 0.95f)},
        {juce::TooltipWindow::textColourId, text},
        {juce::ScrollBar::trackColourId, inkWithAlpha(ink, 0x26)},
        {juce::ScrollBar::thumbColourId, grey(dark ? 0.65f : 0.45f)},
    };
}

juce::ZebColorPalette::Pairs buildThemeColours(int theme, bool themed)
{
    return themed ? themeColours(theme) : baseColours();
}
