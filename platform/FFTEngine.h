#pragma once

#include "platform/FFT.h"
#include "platform/FFTW.h"
#include "platform/RealSpectrum.h"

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

// What an FFT setup is: FFTW plans of the complex transform for every length 2^0 ... 2^maxLog2n,
// made from one aligned scratch array into another, and the rotations of the real transforms'
// step. A real transform of n points is the complex one of n/2 pairs plus that step.
//
// Two ways to run a complex transform. Packed: move the caller's split data into the first
// scratch as interleaved pairs, run FFTW's interleaved plan and move the result out of the
// second; this always works. Split: FFTW's split-array plan runs on the caller's arrays
// themselves, which saves both moves but is only allowed where FFTW's rule for new arrays holds
// (unit stride, the planning arrays' alignment, in-place as planned). FFTW's split plans are
// cheaper only up to a few thousand points, so a setup keeps a split plan only for the lengths
// where FFTW's own estimate rates it below the interleaved one. (FFTW also asks that the real
// and imaginary arrays lie as far apart as when planned; that matters only to a solver that
// estimated plans never use.) Out-of-place plans: FFTW's in-place ones are markedly slower at
// short lengths.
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
    using Scratch = std::unique_ptr<T, FreeScratch>;
    // Plans are destroyed only where the planner lock is held (construction and destruction).
    struct DestroyPlan
    {
        void operator()(typename FFTW<T>::Plan p) const { FFTW<T>::destroy(p); }
    };
    using Plan = std::unique_ptr<std::remove_pointer_t<typename FFTW<T>::Plan>, DestroyPlan>;

    struct LengthPlans
    {
        Plan forward; // interleaved
        Plan inverse;
        Plan split; // forward; the inverse swaps real and imaginary parts. Absent where not cheaper.
    };

    LengthPlans makePlans(int n);
    // Whether the split plan of 2^log2n points may run on these arrays.
    bool splitRuns(vDSP_Length log2n, SplitArrays<T> arrays, vDSP_Stride stride) const;
    void runSplit(vDSP_Length log2n, SplitArrays<T> in, SplitArrays<T> out, bool forward) const;
    void runPacked(vDSP_Length log2n, bool forward) const;

    Complex* complexOf(const Scratch& scratch) const { return reinterpret_cast<Complex*>(scratch.get()); }
    SplitArrays<T> splitOf(const Scratch& scratch) const { return {scratch.get(), scratch.get() + mBlock}; }
    SplitView<T> pairsView(const Scratch& scratch) const { return {scratch.get(), scratch.get() + 1, 2}; }
    SplitView<T> splitView(const Scratch& scratch) const { return {scratch.get(), scratch.get() + mBlock, 1}; }

    // Each holds 2^maxLog2n complex values, as interleaved pairs or as two blocks of mBlock.
    vDSP_Length mBlock;
    Scratch mIn;
    Scratch mOut;
    RealSpectrumRotations<T> mRotations;
    std::vector<LengthPlans> mPlans; // indexed by log2n
};
} // namespace vplat::detail
