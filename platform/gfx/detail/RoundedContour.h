#pragma once

#include "platform/gfx/Geometry.h"

#include <span>
#include <vector>

namespace gfx::detail
{
// Local units to pixels: x' = scaleX x + offsetX, y' = scaleY y + offsetY.
struct PointPlacement
{
    float scaleX, scaleY, offsetX, offsetY;

    Point place(Point p) const { return {scaleX * p.x + offsetX, scaleY * p.y + offsetY}; }
};

// The corners of a run of vertices rounded as CornerEffect rounds them, placed in pixels and
// flattened within tolerance pixels: for each three vertices ring[k], ring[k + 1], ring[k + 2]
// (k from 0 to corners - 1) the point where the rounding of the middle one starts (left out
// when it is within negligible pixels of the point before it), the rounding's chords and the
// point where it ends, appended to points. ring holds corners + 2 points and 3 more that are
// read and not used. The corners are worked out four at a time, all their square roots and
// divisions at once.
void appendRoundedCorners(std::span<const Point> ring, std::size_t corners, float radius,
                          const PointPlacement& placement, float tolerance, float negligible,
                          std::vector<Point>& points);
} // namespace gfx::detail
