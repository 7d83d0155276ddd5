/*
 * Converts between the half-length complex transform of a real signal and its packed spectrum in
 * one pass over the bins. The exported overloads lead to step, which fetches the twiddles and
 * dispatches to stepBody, either as built for AVX2 or for the baseline. stepBody runs the loop
 * over paired bins, then writes bins 0 and h/2, which that loop leaves out.
 */
#include "platform/RealSpectrum.h"

#include "platform/Avx2Dispatch.h"

#include <type_traits>

namespace vplat::detail
{
namespace
{
// Bins k and h - k for 1 <= k < h/2. Unit strides come as constants, so that loop is vectorised.
template <class T, class InStride, class OutStride>
[[gnu::always_inline]] inline void pairedBins(const T* __restrict inRe, const T* __restrict inIm, InStride is,
                                              T* __restrict outRe, T* __restrict outIm, OutStride os,
                                              const T* __restrict twRe, const T* __restrict twIm, T sign, vDSP_Stride h)
{
    // With h 8 this pairs 1, 2, 3 with 7, 6, 5 and leaves 0 and 4 to stepBody; with h 1 or 2 it
    // does nothing.
    for (vDSP_Stride k = 1; k < h / 2; ++k)
    {
        const vDSP_Stride j = h - k;
        const T aRe = inRe[k * is], aIm = inIm[k * is];
        const T bRe = inRe[j * is], bIm = inIm[j * is];
        const T eRe = aRe + bRe, eIm = aIm - bIm;
        const T dRe = aRe - bRe, dIm = aIm + bIm;
        // Multiplying c + is by -i gives s - ic, so swapping the parts replaces a complex product;
        // a sign of -1 conjugates the factor.
        const T rRe = twIm[k], rIm = -sign * twRe[k]; // -i w^k
        const T pRe = rRe * dRe - rIm * dIm, pIm = rRe * dIm + rIm * dRe;
        outRe[k * os] = eRe + pRe;
        outIm[k * os] = eIm + pIm;
        outRe[j * os] = eRe - pRe;
        // The imaginary part of conj(E - P), hence the reversed subtraction.
        outIm[j * os] = pIm - eIm;
    }
}

template <class T>
[[gnu::always_inline]] inline void stepBody(const T* twRe, const T* twIm, SplitView<const T> in, SplitView<T> out,
                                            vDSP_Length h, bool forward)
{
    const T sign = forward ? T(1) : T(-1);
    const vDSP_Stride pairs = static_cast<vDSP_Stride>(h);
    if (in.stride == 1 && out.stride == 1)
    {
        const std::integral_constant<vDSP_Stride, 1> one;
        pairedBins(in.re, in.im, one, out.re, out.im, one, twRe, twIm, sign, pairs);
    }
    else
        pairedBins(in.re, in.im, in.stride, out.re, out.im, out.stride, twRe, twIm, sign, pairs);

    // Forward, (3, 1) becomes (8, 4); inverse, (8, 4) becomes (12, 4), so each direction doubles.
    const T zeroRe = in.re[0], zeroIm = in.im[0];
    const T scale = forward ? T(2) : T(1);
    out.re[0] = scale * (zeroRe + zeroIm);
    out.im[0] = scale * (zeroRe - zeroIm);
    // With h 1, q would be 0 and overwrite pair 0. Larger h must be even, or no bin pairs with
    // itself.
    if (h >= 2)
    {
        const vDSP_Stride q = pairs / 2;
        out.re[q * out.stride] = 2 * in.re[q * in.stride];
        out.im[q * out.stride] = -2 * in.im[q * in.stride];
    }
}

template <class T>
[[gnu::target("avx2")]] void stepAvx2(const T* twRe, const T* twIm, SplitView<const T> in, SplitView<T> out,
                                      vDSP_Length h, bool forward)
{
    stepBody(twRe, twIm, in, out, h, forward);
}

template <class T>
void step(const Twiddles<T>& twiddles, SplitView<const T> in, SplitView<T> out, vDSP_Length h, bool forward)
{
    // Bin k turns by k steps of the full real length, so the tables are those for 2h points, not
    // h.
    dispatched<stepAvx2<T>, stepBody<T>>(twiddles.re(2 * h), twiddles.im(2 * h), in, out, h, forward);
}
} // namespace

void realSpectrumStep(const Twiddles<float>& twiddles, SplitView<const float> in, SplitView<float> out, vDSP_Length h,
                      bool forward)
{
    step(twiddles, in, out, h, forward);
}

void realSpectrumStep(const Twiddles<double>& twiddles, SplitView<const double> in, SplitView<double> out,
                      vDSP_Length h, bool forward)
{
    step(twiddles, in, out, h, forward);
}
} // namespace vplat::detail
