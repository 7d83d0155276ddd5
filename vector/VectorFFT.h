#pragma once

#include "platform/VectorPlatform.h"
#include "vector/KRNArray.h"

#include <memory>
#include <type_traits>

// Radix-2 FFTs of one power-of-two length per object, on the platform FFT.
//
// FFTData is the workspace of one length: the platform setup, split-complex buffers the real
// transforms work in and the platform's temporary buffer. Code outside this file runs the
// platform routines on these members itself, so they are public and keep their order.
//
// The transform classes own one workspace each and fix packing and scaling. A packed real
// spectrum of n points is two arrays of n/2: re[0] the value at frequency 0, im[0] the value
// at frequency n/2, re[k] and im[k] bin k for 0 < k < n/2.
//
// Every allocation happens at construction; a transform allocates nothing. A workspace holds
// scratch that every transform overwrites, so one object serves one thread at a time.
namespace vKRN_FFT
{
enum DataType : int
{
    RealData = 0,
    ComplexData = 1,
};

// 1: forward unscaled, inverse divided by n. Any other value: forward divided by n, inverse
// unscaled.
enum Scaling : int
{
    ScaleForward = 0,
    ScaleInverse = 1,
};

template <typename T>
class FFTDataBase
{
public:
    virtual ~FFTDataBase() = default;

    unsigned int log2n;
    unsigned int n;

protected:
    // Throws std::runtime_error "vKRN_FFT: FFT length is not a power of two" unless length is
    // a power of two of at least `shortest` points.
    FFTDataBase(unsigned int length, unsigned int shortest);
};

namespace detail
{
struct NoWorkArray
{
};
} // namespace detail

template <DataType Kind, typename T>
class FFTData : public FFTDataBase<T>
{
public:
    using Split = typename vplat::FFTRoutines<T>::Split;
    using Setup = typename vplat::FFTRoutines<T>::Setup;

    // A real workspace needs at least 2 points (one packed pair), a complex one 1. Throws
    // std::runtime_error "vKRN_FFT: FFT length is not a power of two" for any other length,
    // std::bad_alloc when a buffer or the setup cannot be allocated.
    explicit FFTData(unsigned int n);
    ~FFTData() override;
    FFTData(const FFTData&) = delete;
    FFTData& operator=(const FFTData&) = delete;

    // Replaces the setup by one for 2^log2n points (released after the new one exists).
    // Length and buffers stay, so log2n must be at least the workspace's own.
    void init(unsigned int log2n);

    Split split{}; // (n & ~1) + 2 elements per part
    Split temp{};  // 4 x min(n, 16384) elements per part
    Setup setup{};
    // Real workspaces only: n elements, zeroed at construction, free for the owner's use.
    [[no_unique_address]] std::conditional_t<Kind == RealData, KRNArray<T>, detail::NoWorkArray> work;

private:
    struct Unacquired
    {
    };
    // Checks the length and leaves every resource unacquired, so that the destructor can
    // release whatever the public constructor acquired before it failed.
    FFTData(unsigned int n, Unacquired);
};

// Forward real transform: n reals to a packed spectrum.
template <typename T>
class Fwd_RtoC
{
public:
    explicit Fwd_RtoC(unsigned int n);

    // The discrete Fourier transform, unscaled.
    void execute(const T* in, T* outRe, T* outIm);
    void executeRaw(const T* in, T* outRe, T* outIm);
    // The transform divided by n.
    void executeTrue(const T* in, T* outRe, T* outIm);
    // Leaves the packed platform result, twice the transform, in workspace().split.
    void execute(const T* in);

    T getScale(Scaling s) const;
    const FFTData<RealData, T>& workspace() const { return *mData; }

private:
    std::unique_ptr<FFTData<RealData, T>> mData;
};

// Complex transform of n split values; Fwd_CtoC and Inv_CtoC below.
template <typename T, vplat::FFTDirection Direction>
class ComplexFFT
{
public:
    explicit ComplexFFT(unsigned int n);

    // Forward: the discrete Fourier transform, unscaled. Inverse: divided by n, so that it
    // undoes the forward execute.
    void execute(const T* inRe, const T* inIm, T* outRe, T* outIm);
    // Unscaled.
    void executeRaw(const T* inRe, const T* inIm, T* outRe, T* outIm);
    // Forward: divided by n. Inverse: unscaled, as executeRaw.
    void executeTrue(const T* inRe, const T* inIm, T* outRe, T* outIm);

    T getScale(Scaling s) const;

private:
    std::unique_ptr<FFTData<ComplexData, T>> mData;
};

template <typename T>
using Fwd_CtoC = ComplexFFT<T, vplat::kFFTDirection_Forward>;
template <typename T>
using Inv_CtoC = ComplexFFT<T, vplat::kFFTDirection_Inverse>;

// Inverse real transform: a packed spectrum to n reals.
template <typename T>
class Inv_CtoR
{
public:
    explicit Inv_CtoR(unsigned int n);

    // Divided by n: undoes Fwd_RtoC::execute.
    void execute(const T* inRe, const T* inIm, T* out);
    // Unscaled; executeTrue gives the same values.
    void executeRaw(const T* inRe, const T* inIm, T* out);
    void executeTrue(const T* inRe, const T* inIm, T* out);

    T getScale(Scaling s) const;

private:
    std::unique_ptr<FFTData<RealData, T>> mData;
};

// Fwd_RtoC::execute and Inv_CtoR::executeRaw on a given real workspace.
template <typename T>
void Fwd_RtoC_execute(FFTData<RealData, T>* data, const T* in, T* outRe, T* outIm);
template <typename T>
void Inv_CtoR_execute(FFTData<RealData, T>* data, const T* inRe, const T* inIm, T* out);

extern template class FFTDataBase<float>;
extern template class FFTDataBase<double>;
extern template class FFTData<RealData, float>;
extern template class FFTData<RealData, double>;
extern template class FFTData<ComplexData, float>;
extern template class FFTData<ComplexData, double>;
extern template class Fwd_RtoC<float>;
extern template class Fwd_RtoC<double>;
extern template class ComplexFFT<float, vplat::kFFTDirection_Forward>;
extern template class ComplexFFT<double, vplat::kFFTDirection_Forward>;
extern template class ComplexFFT<float, vplat::kFFTDirection_Inverse>;
extern template class ComplexFFT<double, vplat::kFFTDirection_Inverse>;
extern template class Inv_CtoR<float>;
extern template class Inv_CtoR<double>;
} // namespace vKRN_FFT
