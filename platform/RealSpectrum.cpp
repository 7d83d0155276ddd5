#include "platform/RealSpectrum.h"

#include "platform/Avx2Dispatch.h"

#include <cmath>
#include <numbers>
#include <type_traits>

namespace vplat::detail
{
template <class T>
RealSpectrumRotations<T>::RealSpectrumRotations(vDSP_Length maxPairs) : mRe(maxPairs), mIm(maxPairs)
{
    // The step of h pairs keeps its h/2 - 1 rotations at h/2 + 1 ... h - 1.
    for (vDSP_Length h = 4; h <= maxPairs; h *= 2)
        for (vDSP_Length k = 1; k < h / 2; ++k)
        {
            const double angle = std::numbers::pi * static_cast<double>(k) / static_cast<double>(h);
            mRe[h / 2 + k] = static_cast<T>(-std::sin(angle));
            mIm[h / 2 + k] = static_cast<T>(-std::cos(angle));
        }
}

template class RealSpectrumRotations<float>;
template class RealSpectrumRotations<double>;

namespace
{
template <class T>
struct StepArguments
{
    const T* rotRe;
    const T* rotIm;
    SplitView<const T> in;
    SplitView<T> out;
    vDSP_Length h;
    bool forward;
};

// The strides of the common layouts become constants, so that the compiler vectorises those loops.
template <class T, class InStride, class OutStride>
[[gnu::always_inline]] inline void stepLoop(const T* __restrict inRe, const T* __restrict inIm, InStride is,
                                            T* __restrict outRe, T* __restrict outIm, OutStride os,
                                            const T* __restrict rotRe, const T* __restrict rotIm, T sign,
                                            vDSP_Stride h)
{
    for (vDSP_Stride k = 1; k < h / 2; ++k)
    {
        const vDSP_Stride j = h - k;
        const T aRe = inRe[k * is], aIm = inIm[k * is];
        const T bRe = inRe[j * is], bIm = inIm[j * is];
        const T eRe = aRe + bRe, eIm = aIm - bIm;
        const T dRe = aRe - bRe, dIm = aIm + bIm;
        const T rRe = rotRe[k], rIm = sign * rotIm[k];
        const T pRe = rRe * dRe - rIm * dIm, pIm = rRe * dIm + rIm * dRe;
        outRe[k * os] = eRe + pRe;
        outIm[k * os] = eIm + pIm;
        outRe[j * os] = eRe - pRe;
        outIm[j * os] = pIm - eIm;
    }
}

template <class T, class InStride, class OutStride>
[[gnu::always_inline]] inline void stepLoop(const StepArguments<T>& a, InStride is, OutStride os)
{
    stepLoop(a.in.re, a.in.im, is, a.out.re, a.out.im, os, a.rotRe, a.rotIm, a.forward ? T(1) : T(-1),
             static_cast<vDSP_Stride>(a.h));
}

template <class T>
[[gnu::always_inline]] inline void stepBody(StepArguments<T> a)
{
    using One = std::integral_constant<vDSP_Stride, 1>;
    using Two = std::integral_constant<vDSP_Stride, 2>;
    if (a.in.stride == 1 && a.out.stride == 1)
        stepLoop(a, One{}, One{});
    else if (a.in.stride == 2 && a.out.stride == 1)
        stepLoop(a, Two{}, One{});
    else if (a.in.stride == 1 && a.out.stride == 2)
        stepLoop(a, One{}, Two{});
    else
        stepLoop(a, a.in.stride, a.out.stride);

    const T zeroRe = a.in.re[0], zeroIm = a.in.im[0];
    const T scale = a.forward ? T(2) : T(1);
    a.out.re[0] = scale * (zeroRe + zeroIm);
    a.out.im[0] = scale * (zeroRe - zeroIm);
    if (a.h >= 2)
    {
        const vDSP_Stride q = static_cast<vDSP_Stride>(a.h / 2);
        a.out.re[q * a.out.stride] = 2 * a.in.re[q * a.in.stride];
        a.out.im[q * a.out.stride] = -2 * a.in.im[q * a.in.stride];
    }
}

template <class T>
[[gnu::target("avx2")]] void stepAvx2(StepArguments<T> a)
{
    stepBody(a);
}

template <class T>
void step(const RealSpectrumRotations<T>& rotations, SplitView<const T> in, SplitView<T> out, vDSP_Length h,
          bool forward)
{
    dispatched<stepAvx2<T>, stepBody<T>>(StepArguments<T>{rotations.re(h), rotations.im(h), in, out, h, forward});
}
} // namespace

void realSpectrumStep(const RealSpectrumRotations<float>& rotations, SplitView<const float> in, SplitView<float> out,
                      vDSP_Length h, bool forward)
{
    step(rotations, in, out, h, forward);
}

void realSpectrumStep(const RealSpectrumRotations<double>& rotations, SplitView<const double> in,
                      SplitView<double> out, vDSP_Length h, bool forward)
{
    step(rotations, in, out, h, forward);
}
} // namespace vplat::detail
