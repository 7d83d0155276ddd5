#include "platform/gfx/PathEffect.h"

#include "platform/gfx/detail/Curves.h"

#include <algorithm>
#include <cmath>

namespace gfx
{
namespace
{
struct Rounding
{
    Point in, at, out; // where the rounding starts, the corner, where it ends
};

class CornerEffect final : public PathEffect
{
public:
    explicit CornerEffect(float radius) : radius_(radius) {}

    Path apply(const Path& path, bool) const override
    {
        Path out;
        out.setFillType(path.getFillType());
        for (const detail::CurveContour& contour : detail::splitContours(path))
        {
            const std::vector<Point> v = vertices(contour);
            if (v.size() >= 3)
                roundPolygon(v, contour.closed, out);
            else
                detail::appendContour(out, contour);
        }
        return out;
    }

private:
    // The corners of a contour of lines without repeated points; empty when it holds curves.
    static std::vector<Point> vertices(const detail::CurveContour& contour)
    {
        std::vector<Point> v{contour.start};
        for (const detail::Curve& c : contour.curves)
        {
            if (c.verb != PathVerb::Line)
                return {};
            if (c.end() != v.back())
                v.push_back(c.end());
        }
        if (contour.closed && v.size() > 1 && v.back() == v.front())
            v.pop_back();
        return v;
    }

    Rounding corner(Point prev, Point at, Point next) const
    {
        const auto toward = [this](Point from, Point to) {
            const float dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
            const float step = std::min(radius_, len / 2) / len;
            return Point{from.x + dx * step, from.y + dy * step};
        };
        return {toward(at, prev), at, toward(at, next)};
    }

    void roundPolygon(const std::vector<Point>& v, bool closed, Path& out) const
    {
        const std::size_t n = v.size();
        const auto round = [&](const Rounding& c) {
            out.lineTo(c.in.x, c.in.y);
            out.quadTo(c.at.x, c.at.y, c.out.x, c.out.y);
        };
        if (!closed)
        {
            out.moveTo(v[0].x, v[0].y);
            for (std::size_t i = 1; i + 1 < n; ++i)
                round(corner(v[i - 1], v[i], v[i + 1]));
            out.lineTo(v[n - 1].x, v[n - 1].y);
            return;
        }
        const Rounding first = corner(v[n - 1], v[0], v[1]);
        out.moveTo(first.out.x, first.out.y);
        for (std::size_t i = 1; i < n; ++i)
            round(corner(v[i - 1], v[i], v[(i + 1) % n]));
        round(first);
        out.close();
    }

    float radius_;
};
} // namespace

std::shared_ptr<const PathEffect> PathEffect::Corner(float radius)
{
    if (!(radius > 0) || !std::isfinite(radius))
        return nullptr;
    return std::make_shared<CornerEffect>(radius);
}
} // namespace gfx
