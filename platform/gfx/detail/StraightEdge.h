#pragma once

#include <immintrin.h>

#include "platform/gfx/detail/VectorLanes.h"

namespace gfx::detail
{
[[gnu::always_inline]] inline void squareRoot(Float4& v)
{
    v = _mm_sqrt_ps(v);
}

// Not forced inline: a template without the target cannot take it in (callers under the target
// flatten it in).
[[gnu::target("avx2")]] inline void squareRoot(Float8& v)
{
    v = _mm256_sqrt_ps(v);
}

// The processor's estimates of 1 / sqrt(v) and 1 / v (to about 12 bits); one Newton step each
// below takes them to about 22 bits, within a millionth of a pixel for the distances here,
// without the divider's long latency.
[[gnu::always_inline]] inline void reciprocalRootEstimate(const Float4& v, Float4& estimate)
{
    estimate = _mm_rsqrt_ps(v);
}

[[gnu::always_inline]] inline void reciprocalEstimate(const Float4& v, Float4& estimate)
{
    estimate = _mm_rcp_ps(v);
}

// Not forced inline: a template without the target cannot take them in (callers under the
// target flatten them in).
[[gnu::target("avx2")]] inline void reciprocalRootEstimate(const Float8& v, Float8& estimate)
{
    estimate = _mm256_rsqrt_ps(v);
}

[[gnu::target("avx2")]] inline void reciprocalEstimate(const Float8& v, Float8& estimate)
{
    estimate = _mm256_rcp_ps(v);
}

// The share of a pixel on the inner side of a straight edge at the distance u from its centre
// (negative outside), the edge's normal n taken as (a, b) = (max, min) of |n.x| and |n.y|: the
// pixel's width across the normal is 1 / a within (a - b) / 2 of its centre and falls linearly
// to nothing at (a + b) / 2, so its share is 0.5 + u / a near the centre and 1 less a corner's
// triangle of ((a + b) / 2 - |u|)^2 / (2 a b) beyond (mirrored for u < 0). With the normal's
// components unscaled, A = d a and B = d b for the distance d of the pixel's centre from the
// circle's.
// For pixels whose centres lie dx and dy (both positive) from a circle's centre, the circle's
// edge taken as the straight one across the direction to its centre; radius is the circle's
// less 1 / (24 r): shares spread over a width of variance 1 / 12 across a curve of radius r add
// pi / 12 to the circle's area whatever r, which that takes back.
template <class F>
[[gnu::always_inline]] inline void straightEdgeCoverage(const F& dx, const F& dy, float radius, F& share)
{
    // Along a row or column the corner triangles vanish; B no smaller than this keeps 1 / (A B)
    // finite where they are not used.
    constexpr float kLeast = 1e-6f;
    const F big = dx > dy ? dx : dy;
    F small = dx > dy ? dy : dx;
    small = small > kLeast ? small : F{} + kLeast;
    const F d2 = big * big + small * small, area = big * small;
    F toUnit, k;
    reciprocalRootEstimate(d2, toUnit);
    reciprocalEstimate(area, k);
    toUnit = toUnit * (1.5f - (0.5f * d2) * (toUnit * toUnit));
    k = k * (2.0f - area * k);
    const F distance = d2 * toUnit;
    const F a = big * toUnit, b = small * toUnit;
    const F u = radius - distance, m = u < 0 ? -u : u;
    const F middle = 0.5f + m * (distance * (small * k));
    const F t = 0.5f * (a + b) - m;
    const F corner = 1.0f - (t * t) * (0.5f * (d2 * k));
    const F inner = 0.5f * (a - b);
    const F g = m <= inner ? middle : (t > 0 ? corner : F{} + 1.0f);
    share = u >= 0 ? g : 1.0f - g;
}
} // namespace gfx::detail
