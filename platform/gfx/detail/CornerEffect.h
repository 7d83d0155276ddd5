#pragma once

#include "platform/gfx/PathEffect.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace gfx::detail
{
// Corners between lines rounded by quadratics that start and end the radius before and after
// the corner (at most half of each side); contours holding curves are kept as they are. The fill's
// fast path rounds the same corners itself from radius(), four at a time (RoundedContour.h).
class CornerEffect final : public PathEffect
{
public:
    explicit CornerEffect(float radius) : radius_(radius) {}

    Path apply(const Path& path, bool fill) const override;

    float radius() const { return radius_; }

    // The contour through the vertices (no two in a row the same, at least 3) with its corners
    // rounded, as sink.moveTo(p), sink.lineTo(p), sink.quadTo(control, p) and, when closed,
    // sink.close().
    template <typename Sink>
    void round(std::span<const Point> v, bool closed, Sink& sink) const
    {
        const std::size_t n = v.size();
        const auto round = [&](const Rounding& c) {
            sink.lineTo(c.in);
            sink.quadTo(c.at, c.out);
        };
        if (!closed)
        {
            sink.moveTo(v[0]);
            for (std::size_t i = 1; i + 1 < n; ++i)
                round(corner(v[i - 1], v[i], v[i + 1]));
            sink.lineTo(v[n - 1]);
            return;
        }
        const Rounding first = corner(v[n - 1], v[0], v[1]);
        sink.moveTo(first.out);
        for (std::size_t i = 1; i < n; ++i)
            round(corner(v[i - 1], v[i], v[(i + 1) % n]));
        round(first);
        sink.close();
    }

private:
    struct Rounding
    {
        Point in, at, out; // where the rounding starts, the corner, where it ends
    };

    Rounding corner(Point prev, Point at, Point next) const
    {
        const auto toward = [this](Point from, Point to) {
            const float dx = to.x - from.x, dy = to.y - from.y, length = std::sqrt(dx * dx + dy * dy);
            const float step = std::min(radius_, length / 2) / length;
            return Point{from.x + dx * step, from.y + dy * step};
        };
        return {toward(at, prev), at, toward(at, next)};
    }

    float radius_;
};
} // namespace gfx::detail
