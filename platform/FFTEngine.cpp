#include "platform/FFTEngine.h"

#include "platform/SplitPacking.h"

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
} // namespace

template <class T>
FFTEngine<T>::FFTEngine(vDSP_Length maxLog2n)
{
    if (maxLog2n > maxSupportedLog2n)
        throw std::runtime_error("vDSP_create_fftsetup: log2n is too large");
    const vDSP_Length n = vDSP_Length{1} << maxLog2n;
    mIn.reset(allocateScratch<T>(2 * n));
    mOut.reset(allocateScratch<T>(2 * n));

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
    if (n > 1)
    {
        plans.forwardReal = checkedPlan(Plan(FFTW<T>::planForwardReal(n, mIn.get(), complexOf(mOut), flags)));
        plans.inverseReal = checkedPlan(Plan(FFTW<T>::planInverseReal(n, complexOf(mIn), mOut.get(), flags)));
    }
    return plans;
}

template <class T>
void FFTEngine<T>::forwardReal(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                               vDSP_Length log2n)
{
    if (log2n == 0)
        return; // one point has no pairs to transform
    const vDSP_Length half = vDSP_Length{1} << (log2n - 1);
    splitToPairs(in.re, in.im, inStride, mIn.get(), 2, half);
    FFTW<T>::executeForwardReal(mPlans[log2n].forwardReal.get(), mIn.get(), complexOf(mOut));
    // Twice the transform, with the real value at n/2 in the imaginary slot of bin 0.
    const T nyquist = complexOf(mOut)[half][0];
    pairsToSplit(mOut.get(), 2, out.re, out.im, outStride, half, T(2));
    out.im[0] = 2 * nyquist;
}

template <class T>
void FFTEngine<T>::inverseReal(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                               vDSP_Length log2n)
{
    if (log2n == 0)
        return;
    const vDSP_Length half = vDSP_Length{1} << (log2n - 1);
    splitToPairs(in.re, in.im, inStride, mIn.get(), 2, half);
    // Unpack bin 0: the values at 0 and n/2 are both real.
    Complex* spectrum = complexOf(mIn);
    spectrum[half][0] = spectrum[0][1];
    spectrum[half][1] = 0;
    spectrum[0][1] = 0;
    // The inverse real plan destroys its input, which is our scratch.
    FFTW<T>::executeInverseReal(mPlans[log2n].inverseReal.get(), spectrum, mOut.get());
    pairsToSplit(mOut.get(), 2, out.re, out.im, outStride, half, T(1));
}

template <class T>
void FFTEngine<T>::complex(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                           vDSP_Length log2n, bool forward)
{
    const vDSP_Length n = vDSP_Length{1} << log2n;
    const LengthPlans& plans = mPlans[log2n];
    splitToPairs(in.re, in.im, inStride, mIn.get(), 2, n);
    FFTW<T>::executeComplex((forward ? plans.forward : plans.inverse).get(), complexOf(mIn), complexOf(mOut));
    pairsToSplit(mOut.get(), 2, out.re, out.im, outStride, n, T(1));
}

template class FFTEngine<float>;
template class FFTEngine<double>;
} // namespace vplat::detail
