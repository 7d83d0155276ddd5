/*
 * Turns a zoom factor into whole-pixel window dimensions, with height and scale both following the
 * clamped width.
 */
#include "ui/editor/ZebWindowScale.h"

#include <algorithm>
#include <cmath>

namespace juce
{
int designWidth(bool advancedPaneOpen)
{
    return advancedPaneOpen ? 736 : 520;
}

WindowWidthRange allowedWindowWidths(bool aax)
{
    return aax ? WindowWidthRange{453, 1511} : WindowWidthRange{100, 2000};
}

WindowSize windowSizeFor(bool advancedPaneOpen, float factor, WindowWidthRange range)
{
    const auto base = static_cast<float>(designWidth(advancedPaneOpen));
    const auto scaled = static_cast<int>(std::floor(std::max(factor, 0.0f) * base));
    const int width = std::clamp(scaled, range.minimum, range.maximum);
    // Taken from the clamped width: for AAX, factor 0.5 gives 260, raised to 453, so the scale is
    // about 0.871.
    const float scale = static_cast<float>(width) / base;
    return {width, static_cast<int>(std::floor(static_cast<float>(designHeight) * scale)), scale};
}
} // namespace juce
