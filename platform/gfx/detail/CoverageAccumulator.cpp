#include "platform/gfx/detail/CoverageAccumulator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gfx::detail
{
namespace
{
Point along(Point a, Point b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
} // namespace

void CoverageAccumulator::reset(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    cells_.assign((static_cast<std::size_t>(width_) + 2) * kSubRows, 0.0f);
    bytes_.resize(static_cast<std::size_t>(width_));
    edges_.clear();
}

void CoverageAccumulator::addLine(Point a, Point b)
{
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)) || a.y == b.y)
        return;
    const float h = static_cast<float>(height_), w = static_cast<float>(width_);
    const auto within = [&](Point p) { return p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h; };
    if (within(a) && within(b))
        return addPiece(a, b);
    // The part within the rows of the area.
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
        addPiece(s, e);
    }
}

void CoverageAccumulator::addPiece(Point a, Point b)
{
    const float direction = a.y < b.y ? 1.0f : -1.0f;
    if (b.y < a.y)
        std::swap(a, b);
    if (!(a.y < b.y))
        return;
    const float dxdy = (b.x - a.x) / (b.y - a.y);
    edges_.push_back({a.x, a.y, b.x, b.y, dxdy, dxdy != 0 ? kSubRows / std::abs(dxdy) : 0.0f, direction});
}

void CoverageAccumulator::startRows()
{
    // By the row of their tops, counted out row by row.
    rowStarts_.assign(static_cast<std::size_t>(height_) + 1, 0);
    const auto rowOf = [&](const Edge& e) {
        return static_cast<std::size_t>(std::min(static_cast<int>(e.y0), height_ - 1));
    };
    for (const Edge& e : edges_)
        ++rowStarts_[rowOf(e) + 1];
    for (std::size_t r = 1; r < rowStarts_.size(); ++r)
        rowStarts_[r] += rowStarts_[r - 1];
    sorted_.resize(edges_.size());
    std::vector<std::size_t>& place = active_; // borrowed until the rows start
    place.assign(rowStarts_.begin(), rowStarts_.end() - 1);
    for (const Edge& e : edges_)
        sorted_[place[rowOf(e)]++] = e;
    edges_.swap(sorted_);
    active_.clear();
    next_ = 0;
    touchedFrom_ = width_ + 2;
    touchedTo_ = -1;
}

bool CoverageAccumulator::coverRow(int y)
{
    const float top = static_cast<float>(y), bottom = top + 1;
    while (next_ < edges_.size() && edges_[next_].y0 < bottom)
        active_.push_back(next_++);
    if (active_.empty())
        return false;
    for (const std::size_t i : active_)
        addToRow(edges_[i], y);
    std::erase_if(active_, [&](std::size_t i) { return edges_[i].y1 <= bottom; });

    // Running sums along the sub-rows from the first cell touched; past the last one they stay
    // as they are. The cells are cleared for the next row on the way.
    const int from = std::min(touchedFrom_, width_), to = std::min(touchedTo_ + 1, width_);
    std::fill(bytes_.begin(), bytes_.begin() + from, 0);
    std::array<float, kSubRows> sums{};
    std::uint8_t byte = 0;
    for (int x = from; x < to; ++x)
    {
        float* cell = cells_.data() + static_cast<std::size_t>(x) * kSubRows;
        float covered = 0;
        for (int s = 0; s < kSubRows; ++s)
        {
            sums[s] += cell[s];
            covered += std::min(1.0f, std::abs(sums[s]));
        }
        std::fill(cell, cell + kSubRows, 0.0f);
        byte = static_cast<std::uint8_t>(covered * (255.0f / kSubRows) + 0.5f);
        bytes_[static_cast<std::size_t>(x)] = byte;
    }
    std::fill(bytes_.begin() + std::max(from, to), bytes_.end(), to > from ? byte : 0);
    const std::size_t rest = static_cast<std::size_t>(std::max(to, 0)) * kSubRows;
    std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(rest),
              cells_.begin() +
                  static_cast<std::ptrdiff_t>(std::max(rest, (static_cast<std::size_t>(touchedTo_) + 1) * kSubRows)),
              0.0f);
    touchedFrom_ = width_ + 2;
    touchedTo_ = -1;
    return true;
}

void CoverageAccumulator::addToRow(const Edge& e, int y)
{
    const float w = static_cast<float>(width_);
    int touchedFrom = touchedFrom_, touchedTo = touchedTo_;
    for (int s = 0; s < kSubRows; ++s)
    {
        const float top = std::max(static_cast<float>(y) + static_cast<float>(s) * kSubRowHeight, e.y0);
        const float bottom = std::min(static_cast<float>(y) + static_cast<float>(s + 1) * kSubRowHeight, e.y1);
        if (!(top < bottom))
            continue;
        const float xTop = e.x0 + (top - e.y0) * e.dxdy, xBottom = e.x0 + (bottom - e.y0) * e.dxdy;
        const float d = e.direction * (bottom - top) * kSubRows;
        const float lo = std::clamp(std::min(xTop, xBottom), 0.0f, w);
        const float hi = std::clamp(std::max(xTop, xBottom), 0.0f, w);
        // The cells of this sub-row, kSubRows apart.
        float* const row = cells_.data() + s;
        const auto cells = [row](int x) -> float& { return row[static_cast<std::size_t>(x) * kSubRows]; };
        // Both are positive, so truncation rounds down.
        const int first = static_cast<int>(lo);
        int end = static_cast<int>(hi);
        end += static_cast<float>(end) < hi ? 1 : 0;
        touchedFrom = std::min(touchedFrom, first);
        touchedTo = std::max(touchedTo, std::max(end, first + 1));
        // What the line covers of each pixel it passes (the part right of it, averaged over the
        // sub-row's height) enters the cells as differences, so the running sum restores it.
        if (end <= first + 1)
        {
            // Within one pixel: the part right of the line is the pixel's right edge less the
            // line's middle.
            const float covered = std::clamp(static_cast<float>(first + 1) - (lo + hi) / 2, 0.0f, 1.0f);
            cells(first) += d * covered;
            cells(first + 1) += d * (1 - covered);
            continue;
        }
        // Across several pixels: the first and last take the triangles the line cuts off them,
        // every pixel between the same share, d per pixel of the line's width (the same for
        // every sub-row it crosses whole or in part).
        const float perPixel = e.direction * e.rowsPerPixel;
        const float startFraction = lo - static_cast<float>(first);
        const float endFraction = hi - static_cast<float>(end) + 1;
        const float firstShare = 0.5f * perPixel * (1 - startFraction) * (1 - startFraction);
        const float lastShare = 0.5f * perPixel * endFraction * endFraction;
        cells(first) += firstShare;
        if (end == first + 2)
            cells(first + 1) += d - firstShare - lastShare;
        else
        {
            const float second = perPixel * (1.5f - startFraction);
            cells(first + 1) += second - firstShare;
            for (int c = first + 2; c < end - 1; ++c)
                cells(c) += perPixel;
            const float beforeLast = second + static_cast<float>(end - first - 3) * perPixel;
            cells(end - 1) += d - beforeLast - lastShare;
        }
        cells(end) += lastShare;
    }
    touchedFrom_ = touchedFrom;
    touchedTo_ = touchedTo;
}
} // namespace gfx::detail
