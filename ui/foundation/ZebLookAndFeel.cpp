/*
 * Keeps the window's colours in a palette and copies them into juce's own colour table, so that
 * stock juce components and the drawn controls show the same theme. Construction and a theme
 * change both end in applyPaletteToJuce, because juce does not see a palette change until it is
 * copied. Besides that it picks accent colours by the stored theme and works out where tooltips
 * go.
 */
#include "ui/foundation/ZebLookAndFeel.h"

#include "product/CanvasTypes.h"
#include "product/ParameterSpec.h"
#include "ui/controls/ZebControl.h"
#include "ui/foundation/ZebThemeColours.h"

#include <cmath>

namespace juce
{
namespace
{
// The light theme is the one of theme 2, what a new look-and-feel starts with.
constexpr int initialTheme = 2;

ZebColorPalette::Pairs initialColours()
{
    ZebColorPalette::Pairs pairs = baseColours();
    const ZebColorPalette::Pairs themed = themeColours(initialTheme);
    pairs.insert(pairs.end(), themed.begin(), themed.end());
    return pairs;
}
} // namespace

ZebLookAndFeel::ZebLookAndFeel() : palette(initialColours())
{
    theme = initialTheme;
    uiScalePercent = 100;
    applyPaletteToJuce();
}

void ZebLookAndFeel::setDarkMode(int newTheme)
{
    // Storing the theme first switches getParameterColour over; the palette then takes the theme's
    // values id by id, and ids outside the theme keep theirs.
    theme = newTheme;
    for (const auto& [id, colour] : buildThemeColours(newTheme, true))
        palette.storeColour(id, colour);
    applyPaletteToJuce();
}

void ZebLookAndFeel::applyPaletteToJuce()
{
    for (const auto& [id, colour] : palette.toPairs())
        setColour(id, Colour(colour));
}

Font ZebLookAndFeel::getTextButtonFont(TextButton&, int buttonHeight)
{
    return Font(static_cast<float>(buttonHeight) * 0.7f);
}

// The one place the foundation reads a control: its index, an inline member of the control's
// header (sanitized builds compile this file without the dynamic type check, see CMakeLists.txt).
std::uint32_t ZebLookAndFeel::getParameterColour(const ZebControl& control) const
{
    return opaqueColour(accentColour(parameterSpecs.at(control.getParameterIndex()), theme.load() == 1));
}

// Preference values and themes are numbered differently: 2 means automatic here, while theme 2 is
// a light theme. The result is 0 or 1.
int themeForDarkModePreference(int preferenceValue)
{
    constexpr int on = 1, automatic = 2;
    if (preferenceValue == automatic)
        return Desktop::getInstance().isDarkModeActive() ? 1 : 0;
    return preferenceValue == on ? 1 : 0;
}

std::uint32_t opaqueColour(const ColourRGB& colour)
{
    const ColourBytes bytes = colourBytes(colour);
    // For example, channel bytes 255, 128 and 0 give 0xFFFF8000.
    return 0xFF000000u | std::uint32_t{bytes.red} << 16 | std::uint32_t{bytes.green} << 8 | bytes.blue;
}

Rectangle<int> placeTooltip(int w, int h, Point<int> screenPos, Rectangle<int> parentArea, int uiScalePercent)
{
    // The area is divided by the scale, so uiScalePercent must be above 0. Rounding outwards keeps
    // partly covered units: at 150 a right edge of 1000 becomes 667.
    const double scale = uiScalePercent * 0.01;
    const auto left = static_cast<int>(std::floor(parentArea.getX() / scale));
    const auto top = static_cast<int>(std::floor(parentArea.getY() / scale));
    const auto right = static_cast<int>(std::ceil(parentArea.getRight() / scale));
    const auto bottom = static_cast<int>(std::ceil(parentArea.getBottom() / scale));
    const int qx = jlimit(left, right, screenPos.x);
    const int qy = jlimit(top, bottom, screenPos.y);
    int x = qx + 8;
    int y = qy + 18;
    // With right at 667, a mouse at x 600 and a width of 100, the first try ends at 708, so the
    // tooltip flips to 600 - 100 - 8 = 492.
    if (x + w > right)
        x = qx - w - 8;
    if (y + h > bottom)
        y = qy - h - 8;
    return {x, y, w, h};
}
} // namespace juce
