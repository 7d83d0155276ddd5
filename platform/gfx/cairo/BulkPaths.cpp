#include "platform/gfx/cairo/BulkPaths.h"

#include "platform/gfx/cairo/PixelTarget.h"
#include "platform/gfx/detail/CoverageAccumulator.h"
#include "platform/gfx/detail/Curves.h"
#include "platform/gfx/detail/DiscBatch.h"
#include "platform/gfx/detail/DiscCoverage.h"
#include "platform/gfx/detail/PixelBlend.h"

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
    thread_local DiscCoverage threadCoverage;
    thread_local std::vector<std::uint8_t> threadBytes;
    // Looked up once: each use of a thread_local with a constructor goes through a call.
    DiscCoverage& coverage = threadCoverage;
    std::vector<std::uint8_t>& bytes = threadBytes;
    bytes.resize(static_cast<std::size_t>(std::max(0, target->clip().width())));
    for (const Point& c : centres)
    {
        const Point at = target->map(c);
        coverage.forEachRun(
            {at.x, at.y, rx, ry}, target->clip(),
            [&](int x, int y, const float* covered, int count) {
                const auto byte = [&](int i) {
                    return static_cast<std::uint8_t>(std::clamp(covered[i], 0.0f, 1.0f) * 255.0f + 0.5f);
                };
                std::uint32_t* pixels = target->row(y) + x;
                // Runs shorter than a vector group (all of a small dot's) pixel by pixel.
                if (count < 4)
                {
                    for (int i = 0; i < count; ++i)
                        if (const std::uint8_t m = byte(i); m > 0)
                            writer.write(pixels[i], m);
                    return;
                }
                for (int i = 0; i < count; ++i)
                    bytes[static_cast<std::size_t>(i)] = byte(i);
                writer.writeSpan(pixels, bytes.data(), static_cast<std::size_t>(count));
            },
            [&](int y, int from, int to) {
                writer.fillSpan(target->row(y) + from, static_cast<std::size_t>(to - from));
            },
            DiscEdges::Fast);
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
    return std::isnan(steps) || steps > 1000 ? 1000 : std::max(1, static_cast<int>(steps));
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

// The lines of the path's contours (each closed) in the target's pixels, curves flattened,
// handed to line(from, to).
template <typename Line>
void outline(const Path& path, const PixelTarget& target, Line&& line)
{
    const auto points = path.points();
    const auto weights = path.conicWeights();
    std::size_t pi = 0, wi = 0;
    Point current, start;
    bool open = false;
    const auto lineTo = [&](Point p) {
        line(current, p);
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

bool drawCircles(CanvasBackend& b, std::span<const Circle> circles, const Paint& paint)
{
    const std::optional<PixelWriter> writer = plainColour(paint);
    if (!writer || paint.style != PaintStyle::Fill || paint.pathEffect)
        return false;
    const std::optional<PixelTarget> target = PixelTarget::open(b);
    if (!target)
        return false;
    thread_local DiscBatch threadBatch;
    DiscBatch& batch = threadBatch;
    batch.clear(target->clip());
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
    const Path& shape = paint.pathEffect ? changed : path;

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
    const float dx = static_cast<float>(box.left), dy = static_cast<float>(box.top);
    outline(shape, *target, [&](Point from, Point to) {
        area.addLine({from.x - dx, from.y - dy}, {to.x - dx, to.y - dy});
    });
    area.forEachRow([&](int y, std::span<const std::uint8_t> coverage) {
        writer->writeSpan(target->row(box.top + y) + box.left, coverage.data(), coverage.size());
    });
    return true;
}
} // namespace gfx::detail
