#include "platform/gfx/cairo/BulkPaths.h"

#include "platform/gfx/cairo/PixelTarget.h"
#include "platform/gfx/cairo/StampedDots.h"
#include "platform/gfx/detail/CornerEffect.h"
#include "platform/gfx/detail/CoverageAccumulator.h"
#include "platform/gfx/detail/Curves.h"
#include "platform/gfx/detail/DiscBatch.h"
#include "platform/gfx/detail/PixelBlend.h"
#include "platform/gfx/detail/RoundedContour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gfx::detail
{
namespace
{
// Cairo's flattening tolerance, in device pixels.
constexpr float kTolerance = 0.1f;
// A distance too small to change a pixel's coverage by a level, in device pixels.
constexpr float kNegligible = 1e-4f;

std::optional<PixelWriter> plainColour(const Paint& paint)
{
    if (!paint.antiAlias || paint.shader || paint.maskFilter ||
        (paint.blendMode != BlendMode::SrcOver && paint.blendMode != BlendMode::Plus))
        return std::nullopt;
    return PixelWriter{premultiplied(paint.color), paint.blendMode == BlendMode::Plus ? PixelOp::Add : PixelOp::Over};
}

// The thread's batch, cleared for the target's clip: its buffers stay from call to call.
DiscBatch& clearedBatch(const PixelTarget& target)
{
    thread_local DiscBatch batch;
    batch.clear(target.clip());
    return batch;
}

float length(Point v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// How many equal steps of the parameter keep the curve (in pixels) within the tolerance of its
// chords: a step of h strays at most h^2 / 8 times the largest second derivative, which is
// 2 |p0 - 2 p1 + p2| for a quadratic and at most 6 times the larger of the two such differences
// for a cubic. A conic's weight above 1 pulls it towards its control point as much.
int stepsFor(float largestSecondDerivative)
{
    const float steps = std::ceil(std::sqrt(largestSecondDerivative / (8 * kTolerance)));
    return std::isnan(steps) || steps > 1000 ? 1000 : std::max(1, static_cast<int>(steps));
}

Point bendOf(const Point* p)
{
    return {p[0].x - 2 * p[1].x + p[2].x, p[0].y - 2 * p[1].y + p[2].y};
}

int flatSteps(const Curve& c)
{
    const auto bend = [&](int i) { return length(bendOf(c.p + i)); };
    return stepsFor(c.verb == PathVerb::Cubic ? 6 * std::max(bend(0), bend(1))
                                              : 2 * bend(0) * std::max(1.0f, c.weight));
}

// Quadratics and cubics by their polynomials; conics through their weights.
Point pointAt(const Curve& c, float t)
{
    const float s = 1 - t;
    const Point* p = c.p;
    if (c.verb == PathVerb::Quad)
        return {s * s * p[0].x + 2 * s * t * p[1].x + t * t * p[2].x,
                s * s * p[0].y + 2 * s * t * p[1].y + t * t * p[2].y};
    if (c.verb == PathVerb::Cubic)
    {
        const float a = s * s * s, b = 3 * s * s * t, d = 3 * s * t * t, e = t * t * t;
        return {a * p[0].x + b * p[1].x + d * p[2].x + e * p[3].x, a * p[0].y + b * p[1].y + d * p[2].y + e * p[3].y};
    }
    return curvePoint(c, t);
}

// Contours (each closed) into the accumulator as polylines in its pixels, curves flattened: the
// drawing verbs of a path, or of a path effect's outline, in local units.
struct Outliner
{
    PointPlacement placement; // local units to the accumulator's pixels
    CoverageAccumulator& area;
    std::vector<Point>& points; // of the open contour
    Point start{};

    Point map(Point p) const { return placement.place(p); }
    void moveTo(Point p)
    {
        close();
        start = map(p);
        points.push_back(start);
    }
    // A point within a ten-thousandth of a pixel of the last one is left out: the line to it
    // would cover next to nothing, and rounded corners that meet in the middle of a side make
    // one such line a side.
    void lineTo(Point p)
    {
        const Point m = map(p);
        if (points.empty() || std::abs(m.x - points.back().x) > kNegligible ||
            std::abs(m.y - points.back().y) > kNegligible)
            points.push_back(m);
    }
    // The curve's points in the accumulator's pixels.
    void curve(const Curve& c)
    {
        const int steps = flatSteps(c);
        for (int i = 1; i < steps; ++i)
            points.push_back(pointAt(c, static_cast<float>(i) / static_cast<float>(steps)));
        points.push_back(c.end());
    }
    // The contour through the vertices (no two in a row the same, at least 3) with its corners
    // rounded by radius; vertices is used up.
    void rounded(std::vector<Point>& vertices, bool closed, float radius)
    {
        close();
        const std::size_t n = vertices.size();
        const Point last = vertices.back();
        // Three vertices for each corner, from the first corner's on; a closed contour starts
        // where its first corner's rounding does and ends with the side into it.
        if (closed)
        {
            vertices.insert(vertices.begin(), last);
            vertices.push_back(vertices[1]);
        }
        else
        {
            start = map(vertices.front());
            points.push_back(start);
        }
        vertices.insert(vertices.end(), 3, vertices.back());
        appendRoundedCorners(vertices, closed ? n : n - 2, radius, placement, kTolerance, kNegligible, points);
        if (closed)
            start = points.front();
        else
            lineTo(last);
    }
    void close()
    {
        if (points.size() > 1)
        {
            points.push_back(start);
            area.addPolyline(points);
        }
        points.clear();
    }
};

void outline(const Path& path, Outliner& out)
{
    const auto points = path.points();
    const auto weights = path.conicWeights();
    std::size_t pi = 0, wi = 0;
    for (const PathVerb verb : path.verbs())
    {
        if (verb == PathVerb::Move)
            out.moveTo(points[pi++]);
        else if (verb == PathVerb::Close)
            out.close();
        else if (verb == PathVerb::Line)
            out.lineTo(points[pi++]);
        else
        {
            Curve curve{verb, {out.points.back()}, verb == PathVerb::Conic ? weights[wi++] : 1.0f};
            for (int i = 1; i <= curve.degree(); ++i)
                curve.p[i] = out.map(points[pi++]);
            out.curve(curve);
        }
    }
    out.close();
}

// The outline of a path of lines alone with its corners rounded, straight from its points (the
// same as the effect's path, without making it); false, having drawn nothing, when the path
// holds curves.
bool roundedOutline(const Path& path, const CornerEffect& effect, Outliner& out)
{
    const auto verbs = path.verbs();
    if (std::any_of(verbs.begin(), verbs.end(),
                    [](PathVerb v) { return v != PathVerb::Move && v != PathVerb::Line && v != PathVerb::Close; }))
        return false;
    thread_local std::vector<Point> threadVertices;
    std::vector<Point>& v = threadVertices;
    const auto points = path.points();
    std::size_t pi = 0;
    // A contour's vertices without repeats; fewer than three keep their lines as they are.
    const auto contour = [&](bool closed) {
        if (closed && v.size() > 1 && v.back() == v.front())
            v.pop_back();
        if (v.size() >= 3)
            out.rounded(v, closed, effect.radius());
        else if (!v.empty())
        {
            out.moveTo(v[0]);
            for (std::size_t i = 1; i < v.size(); ++i)
                out.lineTo(v[i]);
        }
        v.clear();
    };
    for (std::size_t i = 0; i < verbs.size(); ++i)
    {
        if (verbs[i] == PathVerb::Close)
        {
            contour(true);
            continue;
        }
        if (verbs[i] == PathVerb::Move)
            contour(false);
        if (const Point p = points[pi++]; v.empty() || p != v.back())
            v.push_back(p);
    }
    contour(false);
    out.close();
    return true;
}
} // namespace

bool drawCircles(CanvasBackend& b, std::span<const Circle> circles, const Paint& paint)
{
    const std::optional<PixelWriter> writer = plainColour(paint);
    if (!writer || paint.style != PaintStyle::Fill || paint.pathEffect)
        return false;
    const std::optional<PixelTarget> target = PixelTarget::open(b);
    if (!target)
        return false;
    DiscBatch& batch = clearedBatch(*target);
    const float sx = std::abs(target->scaleX()), sy = std::abs(target->scaleY());
    for (const Circle& c : circles)
    {
        const Point at = target->map({c.x, c.y});
        // A negative radius draws the circle of its size, as a path's circle filled.
        const float r = std::abs(c.radius);
        batch.add({at.x, at.y, r * sx, r * sy},
                  static_cast<float>(ColorGetA(withAlphaTimes(paint.color, c.alpha))) / 255);
    }
    batch.write(paint.color, writer->op, [&](int y) { return target->row(y); });
    return true;
}

bool drawRoundDots(CanvasBackend& b, std::span<const Point> centres, const Paint& paint)
{
    const std::optional<PixelWriter> writer = plainColour(paint);
    if (!writer || paint.cap != StrokeCap::Round || paint.pathEffect)
        return false;
    const float radius = paint.strokeWidth / 2;
    const float rx = paint.strokeWidth <= 0 ? 0.5f : radius * std::abs(b.transform.scaleX);
    const float ry = paint.strokeWidth <= 0 ? 0.5f : radius * std::abs(b.transform.scaleY);
    if (drawStampedDots(b, centres, rx, ry, *writer))
        return true;
    const std::optional<PixelTarget> target = PixelTarget::open(b);
    if (!target)
        return false;
    // The rest as circles of one colour at the paint's alpha.
    DiscBatch& batch = clearedBatch(*target);
    const float alpha = static_cast<float>(ColorGetA(paint.color)) / 255;
    for (const Point& c : centres)
    {
        const Point at = target->map(c);
        batch.add({at.x, at.y, rx, ry}, alpha);
    }
    batch.write(paint.color, writer->op, [&](int y) { return target->row(y); });
    return true;
}

bool fillPath(CanvasBackend& b, const Path& path, const Paint& paint)
{
    const std::optional<PixelWriter> writer = plainColour(paint);
    if (!writer || paint.style != PaintStyle::Fill || path.getFillType() != PathFillType::Winding)
        return false;
    const std::optional<PixelTarget> target = PixelTarget::open(b);
    if (!target)
        return false;
    // The corner effect's outline is drawn as it is made, within the bounds of the path's
    // points, which the rounding only cuts.
    const auto* corners = dynamic_cast<const CornerEffect*>(paint.pathEffect.get());
    const Path changed = paint.pathEffect && !corners ? paint.pathEffect->apply(path, true) : Path();
    const Path& shape = paint.pathEffect && !corners ? changed : path;

    // The pixels the path's points (control points included) touch, within the clip.
    const Rect bounds = shape.getBounds();
    const Point a = target->map({bounds.left, bounds.top}), c = target->map({bounds.right, bounds.bottom});
    PixelBox box = target->clip();
    if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(c.x) && std::isfinite(c.y))
    {
        const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
        box = box.intersect({whole(std::floor(std::min(a.x, c.x))), whole(std::floor(std::min(a.y, c.y))),
                             whole(std::ceil(std::max(a.x, c.x))) + 1, whole(std::ceil(std::max(a.y, c.y))) + 1});
    }
    if (box.isEmpty())
        return true;

    thread_local CoverageAccumulator area;
    area.reset(box.width(), box.height());
    thread_local std::vector<Point> threadPoints;
    const Point offset = target->map({0, 0});
    Outliner out{{target->scaleX(), target->scaleY(), offset.x - static_cast<float>(box.left),
                  offset.y - static_cast<float>(box.top)},
                 area,
                 threadPoints};
    if (!corners || !roundedOutline(path, *corners, out))
        outline(corners ? corners->apply(path, true) : shape, out);
    area.writeRows(*writer, [&](int y) { return target->row(box.top + y) + box.left; });
    return true;
}
} // namespace gfx::detail
