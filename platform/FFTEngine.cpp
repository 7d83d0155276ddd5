#include "platform/FFTEngine.h"

#include "platform/SplitPacking.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace vplat::detail
{
std::mutex& fftwPlannerMutex()
{
    static std::mutex mutex;
    return mutex;
}

namespace
{
template <class T>
T* allocateScratch(vDSP_Length count)
{
    void* p = FFTW<T>::malloc(count * sizeof(T));
    if (p == nullptr)
        throw std::bad_alloc();
    return static_cast<T*>(p);
}

template <class Plan>
Plan checkedPlan(Plan plan)
{
    if (plan.get() == nullptr)
        throw std::runtime_error("vDSP_create_fftsetup: FFTW could not plan the transform");
    return plan;
}

// The length of each scratch block: a whole number of SIMD vectors, so that the second block of
// a split view is as aligned as the first.
vDSP_Length blockLength(vDSP_Length maxLog2n, vDSP_Length maxSupportedLog2n)
{
    if (maxLog2n > maxSupportedLog2n)
        throw std::runtime_error("vDSP_create_fftsetup: log2n is too large");
    return std::max<vDSP_Length>(vDSP_Length{1} << maxLog2n, 16);
}

template <class T>
SplitView<const T> readOnly(SplitView<T> view)
{
    return {view.re, view.im, view.stride};
}
} // namespace

template <class T>
FFTEngine<T>::FFTEngine(vDSP_Length maxLog2n)
    : mBlock(blockLength(maxLog2n, maxSupportedLog2n)),
      mIn(allocateScratch<T>(2 * mBlock)),
      mOut(allocateScratch<T>(2 * mBlock)),
      mRotations((vDSP_Length{1} << maxLog2n) / 2)
{
    // The lock is taken before the plans exist, so a failure destroys them under it too.
    std::lock_guard lock(fftwPlannerMutex());
    std::vector<LengthPlans> plans;
    plans.reserve(maxLog2n + 1);
    for (vDSP_Length log2n = 0; log2n <= maxLog2n; ++log2n)
        plans.push_back(makePlans(1 << log2n));
    mPlans = std::move(plans);
}

template <class T>
FFTEngine<T>::~FFTEngine()
{
    std::lock_guard lock(fftwPlannerMutex());
    mPlans.clear();
}

template <class T>
typename FFTEngine<T>::LengthPlans FFTEngine<T>::makePlans(int n)
{
    // Estimated plans: measuring would make creating a setup take seconds.
    const unsigned flags = FFTW_ESTIMATE;
    LengthPlans plans;
    plans.forward = checkedPlan(Plan(FFTW<T>::planComplex(n, complexOf(mIn), complexOf(mOut), FFTW_FORWARD, flags)));
    plans.inverse = checkedPlan(Plan(FFTW<T>::planComplex(n, complexOf(mIn), complexOf(mOut), FFTW_BACKWARD, flags)));
    const typename FFTW<T>::Dimension dimension{n, 1, 1};
    const SplitArrays<T> in = splitOf(mIn), out = splitOf(mOut);
    // The split plan reads the caller's input, which must stay as it was.
    plans.split = checkedPlan(Plan(FFTW<T>::planSplit(1, &dimension, 0, nullptr, in.re, in.im, out.re, out.im,
                                                      flags | FFTW_PRESERVE_INPUT)));
    if (!(FFTW<T>::estimateCost(plans.split.get()) < FFTW<T>::estimateCost(plans.forward.get())))
        plans.split.reset();
    return plans;
}

template <class T>
bool FFTEngine<T>::splitRuns(vDSP_Length log2n, SplitArrays<T> arrays, vDSP_Stride stride) const
{
    return mPlans[log2n].split != nullptr && stride == 1 && FFTW<T>::alignmentOf(arrays.re) == 0 &&
           FFTW<T>::alignmentOf(arrays.im) == 0;
}

template <class T>
void FFTEngine<T>::runSplit(vDSP_Length log2n, SplitArrays<T> in, SplitArrays<T> out, bool forward) const
{
    const auto plan = mPlans[log2n].split.get();
    if (forward)
        FFTW<T>::executeSplit(plan, in.re, in.im, out.re, out.im);
    else
        FFTW<T>::executeSplit(plan, in.im, in.re, out.im, out.re);
}

template <class T>
void FFTEngine<T>::runPacked(vDSP_Length log2n, bool forward) const
{
    const LengthPlans& plans = mPlans[log2n];
    FFTW<T>::executeComplex((forward ? plans.forward : plans.inverse).get(), complexOf(mIn), complexOf(mOut));
}

template <class T>
void FFTEngine<T>::forwardReal(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                               vDSP_Length log2n)
{
    if (log2n == 0)
        return; // one point has no pairs to transform
    const vDSP_Length halfLog2n = log2n - 1, half = vDSP_Length{1} << halfLog2n;
    SplitView<T> pairsTransform = splitView(mOut);
    if (splitRuns(halfLog2n, in, inStride))
        runSplit(halfLog2n, in, splitOf(mOut), true);
    else
    {
        splitToPairs(in.re, in.im, inStride, mIn.get(), 2, half);
        runPacked(halfLog2n, true);
        pairsTransform = pairsView(mOut);
    }
    realSpectrumStep(mRotations, readOnly(pairsTransform), {out.re, out.im, outStride}, half, true);
}

template <class T>
void FFTEngine<T>::inverseReal(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                               vDSP_Length log2n)
{
    if (log2n == 0)
        return;
    const vDSP_Length halfLog2n = log2n - 1, half = vDSP_Length{1} << halfLog2n;
    const SplitView<const T> spectrum{in.re, in.im, inStride};
    if (splitRuns(halfLog2n, out, outStride))
    {
        realSpectrumStep(mRotations, spectrum, splitView(mIn), half, false);
        runSplit(halfLog2n, splitOf(mIn), out, false);
        return;
    }
    realSpectrumStep(mRotations, spectrum, pairsView(mIn), half, false);
    runPacked(halfLog2n, false);
    pairsToSplit(mOut.get(), 2, out.re, out.im, outStride, half, T(1));
}

template <class T>
void FFTEngine<T>::complex(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                           vDSP_Length log2n, bool forward)
{
    if (in.re != out.re && in.im != out.im && splitRuns(log2n, in, inStride) && splitRuns(log2n, out, outStride))
    {
        runSplit(log2n, in, out, forward);
        return;
    }
    const vDSP_Length n = vDSP_Length{1} << log2n;
    splitToPairs(in.re, in.im, inStride, mIn.get(), 2, n);
    runPacked(log2n, forward);
    pairsToSplit(mOut.get(), 2, out.re, out.im, outStride, n, T(1));
}

template class FFTEngine<float>;
template class FFTEngine<double>;
} // namespace vplat::detail
