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
      mPlans(makePlans(maxLog2n)),
      mRotations(largestSplitPairs())
{
}

template <class T>
FFTEngine<T>::PlanTable::~PlanTable()
{
    std::lock_guard lock(fftwPlannerMutex());
    lengths.clear();
}

template <class T>
typename FFTEngine<T>::PlanTable FFTEngine<T>::makePlans(vDSP_Length maxLog2n)
{
    // The lock is taken before the plans exist, so a failure destroys them under it too.
    std::lock_guard lock(fftwPlannerMutex());
    std::vector<LengthPlans> plans;
    plans.reserve(maxLog2n + 1);
    // Split plans win from some short length up to a few thousand points; once one loses after
    // that, the longer ones are not worth planning.
    bool splitWon = false, trySplit = true;
    for (vDSP_Length log2n = 0; log2n <= maxLog2n; ++log2n)
    {
        plans.push_back(makeLengthPlans(1 << log2n, trySplit));
        const bool won = plans.back().split != nullptr;
        trySplit = won || !splitWon;
        splitWon = splitWon || won;
    }
    return {std::move(plans)};
}

template <class T>
typename FFTEngine<T>::LengthPlans FFTEngine<T>::makeLengthPlans(int n, bool trySplit)
{
    // Estimated plans: measuring would make creating a setup take seconds.
    const unsigned flags = FFTW_ESTIMATE;
    const vDSP_Length reals = static_cast<vDSP_Length>(n);
    Complex* const complexOut = complexOf(packedOut(2 * reals * sizeof(T), complexInPlaceBytes));
    LengthPlans plans;
    plans.forward = checkedPlan(Plan(FFTW<T>::planComplex(n, complexOf(mIn.get()), complexOut, FFTW_FORWARD, flags)));
    plans.inverse = checkedPlan(Plan(FFTW<T>::planComplex(n, complexOf(mIn.get()), complexOut, FFTW_BACKWARD, flags)));
    if (n > 1)
    {
        plans.forwardReal = checkedPlan(Plan(FFTW<T>::planForwardReal(
            n, mIn.get(), complexOf(packedOut(reals * sizeof(T), forwardRealInPlaceBytes)), flags)));
        plans.inverseReal = checkedPlan(Plan(FFTW<T>::planInverseReal(n, complexOf(mIn.get()), mOut.get(), flags)));
    }
    if (!trySplit)
        return plans;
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
vDSP_Length FFTEngine<T>::largestSplitPairs() const
{
    vDSP_Length pairs = 0;
    for (vDSP_Length log2n = 0; log2n < mPlans.lengths.size(); ++log2n)
        if (mPlans.lengths[log2n].split)
            pairs = vDSP_Length{1} << log2n;
    return pairs;
}

template <class T>
bool FFTEngine<T>::splitRuns(vDSP_Length log2n, SplitArrays<T> arrays, vDSP_Stride stride) const
{
    return mPlans.lengths[log2n].split != nullptr && stride == 1 && FFTW<T>::alignmentOf(arrays.re) == 0 &&
           FFTW<T>::alignmentOf(arrays.im) == 0;
}

template <class T>
void FFTEngine<T>::runSplit(vDSP_Length log2n, SplitArrays<T> in, SplitArrays<T> out, bool forward) const
{
    const auto plan = mPlans.lengths[log2n].split.get();
    if (forward)
        FFTW<T>::executeSplit(plan, in.re, in.im, out.re, out.im);
    else
        FFTW<T>::executeSplit(plan, in.im, in.re, out.im, out.re);
}

template <class T>
void FFTEngine<T>::forwardReal(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                               vDSP_Length log2n)
{
    if (log2n == 0)
        return; // one point has no pairs to transform
    const vDSP_Length half = vDSP_Length{1} << (log2n - 1);
    if (splitRuns(log2n - 1, in, inStride))
    {
        runSplit(log2n - 1, in, splitOf(mOut), true);
        realSpectrumStep(mRotations, readOnly(splitView(mOut)), {out.re, out.im, outStride}, half, true);
        return;
    }
    T* const spectrum = packedOut(2 * half * sizeof(T), forwardRealInPlaceBytes);
    splitToPairs(in.re, in.im, inStride, mIn.get(), 2, half);
    FFTW<T>::executeForwardReal(mPlans.lengths[log2n].forwardReal.get(), mIn.get(), complexOf(spectrum));
    // Twice the transform, with the real value at n/2 in the imaginary slot of bin 0.
    const T nyquist = spectrum[2 * half];
    pairsToSplit(spectrum, 2, out.re, out.im, outStride, half, T(2));
    out.im[0] = 2 * nyquist;
}

template <class T>
void FFTEngine<T>::inverseReal(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                               vDSP_Length log2n)
{
    if (log2n == 0)
        return;
    const vDSP_Length half = vDSP_Length{1} << (log2n - 1);
    if (splitRuns(log2n - 1, out, outStride))
    {
        realSpectrumStep(mRotations, {in.re, in.im, inStride}, splitView(mIn), half, false);
        runSplit(log2n - 1, splitOf(mIn), out, false);
        return;
    }
    splitToPairs(in.re, in.im, inStride, mIn.get(), 2, half);
    // Unpack bin 0: the values at 0 and n/2 are both real.
    Complex* spectrum = complexOf(mIn.get());
    spectrum[half][0] = spectrum[0][1];
    spectrum[half][1] = 0;
    spectrum[0][1] = 0;
    // The inverse real plan destroys its input, which is our scratch.
    FFTW<T>::executeInverseReal(mPlans.lengths[log2n].inverseReal.get(), spectrum, mOut.get());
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
    const LengthPlans& plans = mPlans.lengths[log2n];
    T* const result = packedOut(2 * n * sizeof(T), complexInPlaceBytes);
    splitToPairs(in.re, in.im, inStride, mIn.get(), 2, n);
    FFTW<T>::executeComplex((forward ? plans.forward : plans.inverse).get(), complexOf(mIn.get()), complexOf(result));
    pairsToSplit(result, 2, out.re, out.im, outStride, n, T(1));
}

template class FFTEngine<float>;
template class FFTEngine<double>;
} // namespace vplat::detail
