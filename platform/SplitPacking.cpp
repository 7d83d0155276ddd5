/*
 * Copies complex values between split arrays and interleaved pairs, or from one split layout to
 * another. For pairs, each exported overload hands dispatched two builds of one body, for AVX2 and
 * for the baseline, so both follow the same logic. Each body first tries the contiguous layout and
 * otherwise walks the strides. Split to split needs no dispatch of its own and relies on the
 * library copy or elementwise.
 */
#include "platform/SplitPacking.h"

#include "platform/Avx2Dispatch.h"
#include "platform/StridedLoops.h"

#include <algorithm>

namespace vplat::detail
{
namespace
{
// Forced inline so that the body is compiled with its caller's instruction set; as a separate
// function it would stay baseline code even when reached from the AVX2 wrapper.
template <class T>
[[gnu::always_inline]] inline void splitToPairsBody(const T* re, const T* im, vDSP_Stride splitStride, T* pairs,
                                                    vDSP_Stride pairStride, vDSP_Length n)
{
    // pairStride counts scalars, so pairs lying back to back have stride 2, not 1. The constant
    // strides in this loop let the compiler use whole registers.
    if (splitStride == 1 && pairStride == 2)
    {
        for (vDSP_Length k = 0; k < n; ++k)
        {
            pairs[2 * k] = re[k];
            pairs[2 * k + 1] = im[k];
        }
        return;
    }
    for (vDSP_Length k = 0; k < n; ++k)
    {
        // Signed before it meets a stride, which may be negative: at pairStride -2, pair 3 lies at
        // -6 and -5, the imaginary part still one above the real.
        const vDSP_Stride i = static_cast<vDSP_Stride>(k);
        pairs[i * pairStride] = re[i * splitStride];
        pairs[i * pairStride + 1] = im[i * splitStride];
    }
}

template <class T>
[[gnu::always_inline]] inline void pairsToSplitBody(const T* pairs, vDSP_Stride pairStride, T* re, T* im,
                                                    vDSP_Stride splitStride, vDSP_Length n, T scale)
{
    if (splitStride == 1 && pairStride == 2)
    {
        for (vDSP_Length k = 0; k < n; ++k)
        {
            // With scale 2, the pair (1, 3) is stored as 2 in re and 6 in im.
            re[k] = pairs[2 * k] * scale;
            im[k] = pairs[2 * k + 1] * scale;
        }
        return;
    }
    for (vDSP_Length k = 0; k < n; ++k)
    {
        const vDSP_Stride i = static_cast<vDSP_Stride>(k);
        re[i * splitStride] = pairs[i * pairStride] * scale;
        im[i * splitStride] = pairs[i * pairStride + 1] * scale;
    }
}

// Reach this only through dispatched: on a processor without AVX2 its instructions would fault.
template <class T>
[[gnu::target("avx2")]] void splitToPairsAvx2(const T* re, const T* im, vDSP_Stride splitStride, T* pairs,
                                              vDSP_Stride pairStride, vDSP_Length n)
{
    splitToPairsBody(re, im, splitStride, pairs, pairStride, n);
}

template <class T>
[[gnu::target("avx2")]] void pairsToSplitAvx2(const T* pairs, vDSP_Stride pairStride, T* re, T* im,
                                              vDSP_Stride splitStride, vDSP_Length n, T scale)
{
    pairsToSplitBody(pairs, pairStride, re, im, splitStride, n, scale);
}

// All real parts are written before an imaginary part is read, so toRe must not be the array im
// points to: exchanging the two halves in place would lose im.
template <class T>
void splitToSplitBody(const T* re, const T* im, vDSP_Stride stride, T* toRe, T* toIm, vDSP_Stride toStride,
                      vDSP_Length n)
{
    if (stride == 1 && toStride == 1)
    {
        std::copy_n(re, n, toRe);
        std::copy_n(im, n, toIm);
        return;
    }
    const auto same = [](T v) { return v; };
    elementwise(Strided<T>{toRe, toStride}, n, same, Strided<const T>{re, stride});
    elementwise(Strided<T>{toIm, toStride}, n, same, Strided<const T>{im, stride});
}
} // namespace

void splitToPairs(const float* re, const float* im, vDSP_Stride splitStride, float* pairs, vDSP_Stride pairStride,
                  vDSP_Length n)
{
    // One argument list serves whichever function runs, so both must keep the same parameters in
    // the same order.
    dispatched<splitToPairsAvx2<float>, splitToPairsBody<float>>(re, im, splitStride, pairs, pairStride, n);
}

void splitToPairs(const double* re, const double* im, vDSP_Stride splitStride, double* pairs, vDSP_Stride pairStride,
                  vDSP_Length n)
{
    dispatched<splitToPairsAvx2<double>, splitToPairsBody<double>>(re, im, splitStride, pairs, pairStride, n);
}

void pairsToSplit(const float* pairs, vDSP_Stride pairStride, float* re, float* im, vDSP_Stride splitStride,
                  vDSP_Length n, float scale)
{
    dispatched<pairsToSplitAvx2<float>, pairsToSplitBody<float>>(pairs, pairStride, re, im, splitStride, n, scale);
}

void pairsToSplit(const double* pairs, vDSP_Stride pairStride, double* re, double* im, vDSP_Stride splitStride,
                  vDSP_Length n, double scale)
{
    dispatched<pairsToSplitAvx2<double>, pairsToSplitBody<double>>(pairs, pairStride, re, im, splitStride, n, scale);
}

void splitToSplit(const float* re, const float* im, vDSP_Stride stride, float* toRe, float* toIm, vDSP_Stride toStride,
                  vDSP_Length n)
{
    splitToSplitBody(re, im, stride, toRe, toIm, toStride, n);
}

void splitToSplit(const double* re, const double* im, vDSP_Stride stride, double* toRe, double* toIm,
                  vDSP_Stride toStride, vDSP_Length n)
{
    splitToSplitBody(re, im, stride, toRe, toIm, toStride, n);
}
} // namespace vplat::detail
