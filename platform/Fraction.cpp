// c = a − trunc(a). Without SSE4.1 in the baseline build, trunc is a compare, two conversions
// and a branch per element; where the processor has AVX2, dense data takes whole registers
// through vroundpd/vroundps. trunc is exact either way, so both give the same bits.
#include "platform/Avx2Dispatch.h"
#include "platform/StridedLoops.h"
#include "platform/VectorRoutines.h"

#include <immintrin.h>

#include <cmath>

namespace vplat
{
namespace
{
using detail::Strided;

constexpr auto fraction = [](auto a) { return a - std::trunc(a); };
constexpr int kTowardZero = _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC;

// The elements that fill whole registers; returns how many were done.
[[gnu::target("avx2")]] vDSP_Length fractionAvx2(const float* a, float* c, vDSP_Length n)
{
    vDSP_Length i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const __m256 x = _mm256_loadu_ps(a + i);
        _mm256_storeu_ps(c + i, _mm256_sub_ps(x, _mm256_round_ps(x, kTowardZero)));
    }
    return i;
}

[[gnu::target("avx2")]] vDSP_Length fractionAvx2(const double* a, double* c, vDSP_Length n)
{
    vDSP_Length i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m256d x = _mm256_loadu_pd(a + i);
        _mm256_storeu_pd(c + i, _mm256_sub_pd(x, _mm256_round_pd(x, kTowardZero)));
    }
    return i;
}

template <class T>
void fractions(const T* a, vDSP_Stride ia, T* c, vDSP_Stride ic, vDSP_Length n)
{
    const vDSP_Length done = ia == 1 && ic == 1 && detail::hasAvx2() ? fractionAvx2(a, c, n) : 0;
    detail::elementwise(Strided{c + done * ic, ic}, n - done, fraction, Strided{a + done * ia, ia});
}
} // namespace

void vDSP_vfrac(const float* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n)
{
    fractions(a, ia, c, ic, n);
}

void vDSP_vfracD(const double* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n)
{
    fractions(a, ia, c, ic, n);
}
} // namespace vplat
