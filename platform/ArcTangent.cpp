// atan2 without a branch: the smaller magnitude over the larger gives t in [0, 1], reduced to
// |u| <= tan(pi/8) around 0 or pi/4, Cephes' minimax polynomial for atanf in u (relative error
// below 2e-7 there), then the octant restored from which magnitude was larger and the signs.
// Both zero lie on the axis (0 / 0 would be NaN) and both infinite on the diagonal (inf / inf
// too). The register path does the scalar path's operations in the same order, so both give the
// same bits.
#include "platform/ArcTangent.h"

#include <emmintrin.h>

#include <cmath>

namespace vplat::detail
{
namespace
{
constexpr float quarterPi = 0.78539816f, halfPi = 1.5707964f, pi = 3.1415927f;
constexpr float tanEighthPi = 0.41421357f;
constexpr float c0 = 8.05374449538e-2f, c1 = 1.38776856032e-1f, c2 = 1.99777106478e-1f, c3 = 3.33329491539e-1f;

float arcTangent(float y, float x)
{
    const float ax = std::fabs(x), ay = std::fabs(y);
    const bool steep = ay > ax;
    const float larger = steep ? ay : ax, smaller = steep ? ax : ay;
    const float quotient = smaller / (larger == 0.0f ? 1.0f : larger);
    const float t = smaller == larger && larger != 0.0f ? 1.0f : quotient;
    const bool upper = t > tanEighthPi;
    const float u = upper ? (t - 1.0f) / (t + 1.0f) : t;
    const float z = u * u;
    const float p = (((c0 * z - c1) * z + c2) * z - c3) * z * u + u;
    float angle = (upper ? quarterPi : 0.0f) + p;
    angle = steep ? halfPi - angle : angle;
    angle = std::signbit(x) ? pi - angle : angle;
    return std::copysign(angle, y);
}

__m128 select(__m128 mask, __m128 a, __m128 b)
{
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

__m128 arcTangent(__m128 y, __m128 x)
{
    const __m128 sign = _mm_set1_ps(-0.0f), one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    const __m128 ax = _mm_andnot_ps(sign, x), ay = _mm_andnot_ps(sign, y);
    const __m128 steep = _mm_cmpgt_ps(ay, ax);
    const __m128 larger = select(steep, ay, ax), smaller = select(steep, ax, ay);
    const __m128 quotient = _mm_div_ps(smaller, select(_mm_cmpeq_ps(larger, zero), one, larger));
    const __m128 t = select(_mm_and_ps(_mm_cmpeq_ps(smaller, larger), _mm_cmpneq_ps(larger, zero)), one, quotient);
    const __m128 upper = _mm_cmpgt_ps(t, _mm_set1_ps(tanEighthPi));
    const __m128 u = select(upper, _mm_div_ps(_mm_sub_ps(t, one), _mm_add_ps(t, one)), t);
    const __m128 z = _mm_mul_ps(u, u);
    __m128 p = _mm_sub_ps(_mm_mul_ps(_mm_set1_ps(c0), z), _mm_set1_ps(c1));
    p = _mm_add_ps(_mm_mul_ps(p, z), _mm_set1_ps(c2));
    p = _mm_sub_ps(_mm_mul_ps(p, z), _mm_set1_ps(c3));
    p = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(p, z), u), u);
    __m128 angle = _mm_add_ps(_mm_and_ps(upper, _mm_set1_ps(quarterPi)), p);
    angle = select(steep, _mm_sub_ps(_mm_set1_ps(halfPi), angle), angle);
    const __m128 negativeX = _mm_castsi128_ps(_mm_srai_epi32(_mm_castps_si128(x), 31));
    angle = select(negativeX, _mm_sub_ps(_mm_set1_ps(pi), angle), angle);
    return _mm_or_ps(_mm_andnot_ps(sign, angle), _mm_and_ps(sign, y));
}
} // namespace

void arcTangents(float* z, const float* y, const float* x, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps(z + i, arcTangent(_mm_loadu_ps(y + i), _mm_loadu_ps(x + i)));
    for (; i < n; ++i)
        z[i] = arcTangent(y[i], x[i]);
}
} // namespace vplat::detail
