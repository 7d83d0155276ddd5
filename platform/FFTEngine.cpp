/*
 * Runs real and complex transforms on the caller's split arrays by moving the data through two
 * scratch buffers that FFTW was planned on. Construction allocates both buffers and then plans
 * every length up to the largest; afterwards a transform looks up its length's way, fills a
 * buffer, executes a ready plan and delivers the result. Real transforms either use FFTW's real
 * plans or call the complex routine on half as many pairs, with a spectrum step after it going
 * forward and before it going inverse. Transforms share both buffers, so two may not run at once
 * on one engine.
 */
#include "platform/FFTEngine.h"

#include "platform/FFTWPlanner.h"
#include "platform/MeasuredPlans.h"
#include "platform/SplitPacking.h"

#include <algorithm>
#include <bit>
#include <new>
#include <stdexcept>

namespace vplat::detail
{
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

// Turns a null plan into an exception, so stored plans are executed without a test. The throw
// unwinds makePlans, which destroys the plans already made.
template <class Plan>
Plan checkedPlan(Plan plan)
{
    if (plan.get() == nullptr)
        throw std::runtime_error("vDSP_create_fftsetup: FFTW could not plan the transform");
    return plan;
}

// The length of each scratch block: a whole number of SIMD vectors, so that the second block of
// a split view is as aligned as the first, and a few more than the longest transform needs, so
// that the blocks do not lie a power of two apart (split plans on blocks 16 KiB apart lose 5 %
// to cache conflicts).
vDSP_Length blockLength(vDSP_Length maxLog2n, vDSP_Length maxSupportedLog2n)
{
    // Tested before anything shifts by log2n: 2^30 still fits the int n of makeLengthPlans, 2^31
    // would not.
    if (maxLog2n > maxSupportedLog2n)
        throw std::runtime_error("vDSP_create_fftsetup: log2n is too large");
    // For maxLog2n 3 this gives 16 + 16 = 32, for 10 it gives 1024 + 16 = 1040. No planned length
    // has a larger splitBlock, so both blocks of a split plan fit into 2 * mBlock values.
    return std::max<vDSP_Length>(vDSP_Length{1} << maxLog2n, 16) + 16;
}

template <class T>
SplitView<const T> readOnly(SplitView<T> view)
{
    return {view.re, view.im, view.stride};
}
} // namespace

// Relies on the declaration order of the members: the plans are made on the addresses of both
// scratch arrays, which must exist first and stay where they are. Destruction runs in reverse,
// plans before scratch.
template <class T>
FFTEngine<T>::FFTEngine(vDSP_Length maxLog2n)
    : mBlock(blockLength(maxLog2n, maxSupportedLog2n)), mIn(allocateScratch<T>(2 * mBlock)),
      mOut(allocateScratch<T>(2 * mBlock)), mPlans(makePlans(maxLog2n)), mTwiddles(vDSP_Length{1} << maxLog2n)
{
}

template <class T>
FFTEngine<T>::PlanTable::PlanTable(std::vector<LengthPlans> made) : lengths(std::move(made))
{
    plansMade();
}

template <class T>
FFTEngine<T>::PlanTable::~PlanTable()
{
    std::lock_guard lock(fftwPlannerMutex());
    // Cleared here because the member's own destructor would run after the lock is released, and
    // before plansDestroyed, which may free FFTW when the count reaches zero.
    lengths.clear();
    plansDestroyed();
}

template <class T>
typename FFTEngine<T>::PlanTable FFTEngine<T>::makePlans(vDSP_Length maxLog2n)
{
    // The lock is taken before the plans exist, so a failure destroys them under it too.
    std::lock_guard lock(fftwPlannerMutex());
    importMeasuredPlans<T>();
    std::vector<LengthPlans> plans;
    plans.reserve(maxLog2n + 1);
    for (vDSP_Length log2n = 0; log2n <= maxLog2n; ++log2n)
        plans.push_back(makeLengthPlans(log2n));
    // Constructed directly in mPlans, since PlanTable cannot be copied or moved. A temporary
    // destroyed here would lock the planner mutex a second time on this thread.
    return PlanTable(std::move(plans));
}

template <class T>
typename FFTEngine<T>::LengthPlans FFTEngine<T>::makeLengthPlans(vDSP_Length log2n)
{
    const int n = 1 << log2n;
    // Estimated plans: measuring would make creating a setup take seconds.
    const unsigned flags = FFTW_ESTIMATE;
    const vDSP_Length reals = static_cast<vDSP_Length>(n);
    // A plan must be executed in place or out of place as it was made, so partsOut repeats this
    // choice from the same byte count. 65536 complex doubles take 2 * 65536 * 8 bytes = 1 MiB and
    // stay in mIn; 32768 take half of that and go to mOut.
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
    if (waysFor<T>(log2n).complex != Way::split)
        return plans;
    const typename FFTW<T>::Dimension dimension{n, 1, 1};
    const SplitView<T> in = splitIn(log2n, true), out = splitOut(log2n, true);
    plans.split = checkedPlan(Plan(FFTW<T>::planSplit(1, &dimension, 0, nullptr, in.re, in.im, out.re, out.im, flags)));
    return plans;
}

// The length is that of the pairs, one less in log2n than the real transform. For doubles, 32768
// real points look up entry 14, which runs forward on the real plan but inverse as pairs.
template <class T>
bool FFTEngine<T>::realAsPairs(vDSP_Length log2n, bool forward)
{
    const LengthWays ways = waysFor<T>(log2n);
    return forward ? ways.forwardAsPairs : ways.inverseAsPairs;
}

template <class T>
SplitView<T> FFTEngine<T>::pairsSpectrum(vDSP_Length log2n, bool forward) const
{
    const Way way = waysFor<T>(log2n).complex;
    if (way == Way::split)
        return forward ? splitOut(log2n, true) : splitIn(log2n, false);
    return splitView(forward && partsOut(log2n, partsOf(way)) == mOut.get() ? mIn : mOut, mBlock);
}

template <class T>
void FFTEngine<T>::intoSplit(SplitArrays<T> in, vDSP_Stride inStride, vDSP_Length log2n, bool forward) const
{
    const SplitView<T> to = splitIn(log2n, forward);
    // Equal pointers mean that inverseReal has already written its pairs into these blocks through
    // pairsSpectrum, so nothing is left to copy.
    if (in.re != to.re || in.im != to.im || inStride != 1)
        splitToSplit(in.re, in.im, inStride, to.re, to.im, 1, vDSP_Length{1} << log2n);
}

template <class T>
void FFTEngine<T>::outOfSplit(SplitArrays<T> out, vDSP_Stride outStride, vDSP_Length log2n, bool forward) const
{
    const SplitView<T> from = splitOut(log2n, forward);
    if (out.re != from.re || out.im != from.im || outStride != 1)
        splitToSplit(from.re, from.im, 1, out.re, out.im, outStride, vDSP_Length{1} << log2n);
}

template <class T>
void FFTEngine<T>::forwardReal(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                               vDSP_Length log2n)
{
    if (log2n == 0)
        return; // one point has no pairs to transform
    const vDSP_Length half = vDSP_Length{1} << (log2n - 1);
    if (realAsPairs(log2n - 1, true))
    {
        const SplitView<T> pairs = pairsSpectrum(log2n - 1, true);
        complex(in, inStride, {pairs.re, pairs.im}, 1, log2n - 1, true);
        realSpectrumStep(mTwiddles, readOnly(pairs), {out.re, out.im, outStride}, half, true);
        return;
    }
    T* const spectrum = packedOut(2 * half * sizeof(T), forwardRealInPlaceBytes);
    // Pair j holds samples 2j and 2j + 1, so interleaving puts the n reals back into their natural
    // order.
    splitToPairs(in.re, in.im, inStride, mIn.get(), 2, half);
    FFTW<T>::executeForwardReal(mPlans.lengths[log2n].forwardReal.get(), mIn.get(), complexOf(spectrum));
    // Twice the transform, with the real value at n/2 in the imaginary slot of bin 0.
    const T nyquist = spectrum[2 * half];
    // This pass writes bin 0's zero imaginary part into out.im[0], so the value at n/2 must be
    // stored after it. Samples 1 and 3 have the bins 4 and -2 and leave as 8 and -4.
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
    if (realAsPairs(log2n - 1, false))
    {
        const SplitView<T> pairs = pairsSpectrum(log2n - 1, false);
        realSpectrumStep(mTwiddles, {in.re, in.im, inStride}, pairs, half, false);
        complex({pairs.re, pairs.im}, 1, out, outStride, log2n - 1, false);
        return;
    }
    splitToPairs(in.re, in.im, inStride, mIn.get(), 2, half);
    // Unpack bin 0: the values at 0 and n/2 are both real.
    Complex* spectrum = complexOf(mIn.get());
    // The value at n/2 has to be moved before its slot is zeroed below. Packed 4 and -2 come back
    // as 2 and 6, twice the samples 1 and 3.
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
    const Way way = waysFor<T>(log2n).complex;
    if (way != Way::split)
    {
        complexInParts(in, inStride, out, outStride, log2n, partsOf(way), forward);
        return;
    }
    intoSplit(in, inStride, log2n, forward);
    runSplit(log2n);
    outOfSplit(out, outStride, log2n, forward);
}

template <class T>
T* FFTEngine<T>::partsOut(vDSP_Length log2n, vDSP_Length parts) const
{
    return packedOut((vDSP_Length{2} << log2n) / parts * sizeof(T), complexInPlaceBytes);
}

template <class T>
void FFTEngine<T>::complexInParts(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                                  vDSP_Length log2n, vDSP_Length parts, bool forward)
{
    const vDSP_Length n = vDSP_Length{1} << log2n, partReals = 2 * n / parts;
    // The plan is that of one part: countr_zero of 4 is 2, so 4096 points in quarters use the plan
    // of 1024. This needs parts to be a power of two.
    const LengthPlans& plans = mPlans.lengths[log2n - static_cast<vDSP_Length>(std::countr_zero(parts))];
    const auto plan = (forward ? plans.forward : plans.inverse).get();
    T* const result = partsOut(log2n, parts);
    if (parts == 1)
        splitToPairs(in.re, in.im, inStride, mIn.get(), 2, n);
    else
        splitIntoParts(mTwiddles, {in.re, in.im, inStride}, mIn.get(), n, parts, forward);
    // With 4096 points in quarters, partReals is 2048 and the parts start at reals 0, 2048, 4096
    // and 6144.
    for (vDSP_Length r = 0; r < parts; ++r)
        FFTW<T>::executeComplex(plan, complexOf(mIn.get() + r * partReals), complexOf(result + r * partReals));
    if (parts == 1)
        pairsToSplit(result, 2, out.re, out.im, outStride, n, T(1));
    else
        mergeParts(result, {out.re, out.im, outStride}, n, parts);
}

// The member definitions are visible only in this source file, so the two types behind FFTSetup
// and FFTSetupD are instantiated here.
template class FFTEngine<float>;
template class FFTEngine<double>;
} // namespace vplat::detail
