/*
 * Presents the FFT engine through vDSP's C-style functions for float and double. A setup is a
 * heap-allocated engine that the caller creates, passes to the transforms and finally destroys.
 * Transforms go through one check of setup, length and direction, then call the engine with the
 * split arrays and strides. Conversions between interleaved and split layouts need no setup.
 * Misuse that the checks detect is reported by throwing std::runtime_error.
 */
#include "platform/FFT.h"

#include "platform/FFTEngine.h"
#include "platform/SplitPacking.h"

#include <stdexcept>

namespace vplat
{
namespace
{
using detail::FFTEngine;
using detail::SplitArrays;

// The caller owns the returned engine and releases it through the destroy function of the same
// precision. The radix is tested before anything is allocated.
template <class T>
FFTEngine<T>* createSetup(vDSP_Length log2n, FFTRadix radix)
{
    if (radix != kFFTRadix2)
        throw std::runtime_error("vDSP_create_fftsetup: only radix 2 is supported");
    return new FFTEngine<T>(log2n);
}

// A wrong call would otherwise write past the scratch: these checks are two comparisons.
template <class T>
FFTEngine<T>& checkedSetup(FFTEngine<T>* setup, vDSP_Length log2n, FFTDirection direction)
{
    // Has to come first, because the next check calls a method on setup.
    if (setup == nullptr)
        throw std::runtime_error("vDSP_fft: no setup");
    // A setup serves its own length and shorter ones: one made for log2n = 10 (1024 points)
    // accepts 8 (256 points) and rejects 11.
    if (log2n > setup->maxLog2n())
        throw std::runtime_error("vDSP_fft: log2n exceeds the setup's length");
    // Once this has passed, callers may treat a direction that is not forward as inverse.
    if (direction != kFFTDirection_Forward && direction != kFFTDirection_Inverse)
        throw std::runtime_error("vDSP_fft: direction is neither forward nor inverse");
    return *setup;
}

// One template serves both precisions, with the element type deduced from the pointers. A const
// Split protects the two pointers, not the numbers behind them, which is why outputs can also be
// passed as const.
template <class Split>
auto arrays(const Split* split)
{
    return SplitArrays{split->realp, split->imagp};
}

// Shared by the in-place and out-of-place real transforms; the in-place ones pass the same arrays
// and stride for in and out. The checks run before the engine sees a pointer.
template <class T, class Split>
void realTransform(FFTEngine<T>* setup, const Split* in, vDSP_Stride inStride, const Split* out, vDSP_Stride outStride,
                   vDSP_Length log2n, FFTDirection direction)
{
    FFTEngine<T>& engine = checkedSetup(setup, log2n, direction);
    if (direction == kFFTDirection_Forward)
        engine.forwardReal(arrays(in), inStride, arrays(out), outStride, log2n);
    else
        engine.inverseReal(arrays(in), inStride, arrays(out), outStride, log2n);
}

// The engine has a single entry for both directions here, so the direction becomes a flag instead
// of a choice between two methods as in realTransform.
template <class T, class Split>
void complexTransform(FFTEngine<T>* setup, const Split* in, vDSP_Stride inStride, const Split* out,
                      vDSP_Stride outStride, vDSP_Length log2n, FFTDirection direction)
{
    checkedSetup(setup, log2n, direction)
        .complex(arrays(in), inStride, arrays(out), outStride, log2n, direction == kFFTDirection_Forward);
}
} // namespace

// Throws for a radix other than kFFTRadix2 rather than returning null, so callers need to expect
// an exception.
FFTSetup vDSP_create_fftsetup(vDSP_Length log2n, FFTRadix radix)
{
    return createSetup<float>(log2n, radix);
}

FFTSetupD vDSP_create_fftsetupD(vDSP_Length log2n, FFTRadix radix)
{
    return createSetup<double>(log2n, radix);
}

// Deleting null does nothing. A setup may be destroyed once, and not while a transform still uses
// it.
void vDSP_destroy_fftsetup(FFTSetup setup)
{
    delete setup;
}

void vDSP_destroy_fftsetupD(FFTSetupD setup)
{
    delete setup;
}

// Passing the address of the first real part lets the records be read as a run of alternating real
// and imaginary values, which relies on the two members being adjacent.
void vDSP_ctoz(const DSPComplex* c, vDSP_Stride ic, const DSPSplitComplex* z, vDSP_Stride iz, vDSP_Length n)
{
    detail::pairsToSplit(&c->real, ic, z->realp, z->imagp, iz, n, 1.0f);
}

void vDSP_ctozD(const DSPDoubleComplex* c, vDSP_Stride ic, const DSPDoubleSplitComplex* z, vDSP_Stride iz,
                vDSP_Length n)
{
    detail::pairsToSplit(&c->real, ic, z->realp, z->imagp, iz, n, 1.0);
}

// The reverse of vDSP_ctoz, with the split side read and the interleaved side written.
void vDSP_ztoc(const DSPSplitComplex* z, vDSP_Stride iz, DSPComplex* c, vDSP_Stride ic, vDSP_Length n)
{
    detail::splitToPairs(z->realp, z->imagp, iz, &c->real, ic, n);
}

void vDSP_ztocD(const DSPDoubleSplitComplex* z, vDSP_Stride iz, DSPDoubleComplex* c, vDSP_Stride ic, vDSP_Length n)
{
    detail::splitToPairs(z->realp, z->imagp, iz, &c->real, ic, n);
}

// Overwrites its input, since c is both source and destination. The unnamed parameter, a work
// buffer in vDSP, is ignored and may be null.
void vDSP_fft_zript(FFTSetup setup, const DSPSplitComplex* c, vDSP_Stride stride, const DSPSplitComplex*,
                    vDSP_Length log2n, FFTDirection direction)
{
    realTransform(setup, c, stride, c, stride, log2n, direction);
}

void vDSP_fft_zriptD(FFTSetupD setup, const DSPDoubleSplitComplex* c, vDSP_Stride stride, const DSPDoubleSplitComplex*,
                     vDSP_Length log2n, FFTDirection direction)
{
    realTransform(setup, c, stride, c, stride, log2n, direction);
}

// Input and output have their own strides, and the work buffer parameter is ignored here as well.
void vDSP_fft_zropt(FFTSetup setup, const DSPSplitComplex* in, vDSP_Stride inStride, const DSPSplitComplex* out,
                    vDSP_Stride outStride, const DSPSplitComplex*, vDSP_Length log2n, FFTDirection direction)
{
    realTransform(setup, in, inStride, out, outStride, log2n, direction);
}

void vDSP_fft_zroptD(FFTSetupD setup, const DSPDoubleSplitComplex* in, vDSP_Stride inStride,
                     const DSPDoubleSplitComplex* out, vDSP_Stride outStride, const DSPDoubleSplitComplex*,
                     vDSP_Length log2n, FFTDirection direction)
{
    realTransform(setup, in, inStride, out, outStride, log2n, direction);
}

// Unlike the real transforms, both directions here map complex points to complex points.
void vDSP_fft_zopt(FFTSetup setup, const DSPSplitComplex* in, vDSP_Stride inStride, const DSPSplitComplex* out,
                   vDSP_Stride outStride, const DSPSplitComplex*, vDSP_Length log2n, FFTDirection direction)
{
    complexTransform(setup, in, inStride, out, outStride, log2n, direction);
}

void vDSP_fft_zoptD(FFTSetupD setup, const DSPDoubleSplitComplex* in, vDSP_Stride inStride,
                    const DSPDoubleSplitComplex* out, vDSP_Stride outStride, const DSPDoubleSplitComplex*,
                    vDSP_Length log2n, FFTDirection direction)
{
    complexTransform(setup, in, inStride, out, outStride, log2n, direction);
}
} // namespace vplat
