/*
 * Appends whole figures to a path, each as a contour of its own behind whatever the path already
 * holds, and returns the path so calls can be chained. Round corners are conics with the weight of
 * a quarter ellipse, so they are exact arcs. With y pointing down, the rectangle, rounded
 * rectangle and circle all run clockwise, which matters once a winding fill combines them.
 */
#include "platform/gfx/Path.h"

#include <numbers>

namespace gfx
{
namespace
{
// The weight of a conic that is a quarter of an ellipse.
constexpr float kQuarterWeight = static_cast<float>(std::numbers::sqrt2 / 2);
} // namespace

Path& Path::addRect(const Rect& r)
{
    moveTo(r.left, r.top);
    lineTo(r.right, r.top);
    lineTo(r.right, r.bottom);
    lineTo(r.left, r.bottom);
    return close();
}

Path& Path::addRRect(const RRect& rr)
{
    const Rect& r = rr.rect;
    const float rx = rr.radiusX, ry = rr.radiusY;
    // The radii are used as given: above half the width or height, the sides would run backwards.
    if (rx == 0 || ry == 0)
        return addRect(r);
    // Sides of zero length (radii filling the side) are left out.
    const auto side = [this](float x0, float y0, float x1, float y1) {
        if (x0 != x1 || y0 != y1)
            lineTo(x1, y1);
    };
    moveTo(r.left, r.bottom - ry);
    side(r.left, r.bottom - ry, r.left, r.top + ry);
    conicTo(r.left, r.top, r.left + rx, r.top, kQuarterWeight);
    // With left 0, right 10 and a radius of 5 this side would run from 5 to 5, so it is skipped.
    side(r.left + rx, r.top, r.right - rx, r.top);
    conicTo(r.right, r.top, r.right, r.top + ry, kQuarterWeight);
    side(r.right, r.top + ry, r.right, r.bottom - ry);
    conicTo(r.right, r.bottom, r.right - rx, r.bottom, kQuarterWeight);
    side(r.right - rx, r.bottom, r.left + rx, r.bottom);
    conicTo(r.left, r.bottom, r.left, r.bottom - ry, kQuarterWeight);
    return close();
}

Path& Path::addCircle(float cx, float cy, float radius)
{
    moveTo(cx + radius, cy);
    conicTo(cx + radius, cy + radius, cx, cy + radius, kQuarterWeight);
    conicTo(cx - radius, cy + radius, cx - radius, cy, kQuarterWeight);
    conicTo(cx - radius, cy - radius, cx, cy - radius, kQuarterWeight);
    conicTo(cx + radius, cy - radius, cx + radius, cy, kQuarterWeight);
    return close();
}

Path& Path::addPoly(std::span<const Point> points, bool closeIt)
{
    // points[0] and subspan(1) both need at least one point.
    if (points.empty())
        return *this;
    moveTo(points[0].x, points[0].y);
    for (const Point& p : points.subspan(1))
        lineTo(p.x, p.y);
    return closeIt ? close() : *this;
}
} // namespace gfx
