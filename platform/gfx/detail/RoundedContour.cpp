#include "platform/gfx/detail/RoundedContour.h"

#include <cmath>
#include <cstdint>

#include <emmintrin.h>

namespace gfx::detail
{
namespace
{
// The most chords a rounding takes (one that is not finite takes as many).
constexpr int kMostSteps = 1000;

struct Lanes
{
    __m128 x, y;
};

// Four points from p on, x and y apart.
Lanes load(const Point* p)
{
    const __m128 low = _mm_loadu_ps(&p->x), high = _mm_loadu_ps(&p[2].x);
    return {_mm_shuffle_ps(low, high, 0x88), _mm_shuffle_ps(low, high, 0xDD)};
}

// Four corners as the flattening needs them, in pixels: the rounding from in through the
// polynomial in + t (pull + t bend) to out, in steps chords of the parameter h each.
struct Corners
{
    alignas(16) float inX[4], inY[4], pullX[4], pullY[4], bendX[4], bendY[4], outX[4], outY[4], h[4];
    alignas(16) std::int32_t steps[4];
};

// Four corners, the rounding's ends toward the vertex before and after the radius from it (at
// most half way along each side), as CornerEffect::corner; the chords as the general
// flattening of a quadratic counts them: a step of h strays at most h^2 |bend| / 4 from it.
void setUp(Corners& c, const Point* ring, float radius, const PointPlacement& m, float tolerance)
{
    const Lanes prev = load(ring), at = load(ring + 1), next = load(ring + 2);
    const __m128 half = _mm_set1_ps(0.5f), r = _mm_set1_ps(radius);
    const auto toward = [&](const Lanes& to) {
        const __m128 dx = _mm_sub_ps(to.x, at.x), dy = _mm_sub_ps(to.y, at.y);
        const __m128 length = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)));
        const __m128 step = _mm_div_ps(_mm_min_ps(r, _mm_mul_ps(length, half)), length);
        return Lanes{_mm_add_ps(at.x, _mm_mul_ps(dx, step)), _mm_add_ps(at.y, _mm_mul_ps(dy, step))};
    };
    const auto place = [&](const Lanes& p) {
        return Lanes{_mm_add_ps(_mm_mul_ps(_mm_set1_ps(m.scaleX), p.x), _mm_set1_ps(m.offsetX)),
                     _mm_add_ps(_mm_mul_ps(_mm_set1_ps(m.scaleY), p.y), _mm_set1_ps(m.offsetY))};
    };
    const Lanes in = place(toward(prev)), corner = place(at), out = place(toward(next));
    const __m128 two = _mm_set1_ps(2);
    const __m128 bendX = _mm_sub_ps(_mm_add_ps(in.x, out.x), _mm_mul_ps(two, corner.x));
    const __m128 bendY = _mm_sub_ps(_mm_add_ps(in.y, out.y), _mm_mul_ps(two, corner.y));
    const __m128 bend = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(bendX, bendX), _mm_mul_ps(bendY, bendY)));
    const __m128 exact = _mm_sqrt_ps(_mm_div_ps(_mm_mul_ps(two, bend), _mm_set1_ps(8 * tolerance)));
    // Up: truncated, plus one where that fell short; too many, or none finite (min gives its
    // second operand for a NaN), take the most.
    const __m128 bounded = _mm_min_ps(exact, _mm_set1_ps(static_cast<float>(kMostSteps)));
    __m128i steps = _mm_cvttps_epi32(bounded);
    steps = _mm_sub_epi32(steps, _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(steps), bounded)));
    const __m128i one = _mm_set1_epi32(1);
    steps = _mm_add_epi32(steps, _mm_and_si128(one, _mm_cmplt_epi32(steps, one)));
    _mm_store_ps(c.inX, in.x);
    _mm_store_ps(c.inY, in.y);
    _mm_store_ps(c.pullX, _mm_mul_ps(two, _mm_sub_ps(corner.x, in.x)));
    _mm_store_ps(c.pullY, _mm_mul_ps(two, _mm_sub_ps(corner.y, in.y)));
    _mm_store_ps(c.bendX, bendX);
    _mm_store_ps(c.bendY, bendY);
    _mm_store_ps(c.outX, out.x);
    _mm_store_ps(c.outY, out.y);
    _mm_store_ps(c.h, _mm_div_ps(_mm_set1_ps(1), _mm_cvtepi32_ps(steps)));
    _mm_store_si128(reinterpret_cast<__m128i*>(c.steps), steps);
}
} // namespace

void appendRoundedCorners(std::span<const Point> ring, std::size_t corners, float radius,
                          const PointPlacement& placement, float tolerance, float negligible,
                          std::vector<Point>& points)
{
    Corners c;
    for (std::size_t k = 0; k < corners; k += 4)
    {
        setUp(c, ring.data() + k, radius, placement, tolerance);
        for (std::size_t lane = 0; lane < 4 && k + lane < corners; ++lane)
        {
            const Point in{c.inX[lane], c.inY[lane]};
            if (points.empty() || std::abs(in.x - points.back().x) > negligible ||
                std::abs(in.y - points.back().y) > negligible)
                points.push_back(in);
            const float h = c.h[lane];
            for (int i = 1; i < c.steps[lane]; ++i)
            {
                const float t = static_cast<float>(i) * h;
                points.push_back(
                    {in.x + t * (c.pullX[lane] + t * c.bendX[lane]), in.y + t * (c.pullY[lane] + t * c.bendY[lane])});
            }
            points.push_back({c.outX[lane], c.outY[lane]});
        }
    }
}
} // namespace gfx::detail
