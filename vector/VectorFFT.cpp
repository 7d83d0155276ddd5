/*
 * Runs radix-2 FFTs of float and double data by calling the platform routines on a workspace that
 * holds the setup and the buffers. The public transform methods differ mainly in the factor they
 * choose and end in one of three helpers for forward real, inverse real and complex data. Real
 * transforms pass through the workspace's split buffers, while complex ones go straight from input
 * to output. Scaling comes last, as a separate multiplication. The explicit instantiations at the
 * end supply the code that other translation units link against.
 */
#include "vector/VectorFFT.h"

#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace vKRN_FFT
{
namespace
{
// The platform's temporary buffer: 4 values per point, up to this many points.
constexpr unsigned int kTempPointLimit = 16384;

template <typename T>
T* allocateBuffer(std::size_t count)
{
    // The memory is uninitialised and must be released with std::free, as the FFTData destructor
    // does.
    void* memory = std::malloc(count * sizeof(T));
    if (memory == nullptr)
        throw std::bad_alloc();
    return static_cast<T*>(memory);
}

template <typename T>
using Routines = vplat::FFTRoutines<T>;

template <typename T>
typename Routines<T>::Setup createSetup(unsigned int log2n)
{
    const auto setup = Routines<T>::create(log2n, vplat::kFFTRadix2);
    if (setup == nullptr)
        throw std::bad_alloc();
    return setup;
}

// Out-of-place platform transforms take their input as a mutable split pair but leave it as it is.
template <typename T>
typename Routines<T>::Split inputPair(const T* re, const T* im)
{
    // A pair made here must not go to an in-place routine, which would write through the caller's
    // const pointers.
    return {const_cast<T*>(re), const_cast<T*>(im)};
}

template <typename T>
void scaleInPlace(T* x, T scale, unsigned int count)
{
    // The exact comparison is enough, because unscaled callers pass a literal 1 and 1/n is exactly
    // 1 for n = 1.
    if (scale != T(1))
        vKRN_activeSIMD->vsMul(x, scale, x, count);
}

template <typename T>
T reciprocalLength(const FFTDataBase<T>& data)
{
    // n is a power of two, so the result is exact: n = 8 gives 0.125.
    return T(1) / static_cast<T>(data.n);
}

// n reals, read as n/2 interleaved pairs, into the split buffers; the platform's real FFT in
// place leaves twice the packed transform there.
template <typename T>
void forwardRealInWorkspace(FFTData<RealData, T>& data, const T* in)
{
    using R = Routines<T>;
    // For n = 8, realp receives in[0], in[2], in[4], in[6] and imagp receives in[1], in[3], in[5],
    // in[7]. The in-place transform then overwrites this copy and not the caller's input.
    R::ctoz(reinterpret_cast<const typename R::Complex*>(in), 2, &data.split, 1, data.n / 2);
    R::zript(data.setup, &data.split, 1, &data.temp, data.log2n, vplat::kFFTDirection_Forward);
}

// `scale` includes the 1/2 that turns the platform's result into the transform.
template <typename T>
void forwardReal(FFTData<RealData, T>& data, const T* in, T* outRe, T* outIm, T scale)
{
    // The input is fully read into the workspace before any output is written, so outRe or outIm
    // may share memory with in.
    forwardRealInWorkspace(data, in);
    vKRN_activeSIMD->vsMul(data.split.realp, scale, outRe, data.n / 2);
    vKRN_activeSIMD->vsMul(data.split.imagp, scale, outIm, data.n / 2);
}

template <typename T>
void inverseReal(FFTData<RealData, T>& data, const T* inRe, const T* inIm, T* out, T scale)
{
    using R = Routines<T>;
    const typename R::Split in = inputPair(inRe, inIm);
    // The inverse goes to the split buffers, so the caller's spectrum is only read. Unlike the
    // forward case no factor of 1/2 is needed: an undoubled packed spectrum comes back as n times
    // the signal.
    R::zropt(data.setup, &in, 1, &data.split, 1, &data.temp, data.log2n, vplat::kFFTDirection_Inverse);
    R::ztoc(&data.split, 1, reinterpret_cast<typename R::Complex*>(out), 2, data.n / 2);
    scaleInPlace(out, scale, data.n);
}

template <typename T>
void complexTransform(FFTData<ComplexData, T>& data, const T* inRe, const T* inIm, T* outRe, T* outIm,
                      vplat::FFTDirection direction, T scale)
{
    using R = Routines<T>;
    const typename R::Split in = inputPair(inRe, inIm);
    const typename R::Split out{outRe, outIm};
    R::zopt(data.setup, &in, 1, &out, 1, &data.temp, data.log2n, direction);
    scaleInPlace(outRe, scale, data.n);
    scaleInPlace(outIm, scale, data.n);
}

// The factor of the forward transforms for a convention; the inverse ones use its opposite.
template <typename T>
T forwardScale(Scaling s, const FFTDataBase<T>& data)
{
    // Any value other than ScaleInverse selects the divided forward transform. For n = 8,
    // ScaleInverse gives 1 here and 0.125 in inverseScale, and other values swap the two, so the
    // product is 1/n either way.
    return s == ScaleInverse ? T(1) : reciprocalLength(data);
}

template <typename T>
T inverseScale(Scaling s, const FFTDataBase<T>& data)
{
    return s == ScaleInverse ? reciprocalLength(data) : T(1);
}
} // namespace

template <typename T>
FFTDataBase<T>::FFTDataBase(unsigned int length, unsigned int shortest)
    : log2n(static_cast<unsigned int>(std::countr_zero(length))), n(length)
{
    // log2n is computed before this check, so a rejected length such as 12 briefly yields 2, but
    // the exception keeps that object from existing.
    if (length < shortest || !std::has_single_bit(length))
        throw std::runtime_error("vKRN_FFT: FFT length is not a power of two");
}

template <DataType Kind, typename T>
FFTData<Kind, T>::FFTData(unsigned int length, Unacquired) : FFTDataBase<T>(length, Kind == RealData ? 2 : 1)
{
}

// Once the delegated constructor returns, the object counts as constructed, so an exception in
// this body runs the destructor. Pointers not yet acquired are still null then.
template <DataType Kind, typename T>
FFTData<Kind, T>::FFTData(unsigned int length) : FFTData(length, Unacquired{})
{
    // For complex data work is an empty struct without these methods, so the branch has to be
    // discarded at compile time.
    if constexpr (Kind == RealData)
    {
        work.allocateArray(length);
        work.clear();
    }
    setup = createSetup<T>(this->log2n);
    // 1024 points give 4096 elements per part; from 16384 points on it stays at 65536.
    const std::size_t tempLength = 4 * std::size_t{std::min(length, kTempPointLimit)};
    temp.realp = allocateBuffer<T>(tempLength);
    temp.imagp = allocateBuffer<T>(tempLength);
    // The mask matters only for length 1, the one odd length accepted: 1 gives 2 elements, 1024
    // gives 1026.
    const std::size_t splitLength = std::size_t{length & ~1u} + 2;
    split.realp = allocateBuffer<T>(splitLength);
    split.imagp = allocateBuffer<T>(splitLength);
}

template <DataType Kind, typename T>
FFTData<Kind, T>::~FFTData()
{
    std::free(split.realp);
    std::free(split.imagp);
    std::free(temp.realp);
    std::free(temp.imagp);
    // The setup is null when the constructor failed before or while creating it; std::free accepts
    // null by itself.
    if (setup != nullptr)
        Routines<T>::destroy(setup);
}

template <DataType Kind, typename T>
void FFTData<Kind, T>::init(unsigned int newLog2n)
{
    // Creating first means that a failure throws with the old setup still in place. The member
    // log2n is not changed, so the transforms here keep running at the workspace's own length.
    const Setup fresh = createSetup<T>(newLog2n);
    Routines<T>::destroy(setup);
    setup = fresh;
}

template <typename T>
void Fwd_RtoC_execute(FFTData<RealData, T>* data, const T* in, T* outRe, T* outIm)
{
    // The 0.5 cancels the platform's doubling, which leaves the unscaled transform. data is
    // dereferenced unchecked and must not be null.
    forwardReal(*data, in, outRe, outIm, T(0.5));
}

template <typename T>
void Inv_CtoR_execute(FFTData<RealData, T>* data, const T* inRe, const T* inIm, T* out)
{
    inverseReal(*data, inRe, inIm, out, T(1));
}

template <typename T>
Fwd_RtoC<T>::Fwd_RtoC(unsigned int n) : mData(std::make_unique<FFTData<RealData, T>>(n))
{
}

template <typename T>
void Fwd_RtoC<T>::execute(const T* in, T* outRe, T* outIm)
{
    Fwd_RtoC_execute(mData.get(), in, outRe, outIm);
}

template <typename T>
void Fwd_RtoC<T>::executeRaw(const T* in, T* outRe, T* outIm)
{
    Fwd_RtoC_execute(mData.get(), in, outRe, outIm);
}

template <typename T>
void Fwd_RtoC<T>::executeTrue(const T* in, T* outRe, T* outIm)
{
    // Both factors are powers of two, so one multiplication equals two.
    forwardReal(*mData, in, outRe, outIm, T(0.5) * reciprocalLength(*mData));
}

template <typename T>
void Fwd_RtoC<T>::execute(const T* in)
{
    // The result lasts only until the next transform on this object overwrites the split buffers.
    forwardRealInWorkspace(*mData, in);
}

template <typename T>
T Fwd_RtoC<T>::getScale(Scaling s) const
{
    // The factor is relative to the true transform: code that scales the split buffers itself must
    // also apply the 1/2.
    return forwardScale(s, *mData);
}

template <typename T, vplat::FFTDirection Direction>
ComplexFFT<T, Direction>::ComplexFFT(unsigned int n) : mData(std::make_unique<FFTData<ComplexData, T>>(n))
{
}

template <typename T, vplat::FFTDirection Direction>
void ComplexFFT<T, Direction>::execute(const T* inRe, const T* inIm, T* outRe, T* outIm)
{
    const T scale = Direction == vplat::kFFTDirection_Forward ? T(1) : reciprocalLength(*mData);
    complexTransform(*mData, inRe, inIm, outRe, outIm, Direction, scale);
}

template <typename T, vplat::FFTDirection Direction>
void ComplexFFT<T, Direction>::executeRaw(const T* inRe, const T* inIm, T* outRe, T* outIm)
{
    complexTransform(*mData, inRe, inIm, outRe, outIm, Direction, T(1));
}

template <typename T, vplat::FFTDirection Direction>
void ComplexFFT<T, Direction>::executeTrue(const T* inRe, const T* inIm, T* outRe, T* outIm)
{
    const T scale = Direction == vplat::kFFTDirection_Forward ? reciprocalLength(*mData) : T(1);
    complexTransform(*mData, inRe, inIm, outRe, outIm, Direction, scale);
}

template <typename T, vplat::FFTDirection Direction>
T ComplexFFT<T, Direction>::getScale(Scaling s) const
{
    // ScaleInverse matches the factor of execute and ScaleForward that of executeTrue, in both
    // directions. Asking for it does not change what the transforms do.
    return Direction == vplat::kFFTDirection_Forward ? forwardScale(s, *mData) : inverseScale(s, *mData);
}

template <typename T>
Inv_CtoR<T>::Inv_CtoR(unsigned int n) : mData(std::make_unique<FFTData<RealData, T>>(n))
{
}

template <typename T>
void Inv_CtoR<T>::execute(const T* inRe, const T* inIm, T* out)
{
    inverseReal(*mData, inRe, inIm, out, reciprocalLength(*mData));
}

template <typename T>
void Inv_CtoR<T>::executeRaw(const T* inRe, const T* inIm, T* out)
{
    Inv_CtoR_execute(mData.get(), inRe, inIm, out);
}

template <typename T>
void Inv_CtoR<T>::executeTrue(const T* inRe, const T* inIm, T* out)
{
    // No division is needed here, since Fwd_RtoC::executeTrue has already divided by n.
    Inv_CtoR_execute(mData.get(), inRe, inIm, out);
}

template <typename T>
T Inv_CtoR<T>::getScale(Scaling s) const
{
    return inverseScale(s, *mData);
}

// These match the extern declarations in the header; another element type needs an entry in both
// places.
template class FFTDataBase<float>;
template class FFTDataBase<double>;
template class FFTData<RealData, float>;
template class FFTData<RealData, double>;
template class FFTData<ComplexData, float>;
template class FFTData<ComplexData, double>;
template class Fwd_RtoC<float>;
template class Fwd_RtoC<double>;
template class ComplexFFT<float, vplat::kFFTDirection_Forward>;
template class ComplexFFT<double, vplat::kFFTDirection_Forward>;
template class ComplexFFT<float, vplat::kFFTDirection_Inverse>;
template class ComplexFFT<double, vplat::kFFTDirection_Inverse>;
template class Inv_CtoR<float>;
template class Inv_CtoR<double>;
// The free functions are defined only in this source file, so callers elsewhere depend on these
// instantiations to link.
template void Fwd_RtoC_execute(FFTData<RealData, float>*, const float*, float*, float*);
template void Fwd_RtoC_execute(FFTData<RealData, double>*, const double*, double*, double*);
template void Inv_CtoR_execute(FFTData<RealData, float>*, const float*, const float*, float*);
template void Inv_CtoR_execute(FFTData<RealData, double>*, const double*, const double*, double*);
} // namespace vKRN_FFT
