#pragma once

// The outline of a keyboard-focus ring and the marching dash laid along it.

#include "platform/gfx/Path.h"
#include "ui/controls/ZebFocusRing.h"

#include <array>

namespace juce
{
// The ring's outline by its shape, in the focused control's coordinates.
gfx::Path focusRingPath(const ZebFocusRing::Data& ring);

// The length of every contour of a path, as drawn (open contours stay open).
float pathLength(const gfx::Path& path);

// The dash pattern stretched so that a whole number of periods fits the ring: n = round(L / P)
// periods of (on, off) x L / (n P), moved along by phase (0 to -1) of a period. A ring shorter
// than half a period has no whole period and is drawn solid.
struct RingDash
{
    bool solid = true;
    std::array<float, 2> intervals{};
    float phase = 0.0f;
};
RingDash stretchedRingDash(float length, float dashOn, float dashOff, float phase);
} // namespace juce
