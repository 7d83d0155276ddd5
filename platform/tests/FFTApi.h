#pragma once

#include "platform/VectorPlatform.h"

#include <memory>
#include <type_traits>

// The float and double FFT routines under one name, with the tolerance of each precision, so each
// test is written once for both.
template <class T>
struct FFTApi;

template <>
struct FFTApi<float> : vplat::FFTRoutines<float>
{
    static constexpr double tolerance = 1e-5;
};

template <>
struct FFTApi<double> : vplat::FFTRoutines<double>
{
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
