#include "platform/gfx/detail/CoverageAccumulator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gfx::detail
{
namespace
{
// The integral of min(max(s, 0), 1) from minus infinity to s.
float ramp(float s)
{
    return s <= 0 ? 0.0f : (s < 1 ? 0.5f * s * s : s - 0.5f);
}

Point along(Point a, Point b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
} // namespace

void CoverageAccumulator::reset(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    stride_ = static_cast<std::size_t>(width_) + 2;
    cells_.assign(stride_ * static_cast<std::size_t>(height_) * kSubRows, 0.0f);
}

void CoverageAccumulator::addLine(Point a, Point b)
{
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)) || a.y == b.y)
        return;
    // The part within the rows of the area.
    const float h = static_cast<float>(height_), w = static_cast<float>(width_);
    const float t0 = (0 - a.y) / (b.y - a.y), t1 = (h - a.y) / (b.y - a.y);
    const float from = std::max(0.0f, std::min(t0, t1)), to = std::min(1.0f, std::max(t0, t1));
    if (!(from < to))
        return;
    Point p = along(a, b, from), q = along(a, b, to);
    p.y = std::clamp(p.y, 0.0f, h);
    q.y = std::clamp(q.y, 0.0f, h);
    // Cut where it crosses the left and right edges; a piece on the left runs down the left
    // edge instead, one on the right cannot change any pixel of the area.
    float cuts[4] = {0, 1, 1, 1};
    std::size_t n = 1;
    for (const float edge : {0.0f, w})
        if ((p.x - edge) * (q.x - edge) < 0)
            cuts[n++] = (edge - p.x) / (q.x - p.x);
    if (n == 3 && cuts[2] < cuts[1])
        std::swap(cuts[1], cuts[2]);
    cuts[n] = 1;
    for (std::size_t i = 0; i < n; ++i)
    {
        Point s = along(p, q, cuts[i]), e = along(p, q, cuts[i + 1]);
        const float middle = (s.x + e.x) / 2;
        if (middle > w)
            continue;
        s.x = middle < 0 ? 0 : std::clamp(s.x, 0.0f, w);
        e.x = middle < 0 ? 0 : std::clamp(e.x, 0.0f, w);
        addSubRowLine({s.x, s.y * kSubRows}, {e.x, e.y * kSubRows});
    }
}

void CoverageAccumulator::addSubRowLine(Point a, Point b)
{
    if (a.y == b.y)
        return;
    float direction = 1;
    if (a.y > b.y)
    {
        std::swap(a, b);
        direction = -1;
    }
    const float dxdy = (b.x - a.x) / (b.y - a.y);
    const int rows = height_ * kSubRows;
    float x = a.x;
    for (int row = static_cast<int>(a.y); row < rows && static_cast<float>(row) < b.y; ++row)
    {
        const float top = std::max(static_cast<float>(row), a.y);
        const float bottom = std::min(static_cast<float>(row + 1), b.y);
        const float next = bottom == b.y ? b.x : x + dxdy * (bottom - top);
        const float d = direction * (bottom - top);
        const float lo = std::min(x, next), hi = std::max(x, next);
        float* cells = cells_.data() + static_cast<std::size_t>(row) * stride_;
        const int first = static_cast<int>(lo), last = static_cast<int>(hi);
        // What the line covers of each pixel it passes (the part right of it, averaged over the
        // row's height) enters the cells as differences, so the running sum restores it.
        if (hi - lo < 1e-6f)
        {
            const float covered = std::clamp(static_cast<float>(first + 1) - (lo + hi) / 2, 0.0f, 1.0f);
            cells[first] += d * covered;
            cells[first + 1] += d * (1 - covered);
        }
        else
        {
            const float scale = 1 / (hi - lo);
            float previous = 0;
            for (int c = first; c <= last; ++c)
            {
                const float edge = static_cast<float>(c + 1);
                const float covered = (ramp(edge - lo) - ramp(edge - hi)) * scale;
                cells[c] += d * (covered - previous);
                previous = covered;
            }
            cells[last + 1] += d * (1 - previous);
        }
        x = next;
    }
}

void CoverageAccumulator::rowCoverage(int y, std::span<std::uint8_t> out) const
{
    const float* rows[kSubRows];
    for (int s = 0; s < kSubRows; ++s)
        rows[s] = cells_.data() + (static_cast<std::size_t>(y) * kSubRows + s) * stride_;
    std::array<float, kSubRows> sums{};
    const std::size_t n = std::min(out.size(), static_cast<std::size_t>(width_));
    for (std::size_t x = 0; x < n; ++x)
    {
        float covered = 0;
        for (int s = 0; s < kSubRows; ++s)
        {
            sums[s] += rows[s][x];
            covered += std::min(1.0f, std::abs(sums[s]));
        }
        out[x] = static_cast<std::uint8_t>(covered * (255.0f / kSubRows) + 0.5f);
    }
}
} // namespace gfx::detail
