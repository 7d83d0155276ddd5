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

// The lines of the path's contours (each closed) in the target's pixels, curves flattened.
void outline(const Path& path, const PixelTarget& target, std::vector<Point>& lines)
{
    std::vector<FlatPiece> pieces;
    for (const CurveContour& contour : splitContours(path))
    {
        Point current = target.map(contour.start);
        const auto lineTo = [&](Point p) {
            lines.push_back(current);
            lines.push_back(p);
            current = p;
        };
        for (const Curve& c : contour.curves)
        {
            if (c.verb == PathVerb::Line)
            {
                lineTo(target.map(c.end()));
                continue;
            }
            Curve mapped = c;
            for (int i = 0; i <= c.degree(); ++i)
                mapped.p[i] = target.map(c.p[i]);
            pieces.clear();
            flattenCurve(mapped, kTolerance, pieces);
            for (const FlatPiece& piece : pieces)
                lineTo(curvePoint(mapped, piece.t));
        }
        lineTo(target.map(contour.start));
    }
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
    thread_local std::vector<std::uint8_t> row;
    row.resize(static_cast<std::size_t>(box.width()));
    for (int y = 0; y < box.height(); ++y)
    {
        area.rowCoverage(y, row);
        std::uint32_t* pixels = target->row(box.top + y) + box.left;
        for (int x = 0; x < box.width(); ++x)
            if (row[static_cast<std::size_t>(x)] != 0)
                writer->write(pixels[x], row[static_cast<std::size_t>(x)]);
    }
    return true;
}
} // namespace gfx::detail
