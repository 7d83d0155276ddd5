#pragma once

#include "platform/PlatformTypes.h"

// Radix-2 FFTs on split complex data.
//
// A setup made for log2n serves every transform of 2^k points with k <= log2n. Creating a setup
// is the only moment that plans (under the planner lock of FFTWPlanner.h) or allocates; a transform does
// neither. A setup owns the scratch its transforms work in, so it serves one thread at a time.
//
// Conventions the callers rely on:
// - Real data of n points travels as n/2 split pairs: even-indexed samples in realp, odd-indexed
//   samples in imagp (vDSP_ctoz of the n reals read as n/2 interleaved pairs).
// - A packed real spectrum holds n/2 pairs: realp[0] the value at frequency 0, imagp[0] the value
//   at frequency n/2 (both real), realp[k] and imagp[k] bin k for 1 <= k < n/2.
// - The forward real transform yields twice the discrete Fourier transform; every other
//   transform is unscaled, so an inverse of the true transform gives n times the signal.
// - Forward is exp(-2 pi i jk / n). The temporary buffer argument is accepted for the callers'
//   sake and not used: the setup's own scratch serves. Inputs of out-of-place transforms are
//   left unchanged, and input and output may be the same arrays.
namespace vplat
{
namespace detail
{
template <class T>
class FFTEngine;
}

using FFTSetup = detail::FFTEngine<float>*;
using FFTSetupD = detail::FFTEngine<double>*;

enum FFTRadix
{
    kFFTRadix2 = 0
};

using FFTDirection = int;
inline constexpr FFTDirection kFFTDirection_Forward = +1;
inline constexpr FFTDirection kFFTDirection_Inverse = -1;

FFTSetup vDSP_create_fftsetup(vDSP_Length log2n, FFTRadix radix);
FFTSetupD vDSP_create_fftsetupD(vDSP_Length log2n, FFTRadix radix);
void vDSP_destroy_fftsetup(FFTSetup setup);
void vDSP_destroy_fftsetupD(FFTSetupD setup);

// Interleaved pairs (stride ic counted in elements of the real type, so 2 is dense) to split
// arrays (stride iz), and back.
void vDSP_ctoz(const DSPComplex* c, vDSP_Stride ic, const DSPSplitComplex* z, vDSP_Stride iz, vDSP_Length n);
void vDSP_ctozD(const DSPDoubleComplex* c, vDSP_Stride ic, const DSPDoubleSplitComplex* z, vDSP_Stride iz,
                vDSP_Length n);
void vDSP_ztoc(const DSPSplitComplex* z, vDSP_Stride iz, DSPComplex* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_ztocD(const DSPDoubleSplitComplex* z, vDSP_Stride iz, DSPDoubleComplex* c, vDSP_Stride ic, vDSP_Length n);

// Real transform of 2^log2n points in place: forward from split pairs to a packed spectrum,
// inverse from a packed spectrum to split pairs.
void vDSP_fft_zript(FFTSetup setup, const DSPSplitComplex* c, vDSP_Stride stride, const DSPSplitComplex* temp,
                    vDSP_Length log2n, FFTDirection direction);
void vDSP_fft_zriptD(FFTSetupD setup, const DSPDoubleSplitComplex* c, vDSP_Stride stride,
                     const DSPDoubleSplitComplex* temp, vDSP_Length log2n, FFTDirection direction);

// The same real transform out of place.
void vDSP_fft_zropt(FFTSetup setup, const DSPSplitComplex* in, vDSP_Stride inStride, const DSPSplitComplex* out,
                    vDSP_Stride outStride, const DSPSplitComplex* temp, vDSP_Length log2n, FFTDirection direction);
void vDSP_fft_zroptD(FFTSetupD setup, const DSPDoubleSplitComplex* in, vDSP_Stride inStride,
                     const DSPDoubleSplitComplex* out, vDSP_Stride outStride, const DSPDoubleSplitComplex* temp,
                     vDSP_Length log2n, FFTDirection direction);

// Complex transform of 2^log2n points out of place.
void vDSP_fft_zopt(FFTSetup setup, const DSPSplitComplex* in, vDSP_Stride inStride, const DSPSplitComplex* out,
                   vDSP_Stride outStride, const DSPSplitComplex* temp, vDSP_Length log2n, FFTDirection direction);
void vDSP_fft_zoptD(FFTSetupD setup, const DSPDoubleSplitComplex* in, vDSP_Stride inStride,
                    const DSPDoubleSplitComplex* out, vDSP_Stride outStride, const DSPDoubleSplitComplex* temp,
                    vDSP_Length log2n, FFTDirection direction);

// The float and double types and routines above under one name, for code written once for both.
template <class T>
struct FFTRoutines;

template <>
struct FFTRoutines<float>
{
    using Setup = FFTSetup;
    using Split = DSPSplitComplex;
    using Complex = DSPComplex;
    static constexpr auto create = vDSP_create_fftsetup;
    static constexpr auto destroy = vDSP_destroy_fftsetup;
    static constexpr auto zript = vDSP_fft_zript;
    static constexpr auto zropt = vDSP_fft_zropt;
    static constexpr auto zopt = vDSP_fft_zopt;
    static constexpr auto ctoz = vDSP_ctoz;
    static constexpr auto ztoc = vDSP_ztoc;
};

template <>
struct FFTRoutines<double>
{
    using Setup = FFTSetupD;
    using Split = DSPDoubleSplitComplex;
    using Complex = DSPDoubleComplex;
    static constexpr auto create = vDSP_create_fftsetupD;
    static constexpr auto destroy = vDSP_destroy_fftsetupD;
    static constexpr auto zript = vDSP_fft_zriptD;
    static constexpr auto zropt = vDSP_fft_zroptD;
    static constexpr auto zopt = vDSP_fft_zoptD;
    static constexpr auto ctoz = vDSP_ctozD;
    static constexpr auto ztoc = vDSP_ztocD;
};
} // namespace vplat
