#pragma once

#include "ui/foundation/ZebColorPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

struct ColourRGB;

namespace juce
{
// The one look-and-feel of the process: juce's fourth look-and-feel with the window's colours in
// a light and a dark theme, the window scale, text buttons with a font proportional to their
// height, tooltip placement and the accent colour of a parameter. Installed as juce's default
// through ZebLookAndFeelWrapper while any window or drawn component holds it.
class ZebLookAndFeel : public LookAndFeel_V4
{
public:
    // The light theme at scale 100; juce's colours for the palette's ids are set from it.
    ZebLookAndFeel();

    // Switches the theme colours (1 dark, any other value light) and repaints nothing itself.
    // Message thread; painters may read the palette meanwhile.
    void setDarkMode(int newTheme);

    Font getTextButtonFont(TextButton&, int buttonHeight) override;

    // The accent colour of the parameter in the current theme, as opaque ARGB; an index above 23
    // throws std::out_of_range "array::at".
    std::uint32_t getParameterColour(std::size_t parameterIndex) const;

    // 1 dark, any other value light; 2 after construction.
    std::atomic<int> theme{0};
    // The window scale in percent, stored by the editor.
    std::atomic<int> uiScalePercent{0};
    ZebColorPalette palette;

private:
    void applyPaletteToJuce();
};

// The theme for the DarkMode preference value: 1 (On) dark, 2 (Auto) dark while the desktop says
// it is (juce reads XSETTINGS on Linux; a desktop that says nothing is light), anything else light.
// Message thread.
int themeForDarkModePreference(int preferenceValue);

// An accent colour in 0..1 channels as opaque ARGB: each channel 0 at or below 0, 255 at or above
// 1, else rounded to the nearest (ties to even).
std::uint32_t opaqueColour(const ColourRGB& colour);

// Where a tooltip of w x h goes for the mouse at screenPos (not scaled) in parentArea seen at the
// window scale: below right of the mouse, flipped to the left or above where it would leave the
// area, each axis on its own.
Rectangle<int> placeTooltip(int w, int h, Point<int> screenPos, Rectangle<int> parentArea, int uiScalePercent);
} // namespace juce
