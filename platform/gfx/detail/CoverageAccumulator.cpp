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
    rowFrom_.assign(static_cast<std::size_t>(height_), width_ + 2);
    rowTo_.assign(static_cast<std::size_t>(height_), -1);
    bytes_.resize(static_cast<std::size_t>(width_));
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
    pending_ = true;
    // Row by row down the line, x where it enters each row.
    const float dxdy = (b.x - a.x) / (b.y - a.y);
    float x = a.x;
    for (int y = static_cast<int>(a.y); y < height_ && static_cast<float>(y) < b.y; ++y)
    {
        const float from = std::max(static_cast<float>(y), a.y);
        const bool ends = b.y <= static_cast<float>(y + 1);
        const float to = ends ? b.y : static_cast<float>(y + 1);
        const float next = ends ? b.x : x + (to - from) * dxdy;
        deposit(y, x, next, direction * (to - from));
        x = next;
    }
}

bool CoverageAccumulator::sweepRow(int y)
{
    const auto row = static_cast<std::size_t>(y);
    const int touchedTo = rowTo_[row];
    if (touchedTo < 0)
        return false;
    // Running sums along the row from the first cell touched, of the slopes and of the cells
    // with the slope added; past the last one they stay as they are. The cells are cleared for
    // the next use on the way.
    const int from = std::min(rowFrom_[row], width_), to = std::min(touchedTo + 1, width_);
    std::fill(bytes_.begin(), bytes_.begin() + from, 0);
    std::int32_t* const cells = cells_.data() + row * (static_cast<std::size_t>(width_) + 2);
    std::int32_t* const slopes = slopes_.data() + row * (static_cast<std::size_t>(width_) + 2);
    std::int32_t slope = 0, sum = 0;
    std::uint8_t byte = 0;
    int x = from;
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
    for (; x + 4 <= to; x += 4)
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
    byte = x > from ? bytes_[static_cast<std::size_t>(x - 1)] : 0;
#endif
    for (; x < to; ++x)
    {
        slope += slopes[x];
        sum += cells[x] + slope;
        slopes[x] = 0;
        cells[x] = 0;
        byte = static_cast<std::uint8_t>((std::min(std::abs(sum), kWhole) + kHalfStep) >> kByteShift);
        bytes_[static_cast<std::size_t>(x)] = byte;
    }
    std::fill(bytes_.begin() + std::max(from, to), bytes_.end(), to > from ? byte : 0);
    for (int spill = std::max(to, 0); spill <= touchedTo; ++spill)
        cells[spill] = slopes[spill] = 0;
    rowFrom_[row] = width_ + 2;
    rowTo_[row] = -1;
    return true;
}

// Inlined into the walk down a line, which keeps its x in a register.
[[gnu::always_inline]] inline void CoverageAccumulator::deposit(int y, float x, float next, float d)
{
    const float w = static_cast<float>(width_);
    const float lo = std::clamp(std::min(x, next), 0.0f, w), hi = std::clamp(std::max(x, next), 0.0f, w);
    // Both are positive, so truncation rounds down.
    const int first = static_cast<int>(lo);
    int end = static_cast<int>(hi);
    end += static_cast<float>(end) < hi ? 1 : 0;
    const auto row = static_cast<std::size_t>(y);
    rowFrom_[row] = std::min(rowFrom_[row], first);
    rowTo_[row] = std::max(rowTo_[row], std::max(end, first + 1));
    // What the line covers of each pixel it passes (the part right of it, averaged over the
    // row's height) enters the cells as differences, so the running sum restores it; in fixed
    // point, the last cell taking what the others leave of the whole, so a line's cells always
    // add up to the same d.
    const std::size_t offset = row * (static_cast<std::size_t>(width_) + 2);
    std::int32_t* const cells = cells_.data() + offset;
    std::int32_t* const slopes = slopes_.data() + offset;
    const std::int32_t whole = fixed(d);
    if (end <= first + 1)
    {
        // Within one pixel: the part right of the line is the pixel's right edge less the line's
        // middle.
        const std::int32_t covered = fixed(d * std::clamp(static_cast<float>(first + 1) - (lo + hi) / 2, 0.0f, 1.0f));
        cells[first] += covered;
        cells[first + 1] += whole - covered;
        return;
    }
    // Across several pixels: the first and last take the triangles the line cuts off them, every
    // pixel between the same share, which enters as a slope over those pixels.
    const float perPixel = d / (hi - lo);
    const float startFraction = lo - static_cast<float>(first);
    const float endFraction = hi - static_cast<float>(end) + 1;
    const std::int32_t firstShare = fixed(0.5f * perPixel * (1 - startFraction) * (1 - startFraction));
    const std::int32_t lastShare = fixed(0.5f * perPixel * endFraction * endFraction);
    cells[first] += firstShare;
    if (end == first + 2)
        cells[first + 1] += whole - firstShare - lastShare;
    else
    {
        const std::int32_t second = fixed(perPixel * (1.5f - startFraction));
        const std::int32_t step = fixed(perPixel);
        cells[first + 1] += second - firstShare;
        slopes[first + 2] += step;
        slopes[end - 1] -= step;
        cells[end - 1] += whole - second - (end - first - 3) * step - lastShare;
    }
    cells[end] += lastShare;
}
} // namespace gfx::detail
