#include "platform/gfx/cairo/StampedDots.h"

#include "platform/gfx/cairo/PixelTarget.h"
#include "platform/gfx/detail/DotStamps.h"

#include <cstdint>

namespace gfx::detail
{
namespace
{
// Making the stamps of a size (some 0.2 ms for a radius of half a pixel to 0.9 ms for 3.4
// pixels) costs about as much as drawing this many dots by their exact areas.
constexpr std::size_t kDotsForNewStamps = 1000;
} // namespace

bool drawStampedDots(CanvasBackend& b, std::span<const Point> centres, float rx, float ry, const PixelWriter& writer)
{
    // The stamps of the last size drawn stay: a visualisation draws the same dots every frame.
    thread_local DotStamps threadStamps;
    DotStamps& stamps = threadStamps;
    if (!DotStamps::fit(rx, ry) || (!stamps.hold(rx, ry) && centres.size() < kDotsForNewStamps))
        return false;
    const std::optional<PixelTarget> target = PixelTarget::open(b);
    if (!target)
        return false;
    stamps.prepare(rx, ry);
    const PixelBox& clip = target->clip();
    const int rows = stamps.rows(), columns = stamps.columns();
    const auto w = static_cast<float>(columns), h = static_cast<float>(rows);
    std::uint8_t bytes[DotStamps::kLargest * DotStamps::kLargest];
    for (const Point& c : centres)
    {
        const Point at = target->map(c);
        // Dots whose box misses the clip (or that are not finite) are left out before their
        // pixels become integers.
        const float left = at.x - rx, top = at.y - ry;
        if (!(left > static_cast<float>(clip.left) - w && left < static_cast<float>(clip.right) &&
              top > static_cast<float>(clip.top) - h && top < static_cast<float>(clip.bottom)))
            continue;
        const DotStamps::Placed p = stamps.place(at.x, at.y, bytes);
        if (p.x >= clip.left && p.x + columns <= clip.right && p.y >= clip.top && p.y + rows <= clip.bottom)
        {
            for (int j = 0; j < rows; ++j)
                writer.writeSpan(target->row(p.y + j) + p.x, bytes + j * columns, static_cast<std::size_t>(columns));
            continue;
        }
        for (int j = std::max(0, clip.top - p.y); j < std::min(rows, clip.bottom - p.y); ++j)
            for (int i = std::max(0, clip.left - p.x); i < std::min(columns, clip.right - p.x); ++i)
                if (const std::uint8_t m = bytes[j * columns + i]; m > 0)
                    writer.write(target->row(p.y + j)[p.x + i], m);
    }
    return true;
}
} // namespace gfx::detail
