#pragma once

#include "platform/VectorPlatform.h"

#include <memory>
#include <type_traits>

// The float and double FFT routines under one name, so each test is written once for both.
template <class T>
struct FFTApi;

template <>
struct FFTApi<float>
{
    using Setup = vplat::FFTSetup;
    using Split = vplat::DSPSplitComplex;
    using Complex = vplat::DSPComplex;
    static constexpr auto create = vplat::vDSP_create_fftsetup;
    static constexpr auto destroy = vplat::vDSP_destroy_fftsetup;
    static constexpr auto zript = vplat::vDSP_fft_zript;
    static constexpr auto zropt = vplat::vDSP_fft_zropt;
    static constexpr auto zopt = vplat::vDSP_fft_zopt;
    static constexpr auto ctoz = vplat::vDSP_ctoz;
    static constexpr auto ztoc = vplat::vDSP_ztoc;
    static constexpr double tolerance = 1e-5;
};

template <>
struct FFTApi<double>
{
    using Setup = vplat::FFTSetupD;
    using Split = vplat::DSPDoubleSplitComplex;
    using Complex = vplat::DSPDoubleComplex;
    static constexpr auto create = vplat::vDSP_create_fftsetupD;
    static constexpr auto destroy = vplat::vDSP_destroy_fftsetupD;
    static constexpr auto zript = vplat::vDSP_fft_zriptD;
    static constexpr auto zropt = vplat::vDSP_fft_zroptD;
    static constexpr auto zopt = vplat::vDSP_fft_zoptD;
    static constexpr auto ctoz = vplat::vDSP_ctozD;
    static constexpr auto ztoc = vplat::vDSP_ztocD;
    static constexpr double tolerance = 1e-12;
};

template <class T>
struct SetupDeleter
{
    void operator()(typename FFTApi<T>::Setup s) const { FFTApi<T>::destroy(s); }
};

template <class T>
using SetupPtr = std::unique_ptr<std::remove_pointer_t<typename FFTApi<T>::Setup>, SetupDeleter<T>>;

template <class T>
SetupPtr<T> makeSetup(unsigned long log2n)
{
    return SetupPtr<T>(FFTApi<T>::create(log2n, vplat::kFFTRadix2));
}
