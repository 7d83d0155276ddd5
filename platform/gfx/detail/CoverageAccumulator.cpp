#include "platform/gfx/detail/CoverageAccumulator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gfx::detail
{
namespace
{
// Coverage in fixed point: 1 is 255 steps of 2^12, so that rounding to bytes is a shift.
constexpr int kByteShift = 12;
constexpr std::int32_t kWhole = 255 << kByteShift, kHalfStep = 1 << (kByteShift - 1);

std::int32_t fixed(float v)
{
    return static_cast<std::int32_t>(v * static_cast<float>(kWhole));
}

// The rows of cells as the walk down a line uses them, kept in registers: the members could
// alias the cells written.
struct Rows
{
    std::int32_t* cells;
    std::int32_t* slopes;
    std::uint8_t* touched;
    std::size_t stride;
    int width;
};

// The part of a line from x to next, descending d (negative upwards) within row y, perPixel
// the part of d each whole pixel it crosses takes (d over the width of the part).
[[gnu::always_inline]] inline void deposit(const Rows& r, int y, float x, float next, float d, float perPixel)
{
    const float w = static_cast<float>(r.width);
    const float lo = std::min(std::max(std::min(x, next), 0.0f), w);
    const float hi = std::min(std::max(std::max(x, next), 0.0f), w);
    // Both are positive, so truncation rounds down.
    const int first = static_cast<int>(lo);
    const auto row = static_cast<std::size_t>(y);
    r.touched[row] = 1;
    // What the line covers of each pixel it passes (the part right of it, averaged over the
    // row's height) enters the cells as differences, so the running sum restores it; in fixed
    // point, the last cell taking what the others leave of the whole, so a line's cells always
    // add up to the same d.
    std::int32_t* const cells = r.cells + row * r.stride;
    const std::int32_t whole = fixed(d);
    if (hi <= static_cast<float>(first + 1))
    {
        // Within one pixel: the part right of the line is the pixel's right edge less the line's
        // middle.
        const std::int32_t covered = fixed(d * (static_cast<float>(first + 1) - (lo + hi) / 2));
        cells[first] += covered;
        cells[first + 1] += whole - covered;
        return;
    }
    int end = static_cast<int>(hi);
    end += static_cast<float>(end) < hi ? 1 : 0;
    // Across several pixels: the first and last take the triangles the line cuts off them, every
    // pixel between the same share, which enters as a slope over those pixels.
    const float startFraction = lo - static_cast<float>(first);
    const float endFraction = hi - static_cast<float>(end) + 1;
    const std::int32_t firstShare = fixed(0.5f * perPixel * (1 - startFraction) * (1 - startFraction));
    const std::int32_t lastShare = fixed(0.5f * perPixel * endFraction * endFraction);
    cells[first] += firstShare;
    if (end == first + 2)
        cells[first + 1] += whole - firstShare - lastShare;
    else
    {
        std::int32_t* const slopes = r.slopes + row * r.stride;
        const std::int32_t second = fixed(perPixel * (1.5f - startFraction));
        const std::int32_t step = fixed(perPixel);
        cells[first + 1] += second - firstShare;
        slopes[first + 2] += step;
        slopes[end - 1] -= step;
        cells[end - 1] += whole - second - (end - first - 3) * step - lastShare;
    }
    cells[end] += lastShare;
}

// Whether the line lies within the area (points not finite fail every comparison).
bool within(Point a, Point b, int width, int height)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return a.x >= 0 && a.x <= w && a.y >= 0 && a.y <= h && b.x >= 0 && b.x <= w && b.y >= 0 && b.y <= h;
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
    // Every sweep clears the cells it reads, so they are only cleared here when lines were
    // added and never swept.
    const std::size_t cells = (static_cast<std::size_t>(width_) + 2) * static_cast<std::size_t>(height_);
    if (pending_ || cells_.size() != cells)
    {
        cells_.assign(cells, 0);
        slopes_.assign(cells, 0);
    }
    pending_ = false;
    touched_.assign(static_cast<std::size_t>(height_), 0);
    bytes_.resize(static_cast<std::size_t>(width_));
}

// Inlined into the loop over a polyline, which is most of the lines drawn.
[[gnu::always_inline]] inline void CoverageAccumulator::addPiece(Point a, Point b)
{
    if (a.y == b.y)
        return;
    pending_ = true;
    const bool down = a.y < b.y;
    const float direction = down ? 1.0f : -1.0f;
    const Point top = down ? a : b, bottom = down ? b : a;
    const Rows rows{cells_.data(), slopes_.data(), touched_.data(), static_cast<std::size_t>(width_) + 2, width_};
    // Each pixel a piece of the line crosses whole takes the same part of its height.
    const float perPixel = direction * std::abs((bottom.y - top.y) / (bottom.x - top.x));
    // Both are positive, so truncation rounds down; a line ending on the bottom edge ends in
    // the last row.
    const int firstRow = static_cast<int>(top.y), lastRow = std::min(static_cast<int>(bottom.y), height_ - 1);
    if (firstRow == lastRow)
        return deposit(rows, firstRow, top.x, bottom.x, direction * (bottom.y - top.y), perPixel);
    // Row by row down the line, x where it enters each row.
    const float dxdy = (bottom.x - top.x) / (bottom.y - top.y);
    const float firstHeight = static_cast<float>(firstRow + 1) - top.y;
    float x = top.x + firstHeight * dxdy;
    deposit(rows, firstRow, top.x, x, direction * firstHeight, perPixel);
    for (int y = firstRow + 1; y < lastRow; ++y)
    {
        const float next = x + dxdy;
        deposit(rows, y, x, next, direction, perPixel);
        x = next;
    }
    deposit(rows, lastRow, x, bottom.x, direction * (bottom.y - static_cast<float>(lastRow)), perPixel);
}

void CoverageAccumulator::addLine(Point a, Point b)
{
    if (within(a, b, width_, height_))
        addPiece(a, b);
    else
        addClipped(a, b);
}

void CoverageAccumulator::addPolyline(std::span<const Point> points)
{
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        if (within(points[i - 1], points[i], width_, height_))
            addPiece(points[i - 1], points[i]);
        else
            addClipped(points[i - 1], points[i]);
    }
}

void CoverageAccumulator::addClipped(Point a, Point b)
{
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)) || a.y == b.y)
        return;
    const float h = static_cast<float>(height_), w = static_cast<float>(width_);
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

bool CoverageAccumulator::sweepRow(int y)
{
    const auto row = static_cast<std::size_t>(y);
    if (!touched_[row])
        return false;
    // Running sums along the row, of the slopes and of the cells with the slope added, the
    // cells cleared for the next use on the way.
    std::int32_t* const cells = cells_.data() + row * (static_cast<std::size_t>(width_) + 2);
    std::int32_t* const slopes = slopes_.data() + row * (static_cast<std::size_t>(width_) + 2);
    std::int32_t slope = 0, sum = 0;
    int x = 0;
#if defined(__SSE2__)
    // Four cells at a time: running sums within the group by shifted adds, carried on from the
    // group before in every lane.
    const auto runningSum = [](__m128i v, __m128i carried) {
        v = _mm_add_epi32(v, _mm_slli_si128(v, 4));
        return _mm_add_epi32(_mm_add_epi32(v, _mm_slli_si128(v, 8)), carried);
    };
    const auto last = [](__m128i v) { return _mm_shuffle_epi32(v, 0xFF); };
    const __m128i zero = _mm_setzero_si128(), most = _mm_set1_epi32(kWhole), half = _mm_set1_epi32(kHalfStep);
    __m128i slopes4 = zero, sums4 = zero;
    for (; x + 4 <= width_; x += 4)
    {
        auto* const c = reinterpret_cast<__m128i*>(cells + x);
        auto* const s = reinterpret_cast<__m128i*>(slopes + x);
        slopes4 = runningSum(_mm_loadu_si128(s), last(slopes4));
        sums4 = runningSum(_mm_add_epi32(_mm_loadu_si128(c), slopes4), last(sums4));
        _mm_storeu_si128(c, zero);
        _mm_storeu_si128(s, zero);
        // |sum| limited to a whole pixel, rounded to a byte.
        const __m128i sign = _mm_srai_epi32(sums4, 31);
        const __m128i magnitude = _mm_sub_epi32(_mm_xor_si128(sums4, sign), sign);
        const __m128i over = _mm_cmpgt_epi32(magnitude, most);
        const __m128i limited = _mm_or_si128(_mm_and_si128(over, most), _mm_andnot_si128(over, magnitude));
        const __m128i words = _mm_srli_epi32(_mm_add_epi32(limited, half), kByteShift);
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(words, words), words);
        const auto four = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
        std::memcpy(bytes_.data() + x, &four, 4);
    }
    slope = _mm_cvtsi128_si32(last(slopes4));
    sum = _mm_cvtsi128_si32(last(sums4));
#endif
    for (; x < width_; ++x)
    {
        slope += slopes[x];
        sum += cells[x] + slope;
        slopes[x] = 0;
        cells[x] = 0;
        bytes_[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((std::min(std::abs(sum), kWhole) + kHalfStep) >>
                                                                        kByteShift);
    }
    // The right edge's spill.
    cells[width_] = cells[width_ + 1] = slopes[width_] = slopes[width_ + 1] = 0;
    touched_[row] = 0;
    return true;
}

} // namespace gfx::detail
