#pragma once

#include "platform/FFT.h"
#include "platform/FFTW.h"
#include "platform/FFTWays.h"
#include "platform/ComplexParts.h"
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
// Spelled out for compilers without C++20's deduction for aggregates (clang before 17).
template <typename T>
SplitArrays(T*, T*) -> SplitArrays<T>;

// What an FFT setup is: FFTW plans for every length 2^0 ... 2^maxLog2n, made from one aligned
// scratch array into another. Each length runs the way FFTWays.h gives it.
//
// Packed, which always works: the caller's split data moves into the first scratch as interleaved
// pairs (the n reals of a real transform), FFTW's interleaved or real plan runs, and the result
// moves out of the second scratch.
//
// Halves and quarters (complex transforms): as packed, but the passes into and out of the
// scratch also do one radix-2 or radix-4 step of the transform (ComplexParts.h), and FFTW's plan
// of a half or a quarter of the length runs on each part. Where FFTW's estimated plan of the
// whole length is slow and that of the part fast, this wins by up to a factor of two.
//
// Split: FFTW's split-array plan, made from the two blocks of the first scratch into those of the
// second, runs on exactly those blocks. FFTW runs a plan on other arrays only where their strides,
// alignment, in-placeness and distance between real and imaginary arrays are as planned, which a
// caller's arrays do not promise, so the caller's data is copied into the scratch and the result
// out of it, at any stride. The copies cost some 20 % of a complex transform and 8 % of a real one
// (whose other side is our own step over the spectrum); every other way costs more (FFTWays.h).
// Where FFTW's estimate picks a slow plan for these blocks, a better one is named in advance
// (MeasuredPlans.h), which wins back part of the copies.
//
// A real transform of n points runs either packed, on FFTW's real plans, or as the complex
// transform of its n/2 pairs (in that length's way) plus our own step over the spectrum
// (RealSpectrum.h).
//
// FFTW runs out of place from the first scratch into the second, except where the smaller
// footprint of running in place in the first outweighs FFTW's slower in-place algorithms: for
// forward real transforms of 128 KiB of data and more, and complex ones of 1 MiB and more (2^16
// complex doubles run twice as fast in place). Shorter transforms, and inverse real ones of any
// length, run faster out of place.
template <class T>
class FFTEngine
{
public:
    // The largest log2n whose lengths FFTW's int sizes hold.
    static constexpr vDSP_Length maxSupportedLog2n = 30;

    explicit FFTEngine(vDSP_Length maxLog2n);
    FFTEngine(const FFTEngine&) = delete;
    FFTEngine& operator=(const FFTEngine&) = delete;

    vDSP_Length maxLog2n() const { return mPlans.lengths.size() - 1; }

    // Split pairs to a packed spectrum holding twice the transform.
    void forwardReal(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                     vDSP_Length log2n);
    // Packed spectrum to split pairs, unscaled.
    void inverseReal(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                     vDSP_Length log2n);
    void complex(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride, vDSP_Length log2n,
                 bool forward);

private:
    using Complex = typename FFTW<T>::Complex;
    struct FreeScratch
    {
        void operator()(void* p) const { FFTW<T>::free(p); }
    };
    using Scratch = std::unique_ptr<T, FreeScratch>;
    // Plans are destroyed only where the planner lock is held.
    struct DestroyPlan
    {
        void operator()(typename FFTW<T>::Plan p) const { FFTW<T>::destroy(p); }
    };
    using Plan = std::unique_ptr<std::remove_pointer_t<typename FFTW<T>::Plan>, DestroyPlan>;

    struct LengthPlans
    {
        Plan forward; // interleaved
        Plan inverse;
        Plan split;       // forward; the inverse swaps real and imaginary parts. Only where a way uses it.
        Plan forwardReal; // absent for one point
        Plan inverseReal;
    };
    // Made with the planner lock held.
    struct PlanTable
    {
        explicit PlanTable(std::vector<LengthPlans> made);
        PlanTable(const PlanTable&) = delete;
        PlanTable& operator=(const PlanTable&) = delete;
        ~PlanTable();

        std::vector<LengthPlans> lengths; // indexed by log2n
    };

    PlanTable makePlans(vDSP_Length maxLog2n);
    LengthPlans makeLengthPlans(vDSP_Length log2n);
    // The split plan's input and output blocks, as a transform in that direction sees them: the
    // inverse is the forward transform with real and imaginary parts swapped on both sides.
    SplitView<T> splitIn(vDSP_Length log2n, bool forward) const
    {
        return swappedUnless(forward, splitView(mIn, splitBlock(log2n)));
    }
    SplitView<T> splitOut(vDSP_Length log2n, bool forward) const
    {
        return swappedUnless(forward, splitView(mOut, splitBlock(log2n)));
    }
    // The distance between the real and imaginary blocks of a split plan: its own length's, not the
    // setup's, so that the problem FFTW plans is the same in every setup and the plans named in
    // MeasuredPlans.h apply. Not a power of two, for the cache conflicts blockLength avoids.
    static vDSP_Length splitBlock(vDSP_Length log2n) { return (vDSP_Length{1} << log2n) + 16; }
    static SplitView<T> swappedUnless(bool forward, SplitView<T> view)
    {
        return forward ? view : SplitView<T>{view.im, view.re, view.stride};
    }
    // Copy the 2^log2n values from the caller into splitIn, and from splitOut to the caller,
    // unless the caller's arrays are those blocks.
    void intoSplit(SplitArrays<T> in, vDSP_Stride inStride, vDSP_Length log2n, bool forward) const;
    void outOfSplit(SplitArrays<T> out, vDSP_Stride outStride, vDSP_Length log2n, bool forward) const;
    // The split plan of 2^log2n points, from splitIn to splitOut.
    void runSplit(vDSP_Length log2n) const { FFTW<T>::execute(mPlans.lengths[log2n].split.get()); }
    // Whether a real transform whose pairs number 2^log2n runs as their complex transform.
    static bool realAsPairs(vDSP_Length log2n, bool forward);
    // Where such a transform keeps its pairs' spectrum: the output of their forward transform, the
    // input of their inverse. In the split way, the split plan's own blocks, which saves a copy;
    // otherwise forward the scratch that FFTW's result does not occupy, and inverse the second
    // scratch, which the complex transform's first pass reads while writing the first.
    SplitView<T> pairsSpectrum(vDSP_Length log2n, bool forward) const;
    // The complex transform in parts (1 for packed), the result in the caller's arrays.
    void complexInParts(SplitArrays<T> in, vDSP_Stride inStride, SplitArrays<T> out, vDSP_Stride outStride,
                        vDSP_Length log2n, vDSP_Length parts, bool forward);
    // The scratch where FFTW writes the parts of a complex transform of 2^log2n points.
    T* partsOut(vDSP_Length log2n, vDSP_Length parts) const;

    static constexpr vDSP_Length complexInPlaceBytes = 1024 * 1024;
    static constexpr vDSP_Length forwardRealInPlaceBytes = 128 * 1024;
    // Where a packed transform of so many bytes of data writes its result.
    T* packedOut(vDSP_Length bytes, vDSP_Length inPlaceBytes) const
    {
        return bytes >= inPlaceBytes ? mIn.get() : mOut.get();
    }
    static Complex* complexOf(T* p) { return reinterpret_cast<Complex*>(p); }
    static SplitView<T> splitView(const Scratch& scratch, vDSP_Length block)
    {
        return {scratch.get(), scratch.get() + block, 1};
    }

    // Each holds 2^maxLog2n complex values, as interleaved pairs or as two blocks mBlock (or a
    // split plan's splitBlock) apart, or the n reals and n/2 + 1 complex values of a real transform.
    vDSP_Length mBlock;
    Scratch mIn;
    Scratch mOut;
    PlanTable mPlans;
    Twiddles<T> mTwiddles; // for our own steps around FFTW
};
} // namespace vplat::detail
