#pragma once

// Comparisons, selections and roundings of the SSE4.1 kernels, each under one name for a
// register and for a single element. The element forms run the very same instructions on one
// lane, so the scalar tail follows the vector part bit for bit, NaNs, signed zeros and the
// thread's denormals-are-zero mode included.

#include "vector/kernels/sse41/SSE41Loop.h"

namespace krn_sse41
{
// The SSE maximum and minimum: p when p > q (p < q), otherwise q. So an equal pair (+0 and -0)
// and a NaN in either operand give the second operand, unlike std::max and std::fmax.
inline __m128 sseMax(__m128 p, __m128 q) { return _mm_max_ps(p, q); }
inline __m128d sseMax(__m128d p, __m128d q) { return _mm_max_pd(p, q); }
inline float sseMax(float p, float q) { return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(p), _mm_set_ss(q))); }
inline double sseMax(double p, double q) { return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(p), _mm_set_sd(q))); }

inline __m128 sseMin(__m128 p, __m128 q) { return _mm_min_ps(p, q); }
inline __m128d sseMin(__m128d p, __m128d q) { return _mm_min_pd(p, q); }
inline float sseMin(float p, float q) { return _mm_cvtss_f32(_mm_min_ss(_mm_set_ss(p), _mm_set_ss(q))); }
inline double sseMin(double p, double q) { return _mm_cvtsd_f64(_mm_min_sd(_mm_set_sd(p), _mm_set_sd(q))); }

// ifTrue where p <= q (an ordered comparison: false when either is NaN), ifFalse elsewhere;
// the chosen value's bits pass unchanged.
inline __m128 selectLessEqual(__m128 p, __m128 q, __m128 ifTrue, __m128 ifFalse)
{
    return _mm_blendv_ps(ifFalse, ifTrue, _mm_cmple_ps(p, q));
}
inline __m128d selectLessEqual(__m128d p, __m128d q, __m128d ifTrue, __m128d ifFalse)
{
    return _mm_blendv_pd(ifFalse, ifTrue, _mm_cmple_pd(p, q));
}
inline float selectLessEqual(float p, float q, float ifTrue, float ifFalse)
{
    return _mm_cvtss_f32(selectLessEqual(_mm_set_ss(p), _mm_set_ss(q), _mm_set_ss(ifTrue), _mm_set_ss(ifFalse)));
}
inline double selectLessEqual(double p, double q, double ifTrue, double ifFalse)
{
    return _mm_cvtsd_f64(selectLessEqual(_mm_set_sd(p), _mm_set_sd(q), _mm_set_sd(ifTrue), _mm_set_sd(ifFalse)));
}

// Rounding to an integer in the given direction (_MM_FROUND_TO_NEAREST_INT, _TO_NEG_INF,
// _TO_ZERO), whatever the thread's rounding mode; never raises the inexact flag.
template <int Direction>
inline __m128 roundTo(__m128 x)
{
    return _mm_round_ps(x, Direction | _MM_FROUND_NO_EXC);
}
template <int Direction>
inline __m128d roundTo(__m128d x)
{
    return _mm_round_pd(x, Direction | _MM_FROUND_NO_EXC);
}
template <int Direction>
inline float roundTo(float x)
{
    return _mm_cvtss_f32(_mm_round_ss(_mm_setzero_ps(), _mm_set_ss(x), Direction | _MM_FROUND_NO_EXC));
}
template <int Direction>
inline double roundTo(double x)
{
    return _mm_cvtsd_f64(_mm_round_sd(_mm_setzero_pd(), _mm_set_sd(x), Direction | _MM_FROUND_NO_EXC));
}
} // namespace krn_sse41
