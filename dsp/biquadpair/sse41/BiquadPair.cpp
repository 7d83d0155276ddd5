// The two-channel cascade as the SSE4.1 and AVX kernels step, built with SSE4.1 alone: every
// product rounded, then every sum.
#include "dsp/biquadpair/Builds.h"

#include <immintrin.h>

namespace krn_biquad_pair_unfused
{
inline __m128d mul(__m128d a, __m128d b)
{
    return _mm_mul_pd(a, b);
}
inline __m128d mulAdd(__m128d a, __m128d b, __m128d c)
{
    return _mm_add_pd(_mm_mul_pd(a, b), c);
} // a·b + c
inline __m128d mulSub(__m128d a, __m128d b, __m128d c)
{
    return _mm_sub_pd(_mm_mul_pd(a, b), c);
} // a·b - c
inline __m128d negMulAdd(__m128d a, __m128d b, __m128d c)
{
    return _mm_sub_pd(c, _mm_mul_pd(a, b));
} // c - a·b

#include "dsp/biquadpair/BiquadPair.inc"
} // namespace krn_biquad_pair_unfused

void KRNBiquadPair::builds::unfused(const Channel& left, const Channel& right, unsigned int n, unsigned int sections)
{
    krn_biquad_pair_unfused::pairCascade(left, right, n, sections);
}

void KRNBiquadPair::builds::unfusedSeries(double* const samples[2], const Cascade first[2], double* const firstOut[2],
                                          const Cascade second[2], unsigned int n)
{
    krn_biquad_pair_unfused::seriesPass(samples, first, firstOut, second, n);
}
