// The two-channel cascade as the kernels with FMA3 step, built with AVX and FMA3 alone: each
// multiply-add rounded once, a2·y rounded on its own before it.
#include "dsp/biquadpair/Builds.h"

#include <immintrin.h>

namespace krn_biquad_pair_fused
{
inline __m128d mul(__m128d a, __m128d b)
{
    return _mm_mul_pd(a, b);
}
inline __m128d mulAdd(__m128d a, __m128d b, __m128d c)
{
    return _mm_fmadd_pd(a, b, c);
} // a·b + c
inline __m128d mulSub(__m128d a, __m128d b, __m128d c)
{
    return _mm_fmsub_pd(a, b, c);
} // a·b - c
inline __m128d negMulAdd(__m128d a, __m128d b, __m128d c)
{
    return _mm_fnmadd_pd(a, b, c);
} // c - a·b

#include "dsp/biquadpair/BiquadPair.inc"
} // namespace krn_biquad_pair_fused

void KRNBiquadPair::builds::fused(const Channel& left, const Channel& right, unsigned int n, unsigned int sections)
{
    krn_biquad_pair_fused::pairCascade(left, right, n, sections);
}

void KRNBiquadPair::builds::fusedSeries(double* const samples[2], const Cascade first[2], double* const firstOut[2],
                                        const Cascade second[2], unsigned int n)
{
    krn_biquad_pair_fused::seriesPass(samples, first, firstOut, second, n);
}
