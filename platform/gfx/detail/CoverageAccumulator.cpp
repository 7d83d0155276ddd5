#include "platform/gfx/detail/CoverageAccumulator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <emmintrin.h>

namespace gfx::detail
{
namespace
{
// Coverage in fixed point: 1 is 255 steps of 2^12, so that rounding to bytes is a shift.
constexpr int kByteShift = 12;
constexpr std::int32_t kWhole = 255 << kByteShift, kHalfStep = 1 << (kByteShift - 1);

// Most lines of a flattened outline cross few rows; a group of four walks down them together.
constexpr int kGroupRows = 4;

__m128 select(__m128 mask, __m128 a, __m128 b)
{
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

__m128i select(__m128i mask, __m128i a, __m128i b)
{
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// Four lines (or one in every lane) as the walk down them needs them: from top to bottom,
// direction their sign, dxdy their run per row and perPixel the part of a row's height each
// whole pixel they cross takes; the rows from firstRow to lastRow, none for a level line.
struct Lines
{
    __m128 topX, topY, bottomX, bottomY, direction, dxdy, perPixel;
    __m128i firstRow, lastRow;
};

// The lines from a to b within an area height rows high.
[[gnu::always_inline]] inline Lines setUp(__m128 ax, __m128 ay, __m128 bx, __m128 by, int height)
{
    const __m128 down = _mm_cmplt_ps(ay, by);
    Lines l{select(down, ax, bx),
            select(down, ay, by),
            select(down, bx, ax),
            select(down, by, ay),
            select(down, _mm_set1_ps(1), _mm_set1_ps(-1)),
            {},
            {},
            {},
            {}};
    const __m128 dx = _mm_sub_ps(l.bottomX, l.topX), dy = _mm_sub_ps(l.bottomY, l.topY);
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), _mm_div_ps(dy, dx));
    l.perPixel = _mm_mul_ps(l.direction, magnitude);
    l.dxdy = _mm_div_ps(dx, dy);
    // Both are positive, so truncation rounds down; the last row is the one the bottom lies in
    // or on the bottom edge of.
    l.firstRow = _mm_cvttps_epi32(l.topY);
    const __m128i below = _mm_cvttps_epi32(l.bottomY);
    __m128i last = _mm_add_epi32(below, _mm_castps_si128(_mm_cmpeq_ps(_mm_cvtepi32_ps(below), l.bottomY)));
    last = select(_mm_cmpgt_epi32(last, _mm_set1_epi32(height - 1)), _mm_set1_epi32(height - 1), last);
    last = select(_mm_cmplt_epi32(last, l.firstRow), l.firstRow, last);
    const __m128i level = _mm_castps_si128(_mm_cmpeq_ps(ay, by));
    l.lastRow = select(level, _mm_sub_epi32(l.firstRow, _mm_set1_epi32(1)), last);
    return l;
}

// What a line leaves in the cells of one row, for four rows at once: the cells first (the pixel
// the line enters first), first + 1, end - 1 and end (the pixel right of the last it touches),
// and a slope over the pixels between.
struct RowShares
{
    alignas(16) std::int32_t row[4], first[4], end[4];
    alignas(16) std::int32_t atFirst[4], afterFirst[4], atEnd[4], slope[4];
    // What the cell before end takes besides slope times the pixels between.
    alignas(16) std::int32_t rest[4];
};

// The shares of row y of each lane's line, x limited to the area's width w. Rows beyond a
// line's get meaningless values.
[[gnu::always_inline]] inline void rowShares(RowShares& out, __m128i row, const Lines& l, float w)
{
    const __m128 y = _mm_cvtepi32_ps(row);
    const __m128 one = _mm_set1_ps(1), k = _mm_set1_ps(static_cast<float>(kWhole));
    const auto fixed = [&](__m128 v) { return _mm_cvttps_epi32(_mm_mul_ps(v, k)); };
    // Where the line enters and leaves the row, its ends its own.
    const __m128 enters = _mm_max_ps(l.topY, y), leaves = _mm_min_ps(l.bottomY, _mm_add_ps(y, one));
    const __m128 d = _mm_mul_ps(l.direction, _mm_sub_ps(leaves, enters));
    const __m128 from = select(_mm_cmple_ps(y, l.topY), l.topX,
                               _mm_add_ps(l.topX, _mm_mul_ps(_mm_sub_ps(enters, l.topY), l.dxdy)));
    const __m128 to = select(_mm_cmpge_ps(_mm_add_ps(y, one), l.bottomY), l.bottomX,
                             _mm_add_ps(l.topX, _mm_mul_ps(_mm_sub_ps(leaves, l.topY), l.dxdy)));
    const __m128 zero = _mm_setzero_ps(), width = _mm_set1_ps(w);
    const __m128 lo = _mm_min_ps(_mm_max_ps(_mm_min_ps(from, to), zero), width);
    const __m128 hi = _mm_min_ps(_mm_max_ps(_mm_max_ps(from, to), zero), width);
    // Both are positive, so truncation rounds down.
    const __m128i first = _mm_cvttps_epi32(lo);
    const __m128 firstEdge = _mm_cvtepi32_ps(first);
    __m128i end = _mm_cvttps_epi32(hi);
    end = _mm_sub_epi32(end, _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(end), hi)));
    const __m128 nextEdge = _mm_add_ps(firstEdge, one);
    const __m128i within = _mm_castps_si128(_mm_cmple_ps(hi, nextEdge));
    const __m128i whole = fixed(d);
    // Within one pixel: the part right of the line is the pixel's right edge less the line's
    // middle.
    const __m128i covered = fixed(
        _mm_mul_ps(d, _mm_sub_ps(nextEdge, _mm_mul_ps(_mm_add_ps(lo, hi), _mm_set1_ps(0.5f)))));
    // Across several pixels: the first and last take the triangles the line cuts off them, every
    // pixel between the same share, which enters as a slope over those pixels.
    const __m128 halfPerPixel = _mm_mul_ps(_mm_set1_ps(0.5f), l.perPixel);
    const __m128 startFraction = _mm_sub_ps(lo, firstEdge);
    const __m128 endFraction = _mm_add_ps(_mm_sub_ps(hi, _mm_cvtepi32_ps(end)), one);
    const __m128 startRest = _mm_sub_ps(one, startFraction);
    const __m128i firstShare = fixed(_mm_mul_ps(_mm_mul_ps(halfPerPixel, startRest), startRest));
    const __m128i lastShare = fixed(_mm_mul_ps(_mm_mul_ps(halfPerPixel, endFraction), endFraction));
    const __m128i second = fixed(_mm_mul_ps(l.perPixel, _mm_sub_ps(_mm_set1_ps(1.5f), startFraction)));
    const __m128i longer = _mm_cmpgt_epi32(end, _mm_add_epi32(first, _mm_set1_epi32(2)));
    const __m128i atFirst = select(within, covered, firstShare);
    const __m128i atEnd = _mm_andnot_si128(within, lastShare);
    const __m128i afterFirst = select(
        within, _mm_sub_epi32(whole, covered),
        select(longer, _mm_sub_epi32(second, firstShare), _mm_sub_epi32(_mm_sub_epi32(whole, firstShare), lastShare)));
    const auto store = [](std::int32_t* to, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(to), v); };
    store(out.row, row);
    store(out.first, first);
    store(out.end, select(within, _mm_add_epi32(first, _mm_set1_epi32(1)), end));
    store(out.atFirst, atFirst);
    store(out.afterFirst, afterFirst);
    store(out.atEnd, atEnd);
    store(out.slope, _mm_and_si128(longer, fixed(l.perPixel)));
    store(out.rest, _mm_sub_epi32(_mm_sub_epi32(_mm_sub_epi32(whole, atFirst), afterFirst), atEnd));
}

// The rows of cells as the walk down a line uses them, kept in registers: the members could
// alias the cells written.
struct Rows
{
    std::int32_t* cells;
    std::int32_t* slopes;
    std::int32_t* leftmost;
    std::int32_t* rightmost;
    std::size_t stride;
};

// What a line covers of each pixel it passes (the part right of it, averaged over the row's
// height) enters the cells as differences, so the running sum restores it; in fixed point, the
// cell before the end taking what the others leave of the whole, so a line's cells always add
// up to the same height.
[[gnu::always_inline]] inline void deposit(const Rows& r, const RowShares& shares, int lane)
{
    const auto row = static_cast<std::size_t>(shares.row[lane]);
    std::int32_t* const cells = r.cells + row * r.stride;
    std::int32_t* const slopes = r.slopes + row * r.stride;
    const int first = shares.first[lane], end = shares.end[lane];
    const std::int32_t slope = shares.slope[lane];
    cells[first] += shares.atFirst[lane];
    cells[first + 1] += shares.afterFirst[lane];
    cells[end - 1] += shares.rest[lane] - (end - first - 3) * slope;
    cells[end] += shares.atEnd[lane];
    slopes[first + 2] += slope;
    slopes[end - 1] -= slope;
    r.leftmost[row] = std::min(r.leftmost[row], first);
    r.rightmost[row] = std::max(r.rightmost[row], end);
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
    // Two more after the last row: a line within one pixel of the right edge adds a zero slope
    // past it.
    if (pending_ || cells_.size() != cells + 2)
    {
        cells_.assign(cells + 2, 0);
        slopes_.assign(cells + 2, 0);
    }
    pending_ = false;
    leftmost_.assign(static_cast<std::size_t>(height_), std::numeric_limits<std::int32_t>::max());
    rightmost_.assign(static_cast<std::size_t>(height_), -1);
    bytes_.resize(static_cast<std::size_t>(width_));
}

void CoverageAccumulator::addLine(Point a, Point b)
{
    if (within(a, b, width_, height_))
        addPiece(a, b);
    else
        addClipped(a, b);
}

void CoverageAccumulator::addPiece(Point a, Point b)
{
    if (a.y == b.y)
        return;
    pending_ = true;
    // One line in every lane, four of its rows at a time.
    const Lines l = setUp(_mm_set1_ps(a.x), _mm_set1_ps(a.y), _mm_set1_ps(b.x), _mm_set1_ps(b.y), height_);
    const int firstRow = _mm_cvtsi128_si32(l.firstRow), lastRow = _mm_cvtsi128_si32(l.lastRow);
    const Rows rows{cells_.data(), slopes_.data(), leftmost_.data(), rightmost_.data(),
                    static_cast<std::size_t>(width_) + 2};
    RowShares shares;
    for (int y = firstRow; y <= lastRow; y += 4)
    {
        rowShares(shares, _mm_add_epi32(_mm_set1_epi32(y), _mm_setr_epi32(0, 1, 2, 3)), l, static_cast<float>(width_));
        for (int i = 0; i < std::min(4, lastRow - y + 1); ++i)
            deposit(rows, shares, i);
    }
}

void CoverageAccumulator::addPolyline(std::span<const Point> points)
{
    if (points.size() < 2)
        return;
    const std::size_t lines = points.size() - 1;
    const __m128 zero = _mm_setzero_ps();
    const __m128 w = _mm_set1_ps(static_cast<float>(width_)), h = _mm_set1_ps(static_cast<float>(height_));
    std::size_t i = 0;
    // Four lines at a time, a row of each at once; lines partly outside the area (or not
    // finite) one by one.
    for (; i + 4 <= lines; i += 4)
    {
        const float* const p = &points[i].x;
        const __m128 low = _mm_loadu_ps(p), high = _mm_loadu_ps(p + 4);
        const __m128 nextLow = _mm_loadu_ps(p + 2), nextHigh = _mm_loadu_ps(p + 6);
        const __m128 ax = _mm_shuffle_ps(low, high, 0x88), ay = _mm_shuffle_ps(low, high, 0xDD);
        const __m128 bx = _mm_shuffle_ps(nextLow, nextHigh, 0x88), by = _mm_shuffle_ps(nextLow, nextHigh, 0xDD);
        const auto inside = [&](__m128 v, __m128 limit) {
            return _mm_and_ps(_mm_cmpge_ps(v, zero), _mm_cmple_ps(v, limit));
        };
        const int outside = _mm_movemask_ps(_mm_and_ps(_mm_and_ps(inside(ax, w), inside(ay, h)),
                                                       _mm_and_ps(inside(bx, w), inside(by, h)))) ^
                            0xF;
        const Lines l = setUp(ax, ay, bx, by, height_);
        alignas(16) std::int32_t rows[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(rows),
                        _mm_sub_epi32(_mm_sub_epi32(l.lastRow, l.firstRow), _mm_set1_epi32(-1)));
        // Lines over more rows than a group's walk one by one, four rows at a time.
        int most = 0;
        for (int lane = 0; lane < 4; ++lane)
        {
            const std::size_t at = i + static_cast<std::size_t>(lane);
            if (outside & (1 << lane))
                addClipped(points[at], points[at + 1]);
            else if (rows[lane] > kGroupRows)
                addPiece(points[at], points[at + 1]);
            else
            {
                most = std::max(most, rows[lane]);
                continue;
            }
            rows[lane] = 0;
        }
        pending_ = true;
        const Rows cells{cells_.data(), slopes_.data(), leftmost_.data(), rightmost_.data(),
                         static_cast<std::size_t>(width_) + 2};
        RowShares shares;
        for (int r = 0; r < most; ++r)
        {
            rowShares(shares, _mm_add_epi32(l.firstRow, _mm_set1_epi32(r)), l, static_cast<float>(width_));
            for (int lane = 0; lane < 4; ++lane)
                if (r < rows[lane])
                    deposit(cells, shares, lane);
        }
    }
    for (; i < lines; ++i)
        addLine(points[i], points[i + 1]);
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

CoverageAccumulator::Run CoverageAccumulator::sweepRow(int y)
{
    const auto row = static_cast<std::size_t>(y);
    const int left = leftmost_[row], right = rightmost_[row];
    if (right < left)
        return {};
    leftmost_[row] = std::numeric_limits<std::int32_t>::max();
    rightmost_[row] = -1;
    // Running sums along the row, of the slopes and of the cells with the slope added, the
    // cells cleared for the next use on the way; from the group of four the first touched cell
    // is in to the last touched cell.
    std::int32_t* const cells = cells_.data() + row * (static_cast<std::size_t>(width_) + 2);
    std::int32_t* const slopes = slopes_.data() + row * (static_cast<std::size_t>(width_) + 2);
    const int from = std::min(left & ~3, width_), stop = std::min(right + 1, width_);
    int x = from;
    // Four cells at a time: running sums within the group by shifted adds, carried on from the
    // group before in every lane.
    const auto runningSum = [](__m128i v, __m128i carried) {
        v = _mm_add_epi32(v, _mm_slli_si128(v, 4));
        return _mm_add_epi32(_mm_add_epi32(v, _mm_slli_si128(v, 8)), carried);
    };
    const auto last = [](__m128i v) { return _mm_shuffle_epi32(v, 0xFF); };
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi32(kHalfStep);
    __m128i slopes4 = zero, sums4 = zero;
    for (; x < stop && x + 4 <= width_; x += 4)
    {
        auto* const c = reinterpret_cast<__m128i*>(cells + x);
        auto* const s = reinterpret_cast<__m128i*>(slopes + x);
        slopes4 = runningSum(_mm_loadu_si128(s), last(slopes4));
        sums4 = runningSum(_mm_add_epi32(_mm_loadu_si128(c), slopes4), last(sums4));
        _mm_storeu_si128(c, zero);
        _mm_storeu_si128(s, zero);
        // |sum| rounded to a byte, more than a whole pixel saturating to 255 as it is packed.
        const __m128i sign = _mm_srai_epi32(sums4, 31);
        const __m128i magnitude = _mm_sub_epi32(_mm_xor_si128(sums4, sign), sign);
        const __m128i words = _mm_srli_epi32(_mm_add_epi32(magnitude, half), kByteShift);
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(words, words), words);
        const auto four = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
        std::memcpy(bytes_.data() + x, &four, 4);
    }
    std::int32_t slope = _mm_cvtsi128_si32(last(slopes4)), sum = _mm_cvtsi128_si32(last(sums4));
    const auto byte = [&] {
        return static_cast<std::uint8_t>((std::min(std::abs(sum), kWhole) + kHalfStep) >> kByteShift);
    };
    for (; x < stop; ++x)
    {
        slope += slopes[x];
        sum += cells[x] + slope;
        slopes[x] = 0;
        cells[x] = 0;
        bytes_[static_cast<std::size_t>(x)] = byte();
    }
    // The right edge's spill.
    cells[width_] = cells[width_ + 1] = slopes[width_] = slopes[width_ + 1] = 0;
    // Right of the last touched cell the coverage stays the same.
    if (const std::uint8_t rest = byte(); rest != 0 && x < width_)
    {
        std::memset(bytes_.data() + x, rest, static_cast<std::size_t>(width_ - x));
        x = width_;
    }
    return {from, x - from};
}

} // namespace gfx::detail
