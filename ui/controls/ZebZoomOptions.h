#pragma once

// The window sizes offered around the current one, in percent of the design size.

#include <array>

inline constexpr std::array<int, 5> offeredWindowSizes{80, 100, 120, 140, 200};

struct ZoomOptions
{
    bool canGrow = false;
    bool canShrink = false;
    float smaller = 100.0f;
    float larger = 100.0f;

    friend bool operator==(const ZoomOptions&, const ZoomOptions&) = default;
};

// The offered sizes are those whose width (percent / 100 x the design width) lies within
// minimum..maximum; the neighbours are taken around the offered size nearest to current (the
// smaller on a tie) and stay at the ends. No offered size gives 100 both ways, disabled.
ZoomOptions zoomOptions(int current, int minimumWidth, int maximumWidth, int designWidth);
