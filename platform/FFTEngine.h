#pragma once

#include "platform/FFT.h"
#include "platform/FFTW.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace vplat::detail
{
template <class T>
struct SplitArrays
{
    T* re;
    T* im;
};

// What an FFT setup is: FFTW plans for every length 2^0 ... 2^maxLog2n, all made from one aligned
// scratch array into another. A transform moves the caller's split data into the first, runs
// the plan (so FFTW's alignment assumptions always hold and the caller's input is never
// touched) and moves the result out of the second. Out-of-place plans: FFTW's in-place ones are
// markedly slower at short lengths.
template <class T>
class FFTEngine
{
public:
    // The largest log2n whose lengths FFTW's int sizes hold.
    static constexpr vDSP_Length maxSupportedLog2n = 30;

    explicit FFTEngine(vDSP_Length maxLog2n);
    ~FFTEngine();
    FFTEngine(const FFTEngine&) = delete;
    FFTEngine& operator=(const FFTEngine&) = delete;

    vDSP_Length maxLog2n() const { return mPlans.size() - 1; }

    // Split pairs to a packed spectrum holding twice the transform.
    void forwardReal(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                     vDSP_Length log2n);
    // Packed spectrum to split pairs, unscaled.
    void inverseReal(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                     vDSP_Length log2n);
    void complex(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                 vDSP_Length log2n, bool forward);

private:
    using Complex = typename FFTW<T>::Complex;
    struct FreeScratch
    {
        void operator()(void* p) const { FFTW<T>::free(p); }
    };
    // Plans are destroyed only where the planner lock is held (construction and destruction).
    struct DestroyPlan
    {
        void operator()(typename FFTW<T>::Plan p) const { FFTW<T>::destroy(p); }
    };
    using Plan = std::unique_ptr<std::remove_pointer_t<typename FFTW<T>::Plan>, DestroyPlan>;

    struct LengthPlans
    {
        Plan forward;
        Plan inverse;
        Plan forwardReal; // absent for one point
        Plan inverseReal;
    };

    LengthPlans makePlans(int n);
    static Complex* complexOf(const std::unique_ptr<T, FreeScratch>& scratch)
    {
        return reinterpret_cast<Complex*>(scratch.get());
    }

    // Each holds 2^maxLog2n complex values as pairs: a complex transform's data, or the n reals
    // and n/2 + 1 complex values of a real one.
    std::unique_ptr<T, FreeScratch> mIn;
    std::unique_ptr<T, FreeScratch> mOut;
    std::vector<LengthPlans> mPlans; // indexed by log2n
};
} // namespace vplat::detail
