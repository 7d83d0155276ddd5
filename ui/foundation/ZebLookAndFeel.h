#pragma once

#include "platform/gfx/Canvas.h"
#include "ui/foundation/ZebColorPalette.h"
#include "ui/foundation/ZebControlLookAndFeelMethods.h"
#include "ui/foundation/ZebTextCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

struct ColourRGB;

namespace juce
{
// The one look-and-feel of the process: juce's fourth look-and-feel with the window's colours in
// a light and a dark theme, the window scale, text buttons with a font proportional to their
// height, tooltips and popup-menu items drawn through the drawing layer with the window's fonts,
// and the accent colour of a control's parameter. Installed as juce's default
// through ZebLookAndFeelWrapper while any window or drawn component holds it.
class ZebLookAndFeel : public LookAndFeel_V4, public ZebControlLookAndFeelMethods
{
public:
    using TextCache = ZebTextCache;

    // The light theme at scale 100; juce's colours for the palette's ids are set from it.
    ZebLookAndFeel();

    // Switches the theme colours (1 dark, any other value light) and repaints nothing itself.
    // Message thread; painters may read the palette meanwhile.
    void setDarkMode(int newTheme);

    Font getTextButtonFont(TextButton&, int buttonHeight) override;

    void drawPopupMenuItemWithOptions(Graphics& g, const Rectangle<int>& area, bool isHighlighted,
                                      const PopupMenu::Item& item, const PopupMenu::Options& options) override;
    // The measure of an item that is not a header.
    void getIdealPopupMenuItemSizeWithOptions(const String& text, bool isSeparator, int standardMenuItemHeight,
                                              int& idealWidth, int& idealHeight,
                                              const PopupMenu::Options& options) override;
    // A separator is 50 x 8. Otherwise the text's height and 4 (header 7), and its width with 34
    // for the tick column and margins, and 30 for an icon or else the options' minimum width.
    // standardMenuItemHeight is not used.
    void measurePopupMenuItem(const String& text, bool isSeparator, int standardMenuItemHeight, int& idealWidth,
                              int& idealHeight, const PopupMenu::Options& options, bool header);
    // The item's drawing in area: highlight, tick, sub-menu arrow, icon and text. Shared by juce's
    // menu items, drawn custom items and section headers (header true: the header font, a
    // narrower tick column and no icon).
    void drawPopupMenuItemContent(gfx::Canvas* canvas, Rectangle<int> area, bool isHighlighted,
                                  const PopupMenu::Item& item, const PopupMenu::Options& options, bool header);
    // The UTF-8 icon glyph of a menu item's text, or empty (always for headers).
    static std::string popupMenuItemIcon(const std::string& text, bool header);
    // One line of text in the symbols font, centred in the box (x0, y0)-(x1, y1), capital
    // letters centred vertically.
    static void drawSimpleText(gfx::Canvas* canvas, const char* utf8, std::uint32_t colour, float x0, float y0,
                               float x1, float y1, float size);
    // The cache's paragraph of the text in the menu and tooltip style in the colour.
    static ZebParagraph* cachedParagraph(TextCache& cache, const std::string& text, std::uint32_t colour);

    // The text's size plus 10 by 2, placed by placeTooltip.
    Rectangle<int> getTooltipBounds(const String& text, Point<int> screenPos, Rectangle<int> parentArea) override;
    void drawTooltip(Graphics& g, const String& text, int width, int height) override;

    // The control's parameter's light or dark accent colour, after the current theme; a parameter
    // index above 23 throws std::out_of_range "array::at".
    std::uint32_t getParameterColour(const ZebControl& control) const override;

    // 1 dark, any other value light; 2 after construction.
    std::atomic<int> theme{0};
    // The window scale in percent, stored by the editor.
    std::atomic<int> uiScalePercent{0};
    TextCache tooltipTextCache{2};
    TextCache popupTextCache{20};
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
