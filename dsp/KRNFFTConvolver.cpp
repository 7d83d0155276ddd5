#include "dsp/KRNFFTConvolver.h"

#include "dsp/KRNPlatformMath.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace
{
// The cost model's weight of an FFT block against direct multiply-adds, per precision.
template <typename T>
constexpr T kFFTCostFactor = T(2);
template <>
constexpr float kFFTCostFactor<float> = 1.33f;

// FFT path when n·L ≥ 8·n·log2(H) + 16·(2H − 1)·log2(H): n ≥ 16·(2H − 1)·log2(H) / (L − 8·log2(H)),
// written with natural logarithms and ln 2 rounded to single precision, rounded half away from
// zero and kept to its low 32 bits. Impulses of at most 8·log2(H) taps give a negative value:
// direct for every n.
template <typename T>
int crossoverFor(unsigned int blockSize, unsigned int impulseLength)
{
    const T logH = std::log(static_cast<T>(blockSize));
    const T ln2 = static_cast<T>(static_cast<float>(std::numbers::ln2));
    const T c = kFFTCostFactor<T> * T(8) * (T(1) - T(2) * static_cast<T>(blockSize)) * logH /
                (T(8) * logH - static_cast<T>(impulseLength) * ln2);
    const T rounded = std::trunc(c + std::copysign(std::nextafter(T(0.5), T(0)), c));
    // Where the denominator is a rounding residue the value leaves 64 bits; both paths give the
    // same output there, so take the direct one.
    if (!(std::abs(rounded) < T(9.0e18)))
        return -1;
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
}

// Smallest power of two above 2K − 1.
unsigned int fftSizeFor(unsigned int maxImpulseLength)
{
    unsigned int v = 2 * maxImpulseLength - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

template <typename T>
auto* asComplex(T* samples)
{
    return reinterpret_cast<typename vplat::FFTRoutines<T>::Complex*>(samples);
}
} // namespace

template <typename T>
KRNFFTConvolver<T>::KRNFFTConvolver(unsigned int maxImpulseLength)
    : mFFTSize(fftSizeFor(maxImpulseLength)), mBlockSize(mFFTSize / 2),
      mForwardFFT(std::make_unique<Workspace>(mFFTSize)), mInverseFFT(std::make_unique<Workspace>(mFFTSize)),
      mDirectKernel(mBlockSize, true), mTimeBlock(mFFTSize, true), mKernelRe(mFFTSize, true), mKernelIm(mFFTSize, true),
      mBlockRe(mFFTSize, true),
      mBlockIm(mFFTSize, true), mKernelSpectrum{mKernelRe.data(), mKernelIm.data()}, mBlockSpectrum{mBlockRe.data(),
                                                                                                    mBlockIm.data()},
      mOverlap(2 * mFFTSize, true)
{
}

template <typename T>
KRNFFTConvolver<T>::~KRNFFTConvolver() = default;

template <typename T>
void KRNFFTConvolver<T>::setImpulse(const T* impulse, unsigned int length, bool reversed)
{
    mImpulseLength = length;
    std::copy(impulse, impulse + length, mDirectKernel.data());
    if (!reversed)
        KRNPlatformMath<T>::reverse(mDirectKernel.data(), length);
    mFirstBlockZeros = mBlockSize - length;

    mTimeBlock.clear();
    std::copy(impulse, impulse + length, mTimeBlock.data());
    if (reversed)
        KRNPlatformMath<T>::reverse(mTimeBlock.data(), length);
    forward(mKernelRe.data(), mKernelIm.data());
    mKernelDc = mKernelRe[0];
    mKernelNyquist = mKernelIm[0];
    mKernelRe[0] = T(1);
    mKernelIm[0] = T(0);

    mCrossoverLength = crossoverFor<T>(mBlockSize, length);
}

template <typename T>
void KRNFFTConvolver<T>::forward(T* re, T* im)
{
    Workspace& w = *mForwardFFT;
    using Routines = vplat::FFTRoutines<T>;
    Routines::ctoz(asComplex(mTimeBlock.data()), 2, &w.split, 1, mBlockSize);
    Routines::zript(w.setup, &w.split, 1, &w.temp, w.log2n, vplat::kFFTDirection_Forward);
    // The platform's forward real transform is twice the DFT.
    vKRN_activeSIMD->vsMul(w.split.realp, T(0.5), re, mBlockSize);
    vKRN_activeSIMD->vsMul(w.split.imagp, T(0.5), im, mBlockSize);
}

template <typename T>
void KRNFFTConvolver<T>::processBlock()
{
    mTailPos = mWritePos + mBlockSize;
    mWritePos = (mWritePos + mFFTSize) % (2 * mFFTSize);

    forward(mBlockRe.data(), mBlockIm.data());
    mBlockRe[0] *= mKernelDc;
    mBlockIm[0] *= mKernelNyquist;
    vKRN_activeSIMD->zvMul(&mBlockSpectrum, &mKernelSpectrum, mBlockSize);

    Workspace& w = *mInverseFFT;
    using Routines = vplat::FFTRoutines<T>;
    typename Routines::Split spectrum{mBlockRe.data(), mBlockIm.data()};
    Routines::zropt(w.setup, &spectrum, 1, &w.split, 1, &w.temp, w.log2n, vplat::kFFTDirection_Inverse);
    T* result = mOverlap.data() + mWritePos;
    Routines::ztoc(&w.split, 1, asComplex(result), 2, mBlockSize);
    vKRN_activeSIMD->vsMul(result, T(1) / static_cast<T>(w.n), result, mFFTSize);
}

template <typename T>
void KRNFFTConvolver<T>::process(const T* input, T* output, unsigned int n)
{
    if (n == 0)
        return;
    const unsigned int h = mBlockSize;
    const unsigned int l = mImpulseLength;
    if (n < static_cast<unsigned int>(mCrossoverLength))
    {
        KRNPlatformMath<T>::correlate(input, mDirectKernel.data(), output, n, l);
        return;
    }

    T* time = mTimeBlock.data();
    const T* overlap = mOverlap.data();
    // The first block carries the history into the chain: only its last in-block sample is an
    // output.
    std::fill(time, time + mFirstBlockZeros, T(0));
    std::copy(input, input + l, time + mFirstBlockZeros);
    processBlock();
    output[0] = overlap[mWritePos + h - 1];

    // Blocks that make up the n + H − 1 positions after the first block's start: the full ones,
    // then a shorter tail.
    const unsigned int blocks = (n + 2 * (h - 1)) / h;
    const unsigned int done = blocks > 2 ? blocks - 1 : 1;
    for (unsigned int b = 1; b < done; ++b)
    {
        std::copy_n(input + b * h - mFirstBlockZeros, h, time);
        processBlock();
        vKRN_activeSIMD->vAdd(overlap + mWritePos, overlap + mTailPos, output + (b - 1) * h + 1, h);
    }
    const unsigned int tail = n + h - 1 - done * h;
    if (tail == 0)
        return;
    std::copy_n(input + done * h - mFirstBlockZeros, tail, time);
    std::fill(time + tail, time + h, T(0));
    processBlock();
    vKRN_activeSIMD->vAdd(overlap + mWritePos, overlap + mTailPos, output + (done - 1) * h + 1, tail);
}

template class KRNFFTConvolver<float>;
template class KRNFFTConvolver<double>;
