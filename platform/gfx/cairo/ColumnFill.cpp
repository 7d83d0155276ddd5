#include "platform/gfx/cairo/ColumnFill.h"

#include "platform/gfx/cairo/PixelTarget.h"
#include "platform/gfx/cairo/PolygonClip.h"
#include "platform/gfx/detail/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

namespace gfx::detail
{
namespace
{
// The rectangle in device pixels when its corners fall on whole pixels.
std::optional<PixelBox> wholePixels(const Matrix& m, const Rect& r)
{
    const Point a = m.map({r.left, r.top}), b = m.map({r.right, r.bottom});
    for (const float v : {a.x, a.y, b.x, b.y})
        if (std::nearbyint(v) != v || std::abs(v) > 1e6f)
            return std::nullopt;
    return PixelBox{static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                    static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y))};
}

// The column's rows as the image backend (pixman) samples them down the target's rows: a device
// row's centre goes to the image through the inverse transform in 16.16 fixed point; nearest
// takes the row it falls in, linear blends the two rows around it by a weight of 7 bits, rounded
// down, the edge rows repeating outward.
struct ColumnSampler
{
    ColumnSampler(std::span<const std::uint32_t> column, const Matrix& m, const Rect& dst, Sampling sampling,
                  const PixelBox& composited)
        : rows(column), linear(sampling == Sampling::Linear)
    {
        // Device to user space, then user space to the image, in double as Cairo composes them.
        const double toImage = rows.size() / static_cast<double>(dst.height());
        const double scale = (1.0 / m.scaleY) * toImage;
        const double offset = (-m.transY / static_cast<double>(m.scaleY)) * toImage - dst.top * toImage;
        // Pixman steps by the scale rounded to 16.16; Cairo places the steps so that the middle
        // of the composited area lands where it should.
        step = std::llround(scale * 65536.0);
        const double middle = (composited.top + composited.bottom) / 2.0;
        start = std::llround((scale * middle + offset) * 65536.0 - static_cast<double>(step) * (middle - 0.5));
    }

    std::uint32_t at(int deviceRow) const
    {
        const long long v = start + step * deviceRow;
        const int last = static_cast<int>(rows.size()) - 1;
        const auto row = [last](long long fixed) { return static_cast<int>(std::clamp(fixed >> 16, 0LL, 1LL * last)); };
        if (!linear)
            return rows[row(v - 1)];
        const long long fixed = v - 32768;
        const std::uint32_t weight = (fixed >> 9) & 0x7F;
        if (weight == 0)
            return rows[row(fixed)];
        const std::uint32_t upper = rows[row(fixed)], lower = rows[row(fixed + 65536)];
        std::uint32_t blended = 0;
        for (const int shift : {0, 8, 16, 24})
        {
            const std::uint32_t a = (upper >> shift) & 0xFF, b = (lower >> shift) & 0xFF;
            blended |= ((a * (128 - weight) + b * weight) >> 7) << shift;
        }
        return blended;
    }

    std::span<const std::uint32_t> rows;
    bool linear;
    long long step = 0, start = 0; // the centre of device row 0 in the image, 16.16
};
} // namespace

bool drawColumn(CanvasBackend& b, const Image& image, const Rect& dst, Sampling sampling, const Paint* paint)
{
    if (image.width() != 1 || !b.polygonClip || (paint && paint->blendMode != BlendMode::SrcOver))
        return false;
    const PolygonClip& clip = *b.polygonClip;
    const std::optional<PixelBox> drawn = wholePixels(b.transform, dst);
    if (!drawn)
        return false;
    const std::optional<PixelTarget> target = PixelTarget::open(b, &clip.box);
    if (!target)
        return false;
    const int dx = target->offsetX(), dy = target->offsetY();
    const PixelBox& inTarget = target->clip();
    const PixelBox area = drawn->intersect(
        {inTarget.left - dx, inTarget.top - dy, inTarget.right - dx, inTarget.bottom - dy});
    const ColumnSampler sampler(image.pixels(), b.transform, dst, sampling, area.intersect(clip.extents));
    const std::uint32_t alpha = paint ? ColorGetA(paint->color) : 255;
    clip.forEachSpan(area, [&](int y, int from, int to) {
        const std::uint32_t colour = scalePixel(sampler.at(y), alpha);
        if (colour != 0)
            PixelWriter{colour, PixelOp::Over}.fillSpan(target->row(y + dy) + from + dx,
                                                        static_cast<std::size_t>(to - from));
    });
    return true;
}
} // namespace gfx::detail
