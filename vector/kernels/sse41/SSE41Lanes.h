#pragma once

// Movements across the lanes of one register: the horizontal sum in its fixed order, the
// reversal of the lanes, and the product of interleaved complex values.

#include "vector/kernels/sse41/SSE41Loop.h"

namespace krn_sse41
{
// The lanes of a register combined pairwise: (L0 + L1) + (L2 + L3), or L0 + L1.
inline float pairwiseSum(__m128 v)
{
    const __m128 pairs = _mm_hadd_ps(v, v);
    return _mm_cvtss_f32(_mm_hadd_ps(pairs, pairs));
}
inline double pairwiseSum(__m128d v) { return _mm_cvtsd_f64(_mm_hadd_pd(v, v)); }

inline __m128 reversed(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3)); }
inline __m128d reversed(__m128d v) { return _mm_shuffle_pd(v, v, 1); }

// Products of the (re, im) pairs of two registers of interleaved complex values:
// (ar·br − ai·bi, ar·bi + ai·br), with the same roundings as the scalar formula.
inline __m128 complexProduct(__m128 a, __m128 b)
{
    const __m128 byRe = _mm_mul_ps(a, _mm_moveldup_ps(b));
    const __m128 byIm = _mm_mul_ps(_mm_shuffle_ps(a, a, _MM_SHUFFLE(2, 3, 0, 1)), _mm_movehdup_ps(b));
    return _mm_addsub_ps(byRe, byIm);
}

inline __m128d complexProduct(__m128d a, __m128d b)
{
    const __m128d byRe = _mm_mul_pd(a, _mm_movedup_pd(b));
    const __m128d byIm = _mm_mul_pd(_mm_shuffle_pd(a, a, 1), _mm_unpackhi_pd(b, b));
    return _mm_addsub_pd(byRe, byIm);
}
} // namespace krn_sse41
