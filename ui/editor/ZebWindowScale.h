#pragma once

// The window's size for a zoom factor: the design width of the pane state scaled, kept within the
// widths the plug-in format allows, and the height that follows from the scale.

namespace juce
{
inline constexpr int designHeight = 382;

struct WindowWidthRange
{
    int minimum;
    int maximum;
};

struct WindowSize
{
    int width;
    int height;
    // width / design width.
    float scale;
};

// 736 with the advanced pane open, 520 without.
int designWidth(bool advancedPaneOpen);
// 453 to 1511 for AAX hosts, 100 to 2000 otherwise.
WindowWidthRange allowedWindowWidths(bool aax);
// The width is floor(factor x design width) in single precision (a negative factor counts as 0),
// clamped to the range; the height is floor(382 x the resulting scale).
WindowSize windowSizeFor(bool advancedPaneOpen, float factor, WindowWidthRange range);
} // namespace juce
