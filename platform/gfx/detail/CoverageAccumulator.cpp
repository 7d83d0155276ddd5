#include "platform/gfx/detail/CoverageAccumulator.h"

#include "platform/Avx2Dispatch.h"
#include "platform/gfx/detail/PixelBlendLanes.h"
#include "platform/gfx/detail/VectorLanes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <immintrin.h>

// The helpers below pass vectors of eight lanes by value, which passes them differently with and
// without AVX; every one is inlined into its caller, so no call crosses between the two.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace gfx::detail
{
namespace
{
// Coverage in fixed point: 1 is 255 steps of 2^12, so that rounding to bytes is a shift.
constexpr int kByteShift = 12;
constexpr std::int32_t kWhole = 255 << kByteShift, kHalfStep = 1 << (kByteShift - 1);

// Most lines of a flattened outline cross few rows; a group walks down them together.
constexpr int kGroupRows = 4;

template <class V>
[[gnu::always_inline]] inline V least(V a, V b)
{
    return a < b ? a : b;
}

template <class V>
[[gnu::always_inline]] inline V most(V a, V b)
{
    return a > b ? a : b;
}

template <class F>
[[gnu::always_inline]] inline IntsOf<F> whole(F v)
{
    return __builtin_convertvector(v, IntsOf<F>);
}

template <class F>
[[gnu::always_inline]] inline F real(IntsOf<F> v)
{
    return __builtin_convertvector(v, F);
}

// The lanes' sign bits, lane 0 the lowest.
[[gnu::always_inline]] inline unsigned bits(Int4 v)
{
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(reinterpret_cast<__m128i>(v))));
}

// Not forced inline: a template without the target cannot take it in (callers under the target
// flatten it in).
[[gnu::target("avx2")]] inline unsigned bits(Int8 v)
{
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(reinterpret_cast<__m256i>(v))));
}

// 0, 1, 2 and so on.
template <class I>
[[gnu::always_inline]] inline I ascending()
{
    I v;
    for (int i = 0; i < static_cast<int>(sizeof(I) / sizeof(v[0])); ++i)
        v[i] = i;
    return v;
}

// Coverage to fixed point.
template <class F>
[[gnu::always_inline]] inline IntsOf<F> fixed(F v)
{
    return whole(v * static_cast<float>(kWhole));
}

// Shares as unsigned integers: a vector works out every lane, also lanes whose line does not
// reach the row and shares a lane does not choose (a vertical line's slope is infinite), whose
// sums and differences may then wrap; only the chosen lanes' values are used.
template <class F>
[[gnu::always_inline]] inline UnsignedOf<F> share(F v)
{
    return reinterpret_cast<UnsignedOf<F>>(fixed(v));
}

// v in the lanes of mask, 0 elsewhere.
template <class I, class U>
[[gnu::always_inline]] inline U only(I mask, U v)
{
    return reinterpret_cast<U>(mask) & v;
}

// The lines from a to b of each lane as the walk down them needs them: from top to bottom,
// direction their sign, dxdy their run per row and perPixel the part of a row's height each
// whole pixel they cross takes; the rows from firstRow to lastRow, none for a level line.
template <class F>
struct Lines
{
    using I = IntsOf<F>;
    F topX, topY, bottomX, bottomY, direction, dxdy, perPixel;
    I firstRow, lastRow;

    // Within an area height rows high.
    [[gnu::always_inline]] Lines(F ax, F ay, F bx, F by, int height)
    {
        const I down = ay < by;
        topX = down ? ax : bx;
        topY = down ? ay : by;
        bottomX = down ? bx : ax;
        bottomY = down ? by : ay;
        direction = down ? F{} + 1 : F{} - 1;
        const F dx = bottomX - topX, dy = bottomY - topY;
        const F slope = dy / dx;
        perPixel = direction * (slope < 0 ? -slope : slope);
        dxdy = dx / dy;
        // Both are positive, so truncation rounds down; the last row is the one the bottom lies
        // in or on the bottom edge of.
        firstRow = whole(topY);
        const I below = whole(bottomY);
        I last = below + (real<F>(below) == bottomY);
        last = least(last, I{} + (height - 1));
        last = most(last, firstRow);
        lastRow = ay == by ? firstRow - 1 : last;
    }
};

// Deposits waiting to enter the cells, each what a line leaves in the cells of one row from the
// pixel it enters first (at) to the one right of the last it touches (at + n): the first four
// cells' shares; for lines over more pixels (listed as lengthy too) a slope, the
// share of each pixel between the first two and the last two, and the last two cells' shares.
// Lanes of rows a line does not reach are staged and not listed. The deposits are made in one
// run, without a branch for each lane.
struct Staging
{
    static constexpr int kSlots = 64;
    alignas(32) std::int32_t at[kSlots], n[kSlots], slope[kSlots], beforeEnd[kSlots], atEnd[kSlots];
    alignas(32) std::int32_t firstFour[4][kSlots];
    // A vector of lanes is listed at once, the lanes past the count written and left out.
    std::int32_t listed[kSlots + 8], lengthy[kSlots + 8];
    int slots = 0, count = 0, lengthyCount = 0;
};

// The cells as the deposits reach them, kept in registers: the members could alias the cells
// written.
struct Rows
{
    std::int32_t* cells;
    int width, height;
};

// Cells of a row past its width that a deposit of four may reach.
constexpr int kSpill = 4;

// What a line covers of each pixel it passes (the part right of it, averaged over the row's
// height) enters the cells as differences, so the running sum restores it; in fixed point, the
// cell before the end taking what the others leave of the whole, so a line's cells always add
// up to the same height. The first four cells go one by one, not as a vector: the next deposit
// often reaches some of the same cells, and a vector load that only partly overlaps a vector
// stored just before waits for that store to reach the cache, where a value stored to the same
// cell is handed over at once. Out of line: one call enters many rows.
[[gnu::noinline]] void depositAll(const Rows& r, Staging& s)
{
    std::int32_t* const cells = r.cells;
    for (int k = 0; k < s.count; ++k)
    {
        const int i = s.listed[k];
        std::int32_t* const at = cells + s.at[i];
        for (int j = 0; j < 4; ++j)
            at[j] += s.firstFour[j][i];
    }
    for (int k = 0; k < s.lengthyCount; ++k)
    {
        const int i = s.lengthy[k], n = s.n[i];
        std::int32_t* const at = cells + s.at[i];
        for (int x = 4; x < n - 1; ++x)
            at[x] += s.slope[i];
        at[n - 1] += n - 1 >= 4 ? s.beforeEnd[i] : 0;
        at[n] += s.atEnd[i];
    }
    s.slots = s.count = s.lengthyCount = 0;
}

template <class I>
[[gnu::always_inline]] inline void put(std::int32_t* to, I v)
{
    std::memcpy(to, &v, sizeof v);
}

// For each set of lanes (a bit each), the lanes in it in order.
constexpr auto kLaneLists = [] {
    std::array<std::array<std::uint8_t, 8>, 256> lists{};
    for (unsigned set = 0; set < 256; ++set)
        for (unsigned lane = 0, n = 0; lane < 8; ++lane)
            if (set & (1u << lane))
                lists[set][n++] = static_cast<std::uint8_t>(lane);
    return lists;
}();

constexpr auto kLaneCounts = [] {
    std::array<std::uint8_t, 256> counts{};
    for (unsigned set = 0; set < 256; ++set)
        for (unsigned lane = 0; lane < 8; ++lane)
            counts[set] += (set >> lane) & 1;
    return counts;
}();

// The lanes of a set as a vector, the rest 0.
[[gnu::always_inline]] inline Int4 laneList(unsigned set, Int4)
{
    std::uint32_t lanes = 0;
    std::memcpy(&lanes, kLaneLists[set].data(), sizeof lanes);
    const __m128i zero = _mm_setzero_si128();
    return reinterpret_cast<Int4>(
        _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(lanes)), zero), zero));
}

[[gnu::target("avx2")]] inline Int8 laneList(unsigned set, Int8)
{
    return reinterpret_cast<Int8>(
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kLaneLists[set].data()))));
}

// Appends the slots from first on of the lanes in set to list, a vector at once.
template <class I>
[[gnu::always_inline]] inline void listLanes(std::int32_t* list, int& count, unsigned set, int first)
{
    put(list + count, laneList(set, I{}) + first);
    count += kLaneCounts[set];
}

// Stages the shares of row `row` of each lane's line, x limited to the area's width, listing the
// lanes where reached is true (all bits).
template <class F>
[[gnu::always_inline]] inline void stageRow(const Rows& r, Staging& s, IntsOf<F> row, const Lines<F>& l,
                                            IntsOf<F> reached)
{
    using I = IntsOf<F>;
    constexpr int lanes = kLanes<F>;
    if (s.slots + lanes > Staging::kSlots)
        depositAll(r, s);
    const F y = real<F>(row);
    // Where the line enters and leaves the row, its ends its own.
    const F enters = most(l.topY, y), leaves = least(l.bottomY, y + 1);
    const F d = l.direction * (leaves - enters);
    const F from = y <= l.topY ? l.topX : l.topX + (enters - l.topY) * l.dxdy;
    const F to = y + 1 >= l.bottomY ? l.bottomX : l.topX + (leaves - l.topY) * l.dxdy;
    const F zero{}, width = F{} + static_cast<float>(r.width);
    const F lo = least(most(least(from, to), zero), width);
    const F hi = least(most(most(from, to), zero), width);
    // Both are positive, so truncation rounds down.
    const I first = whole(lo);
    const F firstEdge = real<F>(first);
    I end = whole(hi);
    end -= real<F>(end) < hi;
    const F nextEdge = firstEdge + 1;
    using U = UnsignedOf<F>;
    const I within = hi <= nextEdge;
    const U all = share(d);
    // Within one pixel: the part right of the line is the pixel's right edge less the line's
    // middle.
    const U covered = share(d * (nextEdge - (lo + hi) * 0.5f));
    // Across several pixels: the first and last take the triangles the line cuts off them, every
    // pixel between the same share, which enters as a slope over those pixels.
    const F halfPerPixel = 0.5f * l.perPixel;
    const F startFraction = lo - firstEdge;
    const F endFraction = hi - real<F>(end) + 1;
    const F startRest = 1 - startFraction;
    const U firstShare = share(halfPerPixel * startRest * startRest);
    const U lastShare = share(halfPerPixel * endFraction * endFraction);
    const U second = share(l.perPixel * (1.5f - startFraction));
    const I longer = end > first + 2;
    const U atFirst = within ? covered : firstShare;
    const U atEnd = within ? U{} : lastShare;
    const U afterFirst = within ? all - covered : (longer ? second - firstShare : all - firstShare - lastShare);
    const I stop = within ? first + 1 : end;
    const U slope = longer ? share(l.perPixel) : U{};
    const U rest = all - atFirst - afterFirst - atEnd;
    // The cells from first to stop (first + n): the first two, the slope's from the third to
    // the last but two, the cell before the end what the others leave, and the end.
    const I n = stop - first;
    const U beforeEnd = rest - reinterpret_cast<U>(n - 3) * slope;
    const int at = s.slots;
    put(s.firstFour[0] + at, atFirst + only(n == 1, beforeEnd));
    put(s.firstFour[1] + at, afterFirst + only(n == 2, beforeEnd) + only(n == 1, atEnd));
    put(s.firstFour[2] + at, only(n >= 4, slope) + only(n == 3, beforeEnd) + only(n == 2, atEnd));
    put(s.firstFour[3] + at, only(n >= 5, slope) + only(n == 4, beforeEnd) + only(n == 3, atEnd));
    put(s.at + at, row * (r.width + kSpill) + first);
    put(s.n + at, n);
    put(s.slope + at, slope);
    put(s.beforeEnd + at, beforeEnd);
    put(s.atEnd + at, atEnd);
    listLanes<I>(s.listed, s.count, bits(reached), at);
    listLanes<I>(s.lengthy, s.lengthyCount, bits(reached & (n >= 4)), at);
    s.slots += lanes;
}

// The x and y of a vector's worth of points from p on apart.
[[gnu::always_inline]] inline void apart(const Point* p, Float4& x, Float4& y)
{
    Float4 low, high;
    std::memcpy(&low, p, sizeof low);
    std::memcpy(&high, p + 2, sizeof high);
    x = __builtin_shufflevector(low, high, 0, 2, 4, 6);
    y = __builtin_shufflevector(low, high, 1, 3, 5, 7);
}

[[gnu::always_inline]] inline void apart(const Point* p, Float8& x, Float8& y)
{
    Float8 low, high;
    std::memcpy(&low, p, sizeof low);
    std::memcpy(&high, p + 4, sizeof high);
    x = __builtin_shufflevector(low, high, 0, 2, 4, 6, 8, 10, 12, 14);
    y = __builtin_shufflevector(low, high, 1, 3, 5, 7, 9, 11, 13, 15);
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

// Lines into the cells with vectors of F.
template <class F>
struct Walk
{
    using I = IntsOf<F>;
    static constexpr int kWidth = kLanes<F>;

    const Rows& rows;
    Staging& staging;

    // A line within the area, its rows a vector at a time.
    [[gnu::always_inline]] void piece(Point a, Point b)
    {
        if (a.y == b.y)
            return;
        const Lines<F> l(F{} + a.x, F{} + a.y, F{} + b.x, F{} + b.y, rows.height);
        const int firstRow = l.firstRow[0], lastRow = l.lastRow[0];
        for (int y = firstRow; y <= lastRow; y += kWidth)
        {
            const I row = y + ascending<I>();
            stageRow<F>(rows, staging, row, l, row <= lastRow);
        }
    }

    // A line partly or wholly outside the area, or not finite.
    [[gnu::always_inline]] void clipped(Point a, Point b)
    {
        if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)) || a.y == b.y)
            return;
        const float h = static_cast<float>(rows.height), w = static_cast<float>(rows.width);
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
            piece(s, e);
        }
    }

    [[gnu::always_inline]] void line(Point a, Point b)
    {
        if (within(a, b, rows.width, rows.height))
            piece(a, b);
        else
            clipped(a, b);
    }

    // A vector of lines at a time, a row of each at once; lines over more rows than a group's,
    // or partly outside the area (or not finite), one by one.
    [[gnu::always_inline]] void polyline(std::span<const Point> points)
    {
        const std::size_t lines = points.size() - 1;
        const F w = F{} + static_cast<float>(rows.width), h = F{} + static_cast<float>(rows.height);
        std::size_t i = 0;
        for (; i + kWidth <= lines; i += kWidth)
        {
            F ax, ay, bx, by;
            apart(&points[i], ax, ay);
            apart(&points[i + 1], bx, by);
            const I outside = ~((ax >= 0) & (ax <= w) & (ay >= 0) & (ay <= h) & (bx >= 0) & (bx <= w) & (by >= 0) &
                                (by <= h));
            const Lines<F> l(ax, ay, bx, by, rows.height);
            I count = l.lastRow - l.firstRow + 1;
            const I alone = outside | (count > kGroupRows);
            const unsigned outsideBits = bits(outside);
            for (unsigned m = bits(alone); m != 0; m &= m - 1)
            {
                const int k = __builtin_ctz(m);
                const std::size_t at = i + static_cast<std::size_t>(k);
                if (outsideBits & (1u << k))
                    clipped(points[at], points[at + 1]);
                else
                    piece(points[at], points[at + 1]);
            }
            count = alone ? I{} : count;
            for (int r = 0; r < kGroupRows; ++r)
            {
                const I reached = r < count;
                if (bits(reached) == 0)
                    break;
                stageRow<F>(rows, staging, l.firstRow + r, l, reached);
            }
        }
        for (; i < lines; ++i)
            line(points[i], points[i + 1]);
    }
};

// Running sums along a vector of cells: within the vector by shifted adds, carried on from the
// vector before in every lane.
[[gnu::always_inline]] inline Int4 runningSums(Int4 v, Int4 before)
{
    __m128i m = reinterpret_cast<__m128i>(v);
    m = _mm_add_epi32(m, _mm_slli_si128(m, 4));
    m = _mm_add_epi32(m, _mm_slli_si128(m, 8));
    return reinterpret_cast<Int4>(m) + __builtin_shufflevector(before, before, 3, 3, 3, 3);
}

// The same within each half, then the lower half's total into the upper.
[[gnu::target("avx2")]] inline Int8 runningSums(Int8 v, Int8 before)
{
    __m256i m = reinterpret_cast<__m256i>(v);
    m = _mm256_add_epi32(m, _mm256_slli_si256(m, 4));
    m = _mm256_add_epi32(m, _mm256_slli_si256(m, 8));
    m = _mm256_add_epi32(m, _mm256_shuffle_epi32(_mm256_permute2x128_si256(m, m, 0x08), 0xFF));
    const __m256i carried = _mm256_permutevar8x32_epi32(reinterpret_cast<__m256i>(before), _mm256_set1_epi32(7));
    return reinterpret_cast<Int8>(_mm256_add_epi32(m, carried));
}

// Whether any lane is not zero.
[[gnu::always_inline]] inline bool any(Int4 v)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi32(reinterpret_cast<__m128i>(v), _mm_setzero_si128())) != 0xFFFF;
}

[[gnu::target("avx2")]] inline bool any(Int8 v)
{
    return !_mm256_testz_si256(reinterpret_cast<__m256i>(v), reinterpret_cast<__m256i>(v));
}

// A row of cells summed into coverage (the magnitude of the winding-weighted sum, limited to a
// whole pixel, rounded to a byte) and written into its pixels a vector at a time, the cells
// cleared for the next use on the way; vectors of no coverage leave their pixels as they are,
// and wholly covered ones (most inside a large shape) skip scaling the source. source: the
// writer's source in the 16-bit lanes of a pixel vector P; keep: what a wholly covered pixel
// keeps of itself, likewise.
template <class I, class P>
[[gnu::always_inline]] inline void writeRowBody(std::int32_t* cells, int width, std::uint32_t* pixels,
                                                const PixelWriter& writer, P source, P keep)
{
    constexpr int lanes = sizeof(I) / sizeof(std::int32_t);
    const I none{};
    I sums{};
    int x = 0;
    for (; x + lanes <= width; x += lanes)
    {
        I v;
        std::memcpy(&v, cells + x, sizeof v);
        sums = runningSums(v, sums);
        std::memcpy(cells + x, &none, sizeof none);
        const I coverage = least(((sums < 0 ? -sums : sums) + kHalfStep) >> kByteShift, none + 255);
        if (!any(coverage))
            continue;
        P p;
        std::memcpy(&p, pixels + x, sizeof p);
        p = any(coverage - 255) ? writeLanes(source, p, reinterpret_cast<P>(coverage), writer.op)
                                : fillLanes(source, p, keep);
        std::memcpy(pixels + x, &p, sizeof p);
    }
    std::int32_t sum = sums[lanes - 1];
    for (; x < width; ++x)
    {
        sum += cells[x];
        cells[x] = 0;
        if (const std::int32_t m = (std::min(std::abs(sum), kWhole) + kHalfStep) >> kByteShift; m != 0)
            writer.write(pixels[x], static_cast<std::uint32_t>(m));
    }
    // The right edge's spill.
    std::fill_n(cells + width, kSpill, 0);
}

void writeRowPlain(std::int32_t* cells, int width, std::uint32_t* pixels, const PixelWriter& writer)
{
    writeRowBody<Int4>(cells, width, pixels, writer, sourceLanes(writer.source),
                       _mm_set1_epi16(static_cast<short>(writer.kept())));
}

[[gnu::target("avx2"), gnu::flatten]] void writeRowAvx2(std::int32_t* cells, int width, std::uint32_t* pixels,
                                                        const PixelWriter& writer)
{
    writeRowBody<Int8>(cells, width, pixels, writer, _mm256_broadcastsi128_si256(sourceLanes(writer.source)),
                       _mm256_set1_epi16(static_cast<short>(writer.kept())));
}

void linePlain(const Rows& r, Point a, Point b)
{
    Staging s;
    Walk<Float4>{r, s}.line(a, b);
    depositAll(r, s);
}

[[gnu::target("avx2"), gnu::flatten]] void lineAvx2(const Rows& r, Point a, Point b)
{
    Staging s;
    Walk<Float8>{r, s}.line(a, b);
    depositAll(r, s);
}

void polylinePlain(const Rows& r, std::span<const Point> points)
{
    Staging s;
    Walk<Float4>{r, s}.polyline(points);
    depositAll(r, s);
}

[[gnu::target("avx2"), gnu::flatten]] void polylineAvx2(const Rows& r, std::span<const Point> points)
{
    Staging s;
    Walk<Float8>{r, s}.polyline(points);
    depositAll(r, s);
}
} // namespace

bool CoverageAccumulator::widestVectors()
{
    return vplat::detail::hasAvx2();
}

CoverageAccumulator::CoverageAccumulator(bool eightLanes) : eightLanes_(eightLanes && widestVectors()) {}

void CoverageAccumulator::reset(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Every sweep clears the cells it reads, so they are only cleared here when lines were
    // added and never swept.
    const std::size_t cells = (static_cast<std::size_t>(width_) + kSpill) * static_cast<std::size_t>(height_);
    if (pending_ || cells_.size() != cells)
        cells_.assign(cells, 0);
    pending_ = false;
}

void CoverageAccumulator::addLine(Point a, Point b)
{
    pending_ = true;
    (eightLanes_ ? lineAvx2 : linePlain)({cells_.data(), width_, height_}, a, b);
}

void CoverageAccumulator::addPolyline(std::span<const Point> points)
{
    if (points.size() < 2)
        return;
    pending_ = true;
    (eightLanes_ ? polylineAvx2 : polylinePlain)({cells_.data(), width_, height_}, points);
}

void CoverageAccumulator::writeRow(int y, std::uint32_t* pixels, const PixelWriter& writer)
{
    std::int32_t* const cells = cells_.data() +
                                static_cast<std::size_t>(y) * (static_cast<std::size_t>(width_) + kSpill);
    (eightLanes_ ? writeRowAvx2 : writeRowPlain)(cells, width_, pixels, writer);
}
} // namespace gfx::detail
