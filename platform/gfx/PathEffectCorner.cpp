/*
 * Rounds the corners of contours made of lines. Each contour is reduced to its distinct vertices
 * and passed to round, which writes through PathSink; contours with curves or too few vertices are
 * copied unchanged.
 */
#include "platform/gfx/detail/CornerEffect.h"
#include "platform/gfx/detail/Curves.h"

#include <cmath>

namespace gfx
{
namespace detail
{
namespace
{
// The corners of a contour of lines without repeated points; empty when it holds curves.
std::vector<Point> vertices(const CurveContour& contour)
{
    std::vector<Point> v{contour.start};
    for (const Curve& c : contour.curves)
    {
        // The empty result fails the size check in apply, which then copies the contour.
        if (c.verb != PathVerb::Line)
            return {};
        if (c.end() != v.back())
            v.push_back(c.end());
    }
    // A closed contour may return to its start explicitly. Start (0, 0) with lines to (10, 0),
    // (10, 10) and (0, 0) leaves three vertices.
    if (contour.closed && v.size() > 1 && v.back() == v.front())
        v.pop_back();
    return v;
}

// Rounded contours into a path.
struct PathSink
{
    Path& out;
    void moveTo(Point p) { out.moveTo(p.x, p.y); }
    void lineTo(Point p) { out.lineTo(p.x, p.y); }
    void quadTo(Point c, Point p) { out.quadTo(c.x, c.y, p.x, p.y); }
    void close() { out.close(); }
};
} // namespace

Path CornerEffect::apply(const Path& path, bool) const
{
    Path out;
    out.setFillType(path.getFillType());
    PathSink sink{out};
    for (const CurveContour& contour : splitContours(path))
    {
        const std::vector<Point> v = vertices(contour);
        // An open contour needs three vertices to have one corner between two sides.
        if (v.size() >= 3)
            round(v, contour.closed, sink);
        else
            appendContour(out, contour);
    }
    return out;
}
} // namespace detail

std::shared_ptr<const PathEffect> PathEffect::Corner(float radius)
{
    if (!(radius > 0) || !std::isfinite(radius))
        return nullptr;
    return std::make_shared<detail::CornerEffect>(radius);
}
} // namespace gfx
