/*
 * Selects FFTW's fftwf_ or fftw_ functions and types at compile time from the sample type, as
 * constexpr function pointers that templates call directly. The two precisions are separate
 * libraries, so a plan or wisdom of one cannot serve the other.
 */
#pragma once

#include <fftw3.h>

// The single- and double-precision FFTW interfaces under one name, so the FFT is written once.
namespace vplat::detail
{
// Left undefined, so a sample type other than float or double fails to compile.
template <class T>
struct FFTW;

template <>
struct FFTW<float>
{
    using Plan = fftwf_plan;
    using Complex = fftwf_complex;
    static constexpr auto malloc = fftwf_malloc;
    // Memory from malloc above must be released with this function, not with the standard free.
    static constexpr auto free = fftwf_free;
    static constexpr auto planForwardReal = fftwf_plan_dft_r2c_1d;
    static constexpr auto planInverseReal = fftwf_plan_dft_c2r_1d;
    static constexpr auto planComplex = fftwf_plan_dft_1d;
    static constexpr auto executeForwardReal = fftwf_execute_dft_r2c;
    // Overwrites its input unless planned otherwise, so callers pass scratch.
    static constexpr auto executeInverseReal = fftwf_execute_dft_c2r;
    static constexpr auto executeComplex = fftwf_execute_dft;
    using Dimension = fftwf_iodim;
    static constexpr auto planSplit = fftwf_plan_guru_split_dft;
    static constexpr auto executeSplit = fftwf_execute_split_dft;
    // Takes no arrays and runs on those the plan was made with, whereas the other execute
    // functions are given theirs at each call.
    static constexpr auto execute = fftwf_execute;
    static constexpr auto destroy = fftwf_destroy_plan;
    static constexpr auto importWisdom = fftwf_import_wisdom_from_string;
};

template <>
struct FFTW<double>
{
    using Plan = fftw_plan;
    using Complex = fftw_complex;
    static constexpr auto malloc = fftw_malloc;
    static constexpr auto free = fftw_free;
    static constexpr auto planForwardReal = fftw_plan_dft_r2c_1d;
    static constexpr auto planInverseReal = fftw_plan_dft_c2r_1d;
    static constexpr auto planComplex = fftw_plan_dft_1d;
    static constexpr auto executeForwardReal = fftw_execute_dft_r2c;
    static constexpr auto executeInverseReal = fftw_execute_dft_c2r;
    static constexpr auto executeComplex = fftw_execute_dft;
    using Dimension = fftw_iodim;
    static constexpr auto planSplit = fftw_plan_guru_split_dft;
    static constexpr auto executeSplit = fftw_execute_split_dft;
    static constexpr auto execute = fftw_execute;
    static constexpr auto destroy = fftw_destroy_plan;
    static constexpr auto importWisdom = fftw_import_wisdom_from_string;
};
} // namespace vplat::detail
