#include "platform/gfx/cairo/BulkPaths.h"

#include "platform/gfx/cairo/PixelTarget.h"
#include "platform/gfx/detail/CoverageAccumulator.h"
#include "platform/gfx/detail/Curves.h"
#include "platform/gfx/detail/DiscCoverage.h"
#include "platform/gfx/detail/PixelBlend.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace gfx::detail
{
namespace
{
// Cairo's flattening tolerance, in device pixels.
constexpr float kTolerance = 0.1f;

std::optional<PixelWriter> plainColour(const Paint& paint)
{
    if (!paint.antiAlias || paint.shader || paint.maskFilter ||
        (paint.blendMode != BlendMode::SrcOver && paint.blendMode != BlendMode::Plus))
        return std::nullopt;
    return PixelWriter{premultiplied(paint.color), paint.blendMode == BlendMode::Plus ? PixelOp::Add : PixelOp::Over};
}

// Radii in the target's pixels.
bool splat(CanvasBackend& b, std::span<const Point> centres, float rx, float ry, const PixelWriter& writer)
{
    const std::optional<PixelTarget> target = PixelTarget::open(b);
    if (!target)
        return false;
    thread_local DiscCoverage coverage;
    for (const Point& c : centres)
    {
        const Point at = target->map(c);
        coverage.forEachPixel({at.x, at.y, rx, ry}, target->clip(), [&](int x, int y, float covered) {
            const auto m = static_cast<std::uint32_t>(covered * 255.0f + 0.5f);
            if (m > 0)
                writer.write(target->row(y)[x], m > 255 ? 255 : m);
        });
    }
    return true;
}

float length(Point v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// How many equal steps of the parameter keep the curve (in pixels) within the tolerance of its
// chords: a step of h strays at most h^2 / 8 times the largest second derivative, which is
// 2 |p0 - 2 p1 + p2| for a quadratic and at most 6 times the larger of the two such differences
// for a cubic. A conic's weight above 1 pulls it towards its control point as much.
int flatSteps(const Curve& c)
{
    const auto bend = [&](int i) {
        return length({c.p[i].x - 2 * c.p[i + 1].x + c.p[i + 2].x, c.p[i].y - 2 * c.p[i + 1].y + c.p[i + 2].y});
    };
    const float largest = c.verb == PathVerb::Cubic ? 6 * std::max(bend(0), bend(1))
                                                    : 2 * bend(0) * std::max(1.0f, c.weight);
    const float steps = std::ceil(std::sqrt(largest / (8 * kTolerance)));
    return steps < 1 ? 1 : (steps > 1000 || !(steps == steps) ? 1000 : static_cast<int>(steps));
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

// The lines of the path's contours (each closed) in the target's pixels, curves flattened.
void outline(const Path& path, const PixelTarget& target, std::vector<Point>& lines)
{
    const auto points = path.points();
    const auto weights = path.conicWeights();
    std::size_t pi = 0, wi = 0;
    Point current, start;
    bool open = false;
    const auto lineTo = [&](Point p) {
        lines.push_back(current);
        lines.push_back(p);
        current = p;
    };
    const auto close = [&] {
        if (open)
            lineTo(start);
        open = false;
    };
    for (const PathVerb verb : path.verbs())
    {
        if (verb == PathVerb::Move || verb == PathVerb::Close)
        {
            close();
            if (verb == PathVerb::Move)
                start = current = target.map(points[pi++]);
            continue;
        }
        open = true;
        if (verb == PathVerb::Line)
        {
            lineTo(target.map(points[pi++]));
            continue;
        }
        Curve curve{verb, {current}, verb == PathVerb::Conic ? weights[wi++] : 1.0f};
        for (int i = 1; i <= curve.degree(); ++i)
            curve.p[i] = target.map(points[pi++]);
        const int steps = flatSteps(curve);
        for (int i = 1; i < steps; ++i)
            lineTo(pointAt(curve, static_cast<float>(i) / static_cast<float>(steps)));
        lineTo(curve.end());
    }
    close();
}
} // namespace

bool drawDiscs(CanvasBackend& b, std::span<const Point> centres, float radius, const Paint& paint)
{
    const std::optional<PixelWriter> writer = plainColour(paint);
    if (!writer || paint.style != PaintStyle::Fill || paint.pathEffect)
        return false;
    const float sx = std::abs(b.transform.scaleX), sy = std::abs(b.transform.scaleY);
    return splat(b, centres, radius * sx, radius * sy, *writer);
}

bool drawRoundDots(CanvasBackend& b, std::span<const Point> centres, const Paint& paint)
{
    const std::optional<PixelWriter> writer = plainColour(paint);
    if (!writer || paint.cap != StrokeCap::Round || paint.pathEffect)
        return false;
    if (paint.strokeWidth <= 0)
        return splat(b, centres, 0.5f, 0.5f, *writer);
    const float radius = paint.strokeWidth / 2;
    return splat(b, centres, radius * std::abs(b.transform.scaleX), radius * std::abs(b.transform.scaleY), *writer);
}

bool fillPath(CanvasBackend& b, const Path& path, const Paint& paint)
{
    const std::optional<PixelWriter> writer = plainColour(paint);
    if (!writer || paint.style != PaintStyle::Fill || path.getFillType() != PathFillType::Winding)
        return false;
    const std::optional<PixelTarget> target = PixelTarget::open(b);
    if (!target)
        return false;
    const Path changed = paint.pathEffect ? paint.pathEffect->apply(path, true) : Path();
    thread_local std::vector<Point> lines;
    lines.clear();
    outline(paint.pathEffect ? changed : path, *target, lines);

    // The pixels the outline's bounds touch, within the clip.
    PixelBox box = target->clip();
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const Point& p : lines)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    if (!(left <= right))
        return true;
    const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    box = box.intersect(
        {whole(std::floor(left)), whole(std::floor(top)), whole(std::ceil(right)) + 1, whole(std::ceil(bottom)) + 1});
    if (box.isEmpty())
        return true;

    thread_local CoverageAccumulator area;
    area.reset(box.width(), box.height());
    const Point origin{static_cast<float>(box.left), static_cast<float>(box.top)};
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        area.addLine({lines[i].x - origin.x, lines[i].y - origin.y},
                     {lines[i + 1].x - origin.x, lines[i + 1].y - origin.y});
    area.forEachRow([&](int y, std::span<const std::uint8_t> coverage) {
        writer->writeSpan(target->row(box.top + y) + box.left, coverage.data(), coverage.size());
    });
    return true;
}
} // namespace gfx::detail
