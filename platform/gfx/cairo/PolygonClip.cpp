#include "platform/gfx/cairo/PolygonClip.h"

#include "platform/gfx/cairo/PixelTarget.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

namespace gfx::detail
{
namespace
{
constexpr std::int64_t kOne = 256;
// Cairo's scan converter samples each row at its middle and finds the pixels whose centres lie
// inside by moving the shape half a pixel right and taking whole-pixel parts.
constexpr std::int64_t kHalf = kOne / 2;

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return q * b > a ? q - 1 : q;
}

// A device point in 24.8 fixed point, moved half a pixel right.
struct Fixed
{
    std::int64_t x, y;
};

// To the nearest integer in the current rounding mode, as std::llrint, without a library call.
std::int64_t nearest(double v)
{
    return _mm_cvtsd_si64(_mm_set_sd(v));
}

Fixed toFixed(Point p)
{
    return {nearest(p.x * static_cast<double>(kOne)) + kHalf, nearest(p.y * static_cast<double>(kOne))};
}

void addEdge(std::vector<PolygonClip::Edge>& edges, const Fixed& from, const Fixed& to)
{
    if (from.y == to.y)
        return;
    const bool down = from.y < to.y;
    // Its upper end and lower end, field by field: ends copied as whole structures went
    // through the stack in halves and back as one, which stalls the processor.
    const std::int64_t ax = down ? from.x : to.x, ay = down ? from.y : to.y;
    const std::int64_t bx = down ? to.x : from.x, by = down ? to.y : from.y;
    // The rows whose centres it spans, its lower end excluded.
    const auto top = static_cast<int>(floorDiv(ay + kHalf - 1, kOne)),
               bottom = static_cast<int>(floorDiv(by + kHalf - 1, kOne));
    if (top < bottom)
        edges.push_back({top, bottom, ax, ay, bx - ax, by - ay, down ? 1 : -1});
}

// The pixels the points touch; none when they lie far beyond any surface (or are not numbers),
// where Cairo's fixed point would not hold them.
std::optional<PixelBox> extentsOf(std::span<const Point> points, const Matrix& toDevice)
{
    float left = 0, top = 0, right = 0, bottom = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Point d = toDevice.map(points[i]);
        if (!(std::abs(d.x) < 1e6f && std::abs(d.y) < 1e6f))
            return std::nullopt;
        left = i == 0 ? d.x : std::min(left, d.x);
        top = i == 0 ? d.y : std::min(top, d.y);
        right = i == 0 ? d.x : std::max(right, d.x);
        bottom = i == 0 ? d.y : std::max(bottom, d.y);
    }
    return PixelBox{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                    static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))};
}

// The edges of the closed contours; false when the path has curves.
bool polygonEdges(const Path& path, const Matrix& toDevice, std::vector<PolygonClip::Edge>& edges)
{
    const auto points = path.points();
    std::size_t next = 0;
    Fixed start{}, current{};
    bool open = false;
    for (const PathVerb verb : path.verbs())
    {
        switch (verb)
        {
        case PathVerb::Move:
            if (open)
                addEdge(edges, current, start);
            start = current = toFixed(toDevice.map(points[next++]));
            open = true;
            break;
        case PathVerb::Line:
        {
            const Fixed to = toFixed(toDevice.map(points[next++]));
            addEdge(edges, current, to);
            current = to;
            open = true;
            break;
        }
        case PathVerb::Close:
            if (open)
                addEdge(edges, current, start);
            current = start;
            open = false;
            break;
        default: return false;
        }
    }
    if (open)
        addEdge(edges, current, start);
    return true;
}
} // namespace

void PolygonClip::forEachSpan(const PixelBox& area, const std::function<void(int, int, int)>& span) const
{
    std::vector<const Edge*> active;
    std::vector<std::pair<std::int64_t, int>> crossings;
    std::size_t next = 0;
    const auto emit = [&](int y, std::int64_t from, std::int64_t to) {
        const auto left = static_cast<int>(std::max<std::int64_t>(from, area.left));
        const auto right = static_cast<int>(std::min<std::int64_t>(to, area.right));
        if (left < right)
            span(y, left, right);
    };
    for (int y = area.top; y < area.bottom; ++y)
    {
        while (next < edges.size() && edges[next].top <= y)
            active.push_back(&edges[next++]);
        std::erase_if(active, [y](const Edge* e) { return e->bottom <= y; });
        crossings.clear();
        // Sampled 127/256 down the row, as Cairo's scan converter does.
        const std::int64_t sample = y * kOne + kHalf - 1;
        for (const Edge* e : active)
            crossings.emplace_back(e->x + (e->dx == 0 ? 0 : floorDiv((sample - e->y) * e->dx, e->dy)), e->direction);
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        std::int64_t enter = 0;
        bool in = false;
        for (std::size_t i = 0; i < crossings.size(); ++i)
        {
            winding += crossings[i].second;
            const bool inside = evenOdd ? (winding & 1) != 0 : winding != 0;
            const std::int64_t x = floorDiv(crossings[i].first, kOne);
            if (inside && !in)
            {
                enter = x;
                in = true;
            }
            else if (!inside && in && (i + 1 == crossings.size() || floorDiv(crossings[i + 1].first, kOne) > x + 1))
            {
                emit(y, enter, x);
                in = false;
            }
        }
    }
}

std::shared_ptr<const PolygonClip> polygonClipFor(CanvasBackend& b, const Path& shape, ClipOp op, bool antiAlias)
{
    const Matrix& m = b.transform;
    if (op != ClipOp::Intersect || antiAlias || m.skewX != 0 || m.skewY != 0 || !m.isInvertible())
        return nullptr;
    b.useDeviceSpace();
    const std::optional<PixelBox> box = deviceRectangleClip(b.cr);
    b.useTransform();
    if (!box)
        return nullptr;
    const std::optional<PixelBox> extents = extentsOf(shape.points(), m);
    if (!extents)
        return nullptr;
    auto clip = std::make_shared<PolygonClip>();
    clip->box = *box;
    clip->extents = *extents;
    clip->evenOdd = shape.getFillType() == PathFillType::EvenOdd;
    clip->edges.reserve(shape.points().size());
    if (!polygonEdges(shape, m, clip->edges))
        return nullptr;
    std::sort(clip->edges.begin(), clip->edges.end(),
              [](const PolygonClip::Edge& a, const PolygonClip::Edge& b) { return a.top < b.top; });
    return clip;
}
} // namespace gfx::detail
