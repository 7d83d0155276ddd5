#include "platform/gfx/detail/DiscBatch.h"

#include "platform/Avx2Dispatch.h"
#include "platform/gfx/detail/StraightEdge.h"
#include "platform/gfx/detail/VectorLanes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace gfx::detail
{
namespace
{
// Each gathered value under a disc of weight w (its alpha times its coverage): over, the value is
// the product of what shows through, so it keeps 1 - w of itself; added, it is the sum of the
// weights.
template <class F, class W>
[[gnu::always_inline]] inline void take(F& t, const W& w, bool over)
{
    t = over ? t - t * w : t + w;
}

// count values from t under weight w, vectors at a time: the last one may reach past the end,
// its spare lanes under weight 0 (their values unchanged; the buffer leaves room for them).
template <class F>
[[gnu::always_inline]] inline void spanBody(float* t, int count, float w, bool over)
{
    constexpr int lanes = kLanes<F>;
    const F weight = F{} + w;
    int x = 0;
    F v;
    for (; x + lanes <= count; x += lanes)
    {
        std::memcpy(&v, t + x, sizeof v);
        take(v, weight, over);
        std::memcpy(t + x, &v, sizeof v);
    }
    if (x == count)
        return;
    F lane;
    for (int i = 0; i < lanes; ++i)
        lane[i] = static_cast<float>(i);
    std::memcpy(&v, t + x, sizeof v);
    take(v, lane < static_cast<float>(count - x) ? weight : F{}, over);
    std::memcpy(t + x, &v, sizeof v);
}

int wholeBelow(double v, int low, int high)
{
    return static_cast<int>(std::floor(std::clamp(v, low - 1.0, high + 1.0)));
}

int wholeAbove(double v, int low, int high)
{
    return static_cast<int>(std::ceil(std::clamp(v, low - 1.0, high + 1.0)));
}

// The columns at or below and at or above x, x first limited to [low, high]: a conversion
// rounds towards zero, and a comparison's true is -1.
template <class F>
[[gnu::always_inline]] inline void wholeColumns(const F& x, float low, float high, IntsOf<F>& below, IntsOf<F>& above)
{
    F v = x < low ? F{} + low : x;
    v = v > high ? F{} + high : v;
    const IntsOf<F> whole = __builtin_convertvector(v, IntsOf<F>);
    const F back = __builtin_convertvector(whole, F);
    below = whole + (v < back);
    above = whole - (v > back);
}

// The columns of a circle's rows, a vector of rows at a time: from, solidFrom, solidTo and to of
// row j in columns[j], [rows + j], [2 rows + j] and [3 rows + j]; chords holds the half chords
// at the rows' edges.
template <class F>
[[gnu::always_inline]] inline void rowColumns(const Disc& d, const PixelBox& box, const float* chords, int* columns,
                                              int rows)
{
    using I = IntsOf<F>;
    constexpr int lanes = kLanes<F>;
    const float low = box.left - 1.0f, high = box.right + 1.0f;
    F lane;
    for (int i = 0; i < lanes; ++i)
        lane[i] = static_cast<float>(i);
    for (int j = 0; j < box.height(); j += lanes)
    {
        const F top = (lane + static_cast<float>(box.top + j)) - d.cy;
        F upper, lower;
        std::memcpy(&upper, chords + j, sizeof upper);
        std::memcpy(&lower, chords + j + 1, sizeof lower);
        const F wider = upper > lower ? upper : lower, narrower = upper > lower ? lower : upper;
        const F outer = (top <= 0) & (top + 1 >= 0) ? F{} + d.rx : wider;
        I from, to, solidFrom, solidTo, unused;
        wholeColumns(d.cx - outer, low, high, from, unused);
        wholeColumns(d.cx + outer, low, high, unused, to);
        wholeColumns(d.cx - narrower, low, high, unused, solidFrom);
        wholeColumns(d.cx + narrower, low, high, solidTo, unused);
        const I left = I{} + box.left, right = I{} + box.right;
        from = from > left ? from : left;
        to = to < right ? to : right;
        // Rows the circle misses (or misses within the box) have nothing; rows it covers no
        // pixel of wholly only edges.
        to = (outer > 0) & (to > from) ? to : from;
        solidFrom = solidFrom > from ? solidFrom : from;
        solidFrom = solidFrom < to ? solidFrom : to;
        solidTo = solidTo > from ? solidTo : from;
        solidTo = solidTo < to ? solidTo : to;
        const I none = (narrower > 0) & (solidFrom < solidTo);
        solidFrom = none ? solidFrom : to;
        solidTo = none ? solidTo : to;
        std::memcpy(columns + j, &from, sizeof from);
        std::memcpy(columns + rows + j, &solidFrom, sizeof solidFrom);
        std::memcpy(columns + 2 * rows + j, &solidTo, sizeof solidTo);
        std::memcpy(columns + 3 * rows + j, &to, sizeof to);
    }
}

// A circle of more than a couple of pixels' radius, its edge pixels covered by the straight edge
// across the direction to its centre (StraightEdge.h): row by row, the pixels wholly inside (between the chords at the
// row's edges, the narrower one) at the circle's alpha, the rest up to the wider chord as edge pixels. The edge pixels'
// offsets from the centre go first into edges, run after run, so their weights come a full vector at a time; then each
// row takes its weights a vector at a time. chords and columns hold room for the box's height and a vector more;
// gathered holds the values of the batch's area row by row, and a vector's room past its end.
template <class F>
[[gnu::always_inline]] inline void circleBody(const Disc& disc, const PixelBox& circleBox, float alpha, bool over,
                                              float* chords, int* columns, int rows, std::vector<float>& edges,
                                              float* gathered, const PixelBox& batchArea)
{
    constexpr int lanes = kLanes<F>;
    // Copies, which the stores below cannot change, so they stay in registers.
    const Disc d = disc;
    const PixelBox box = circleBox, area = batchArea;
    const float r = d.rx, squared = r * r;
    F lane;
    for (int i = 0; i < lanes; ++i)
        lane[i] = static_cast<float>(i);
    for (int k = 0; k <= box.height(); k += lanes)
    {
        const F dy = (lane + static_cast<float>(box.top + k)) - d.cy;
        F chord = squared - dy * dy;
        chord = chord > 0 ? chord : F{};
        squareRoot(chord);
        std::memcpy(chords + k, &chord, sizeof chord);
    }
    rowColumns<F>(d, box, chords, columns, rows);
    const int* from = columns;
    const int* solidFrom = columns + rows;
    const int* solidTo = columns + 2 * rows;
    const int* to = columns + 3 * rows;
    int count = 0;
    for (int j = 0; j < box.height(); ++j)
        count += solidFrom[j] - from[j] + to[j] - solidTo[j];
    // Offsets across, down and the weights, each from a vector in (room for a run's weights
    // read from a vector before it) to a vector past the last (a run's last vector).
    const int length = lanes + (count + lanes - 1) / lanes * lanes + lanes;
    edges.resize(3 * static_cast<std::size_t>(length));
    float* across = edges.data() + lanes;
    float* down = across + length;
    float* weights = down + length;
    // The offsets' magnitudes: their sign bits cleared.
    const IntsOf<F> magnitude = IntsOf<F>{} + 0x7FFFFFFF;
    const auto queue = [&](int first, int last, float dy, int& at) {
        const F rowOffset = F{} + dy;
        for (int x = first; x < last; x += lanes)
        {
            const F offset = lane + (static_cast<float>(x) + (0.5f - d.cx));
            const F dx = reinterpret_cast<F>(reinterpret_cast<IntsOf<F>>(offset) & magnitude);
            std::memcpy(across + at + (x - first), &dx, sizeof dx);
            std::memcpy(down + at + (x - first), &rowOffset, sizeof rowOffset);
        }
        at += last - first;
    };
    int at = 0;
    for (int j = 0; j < box.height(); ++j)
    {
        const float dy = std::abs(static_cast<float>(box.top + j) + (0.5f - d.cy));
        queue(from[j], solidFrom[j], dy, at);
        queue(solidTo[j], to[j], dy, at);
    }
    const float radius = r - 1 / (24 * r);
    for (int k = 0; k < count; k += lanes)
    {
        F dx, dy, share;
        std::memcpy(&dx, across + k, sizeof dx);
        std::memcpy(&dy, down + k, sizeof dy);
        straightEdgeCoverage(dx, dy, radius, share);
        share = share > 0 ? share : F{};
        share = share < 1 ? alpha * share : F{} + alpha;
        std::memcpy(weights + k, &share, sizeof share);
    }
    const F weight = F{} + alpha;
    at = 0;
    for (int j = 0; j < box.height(); ++j)
    {
        // A vector at x takes the left run's weights from weights[leftBase + x], the right run's
        // from weights[rightBase + x], each limited to its run's vector.
        const int leftBase = at - from[j], rightBase = at + solidFrom[j] - from[j] - solidTo[j];
        at += solidFrom[j] - from[j] + to[j] - solidTo[j];
        float* row = gathered + static_cast<std::ptrdiff_t>(box.top + j - area.top) * area.width();
        const F solidFromLanes = F{} + static_cast<float>(solidFrom[j]),
                solidToLanes = F{} + static_cast<float>(solidTo[j]), toLanes = F{} + static_cast<float>(to[j]);
        for (int x = from[j]; x < to[j]; x += lanes)
        {
            F v, w = weight;
            float* t = row + (x - area.left);
            std::memcpy(&v, t, sizeof v);
            if (x < solidFrom[j] || x + lanes > solidTo[j])
            {
                // Lanes of the left run from its weights, of the right run from its.
                F fromLeft, fromRight;
                std::memcpy(&fromLeft, weights + (leftBase + std::min(x, solidFrom[j])), sizeof fromLeft);
                std::memcpy(&fromRight, weights + (rightBase + std::max(x, solidTo[j] - lanes)), sizeof fromRight);
                const F column = lane + static_cast<float>(x);
                w = column < solidToLanes ? weight : fromRight;
                w = column < solidFromLanes ? fromLeft : w;
                w = column < toLanes ? w : F{};
            }
            take(v, w, over);
            std::memcpy(t, &v, sizeof v);
        }
    }
}

void circlePlain(const Disc& d, const PixelBox& box, float alpha, bool over, float* chords, int* columns, int rows,
                 std::vector<float>& edges, float* gathered, const PixelBox& area)
{
    circleBody<Float4>(d, box, alpha, over, chords, columns, rows, edges, gathered, area);
}

// Flattened, so the square roots come inline under the target.
[[gnu::target("avx2"), gnu::flatten]] void circleAvx2(const Disc& d, const PixelBox& box, float alpha, bool over,
                                                      float* chords, int* columns, int rows, std::vector<float>& edges,
                                                      float* gathered, const PixelBox& area)
{
    circleBody<Float8>(d, box, alpha, over, chords, columns, rows, edges, gathered, area);
}

void spanPlain(float* t, int count, float w, bool over)
{
    spanBody<Float4>(t, count, w, over);
}

[[gnu::target("avx2")]] void spanAvx2(float* t, int count, float w, bool over)
{
    spanBody<Float8>(t, count, w, over);
}

// A group of pixels under gathered values t: Cairo's solid source of the colour at the alpha
// they give (each channel as 16 bits, c / 255 x alpha x 65535 rounded, of which pixman keeps the
// top 8; wide[i] holds c x 257), then over or added with pixman's rounding.
template <class F, class I, class U>
[[gnu::always_inline]] inline void resolveGroup(const F& t, U& pixels, const float* wide, bool over)
{
    const I byteMax = I{} + 255;
    // Added alphas beyond 256 saturate every channel as 256 does.
    F alpha = over ? 1.0f - t : t;
    alpha = alpha < 256.0f ? alpha : F{} + 256.0f;
    I source[4];
    for (int i = 0; i < 4; ++i)
    {
        const I c = __builtin_convertvector(wide[i] * alpha + 0.5f, I) >> 8;
        source[i] = c < byteMax ? c : byteMax;
    }
    const I keep = over ? byteMax - source[3] : byteMax;
    U out{};
    for (int i = 0; i < 4; ++i)
    {
        const I d = reinterpret_cast<I>((pixels >> (8 * i)) & 0xFFu);
        const I m = d * keep + 128;
        const I sum = source[i] + ((m + (m >> 8)) >> 8);
        out |= reinterpret_cast<U>(sum < byteMax ? sum : byteMax) << (8 * i);
    }
    pixels = out;
}

template <class F, class I, class U>
[[gnu::always_inline]] inline void resolveBody(const float* t, std::uint32_t* pixels, int count, const float* wide,
                                               bool over)
{
    constexpr int lanes = sizeof(F) / sizeof(float);
    const F untouched = F{} + (over ? 1.0f : 0.0f);
    int x = 0;
    for (; x + lanes <= count; x += lanes)
    {
        F group;
        std::memcpy(&group, t + x, sizeof group);
        // No disc reached these pixels.
        if (std::memcmp(&group, &untouched, sizeof group) == 0)
            continue;
        U p;
        std::memcpy(&p, pixels + x, sizeof p);
        resolveGroup<F, I, U>(group, p, wide, over);
        std::memcpy(pixels + x, &p, sizeof p);
    }
    if (x == count)
        return;
    // The last few through a whole group, its spare lanes untouched values.
    F group = untouched;
    U p{};
    const auto rest = static_cast<std::size_t>(count - x);
    std::memcpy(&group, t + x, rest * sizeof(float));
    std::memcpy(&p, pixels + x, rest * sizeof(std::uint32_t));
    resolveGroup<F, I, U>(group, p, wide, over);
    std::memcpy(pixels + x, &p, rest * sizeof(std::uint32_t));
}

void resolvePlain(const float* t, std::uint32_t* pixels, int count, const float* wide, bool over)
{
    resolveBody<Float4, Int4, Unsigned4>(t, pixels, count, wide, over);
}

[[gnu::target("avx2")]] void resolveAvx2(const float* t, std::uint32_t* pixels, int count, const float* wide, bool over)
{
    resolveBody<Float8, Int8, Unsigned8>(t, pixels, count, wide, over);
}

} // namespace

void DiscBatch::clear(const PixelBox& clip)
{
    clip_ = clip;
    box_ = {clip.right, clip.bottom, clip.left, clip.top};
    queued_.clear();
}

void DiscBatch::add(const Disc& d, float alpha)
{
    if (!(d.rx > 0 && d.ry > 0 && alpha > 0) || !std::isfinite(d.cx) || !std::isfinite(d.cy))
        return;
    const PixelBox box = PixelBox{wholeBelow(d.cx - static_cast<double>(d.rx), clip_.left, clip_.right),
                                  wholeBelow(d.cy - static_cast<double>(d.ry), clip_.top, clip_.bottom),
                                  wholeAbove(d.cx + static_cast<double>(d.rx), clip_.left, clip_.right),
                                  wholeAbove(d.cy + static_cast<double>(d.ry), clip_.top, clip_.bottom)}
                             .intersect(clip_);
    if (box.isEmpty())
        return;
    box_ = {std::min(box_.left, box.left), std::min(box_.top, box.top), std::max(box_.right, box.right),
            std::max(box_.bottom, box.bottom)};
    queued_.push_back({d, box, std::min(alpha, 1.0f)});
}

void DiscBatch::blend(Color colour, PixelOp op, const std::function<std::uint32_t*(int)>& row)
{
    if (queued_.empty())
        return;
    const bool over = op == PixelOp::Over;
    const std::ptrdiff_t width = box_.width();
    // A vector's room past the end for the rows' last vectors.
    gathered_.resize(static_cast<std::size_t>(width * box_.height()) + kLanes<Float8>);
    const auto at = [&](int x, int y) { return gathered_.data() + (y - box_.top) * width + (x - box_.left); };
    // Each channel as 16 bits: the byte times 257 is its value at alpha 1.
    const float wide[4] = {257.0f * static_cast<float>(ColorGetB(colour)),
                           257.0f * static_cast<float>(ColorGetG(colour)),
                           257.0f * static_cast<float>(ColorGetR(colour)), 65535.0f};
    // Each row's values cover the columns its discs so far reach (cleared as they grow, so that
    // sparse discs over a wide area clear and write only about them); rows above written are in
    // the pixels.
    reached_.assign(static_cast<std::size_t>(box_.height()), Columns{box_.right, box_.right});
    int written = box_.top;
    const auto writeAbove = [&](int y) {
        for (; written < y; ++written)
        {
            const Columns& c = reached_[static_cast<std::size_t>(written - box_.top)];
            if (c.from < c.to)
                vplat::detail::dispatched<resolveAvx2, resolvePlain>(at(c.from, written), row(written) + c.from,
                                                                     c.to - c.from, wide, over);
        }
    };
    const float untouched = over ? 1.0f : 0.0f;
    const auto reach = [&](const PixelBox& b) {
        for (int y = b.top; y < b.bottom; ++y)
        {
            Columns& c = reached_[static_cast<std::size_t>(y - box_.top)];
            if (b.left >= c.from && b.right <= c.to)
                continue;
            if (c.from >= c.to)
            {
                std::fill(at(b.left, y), at(b.right, y), untouched);
                c = {b.left, b.right};
                continue;
            }
            if (b.left < c.from)
            {
                std::fill(at(b.left, y), at(c.from, y), untouched);
                c.from = b.left;
            }
            if (b.right > c.to)
            {
                std::fill(at(c.to, y), at(b.right, y), untouched);
                c.to = b.right;
            }
        }
    };
    std::sort(queued_.begin(), queued_.end(), [](const Queued& a, const Queued& b) { return a.box.top < b.box.top; });
    const bool avx2 = vplat::detail::hasAvx2();
    const auto circle = avx2 ? circleAvx2 : circlePlain;
    const auto span = avx2 ? spanAvx2 : spanPlain;
    for (const Queued& q : queued_)
    {
        writeAbove(q.box.top);
        reach(q.box);
        const float a = q.alpha;
        // Smaller circles and ellipses take the exact areas: their edges bend too much within a
        // pixel for a straight one to stand for them.
        if (q.disc.rx == q.disc.ry && q.disc.rx > kDistanceFrom)
        {
            const auto rows = static_cast<std::size_t>(q.box.height() + kLanes<Float8>) + 1;
            chords_.resize(rows);
            columns_.resize(4 * rows);
            circle(q.disc, q.box, a, over, chords_.data(), columns_.data(), static_cast<int>(rows), edges_,
                   gathered_.data(), box_);
            continue;
        }
        coverage_.forEachRun(
            q.disc, q.box,
            [&](int x, int y, const float* covered, int count) {
                float* t = at(x, y);
                for (int i = 0; i < count; ++i)
                    take(t[i], a * std::clamp(covered[i], 0.0f, 1.0f), over);
            },
            [&](int y, int from, int to) { span(at(from, y), to - from, a, over); });
    }
    writeAbove(box_.bottom);
}
} // namespace gfx::detail
