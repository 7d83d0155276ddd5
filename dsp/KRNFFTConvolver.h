#pragma once

#include "vector/KRNArray.h"
#include "vector/KRNTypes.h"
#include "vector/VectorFFT.h"

#include <memory>

// Convolves one channel with one fixed impulse of at most a chosen maximum length. Each call
// computes the same result one of two ways: direct convolution, or overlap-add of real FFT
// blocks. The choice compares the call's output count with a crossover length that a cost
// model gives when the impulse is set: short calls go direct, long calls through the FFT.
//
// No signal history is kept between calls: the caller passes the history with the new samples.
// Everything is allocated by the constructor; setImpulse and process allocate nothing. One
// thread at a time. T = float or double.
template <typename T>
class KRNFFTConvolver
{
public:
    // The FFT length N is the smallest power of two above 2·maxImpulseLength − 1; blocks are
    // H = N/2 samples, and H is also the longest impulse accepted. Throws std::bad_alloc when
    // an allocation fails.
    explicit KRNFFTConvolver(unsigned int maxImpulseLength);
    ~KRNFFTConvolver();

    KRNFFTConvolver(const KRNFFTConvolver&) = delete;
    KRNFFTConvolver& operator=(const KRNFFTConvolver&) = delete;

    // Installs an impulse of length ≤ blockSize() samples, given last tap first when reversed
    // is true. Must precede the first process; may replace the impulse at any time.
    void setImpulse(const T* impulse, unsigned int length, bool reversed);

    // output[j] = Σ over k < L of h[k]·input[j + L − 1 − k] for j < n, with h the impulse in
    // natural order and L its length: input holds the L − 1 samples before this block, then
    // the n new ones. output must not overlap input. n = 0 writes nothing.
    void process(const T* input, T* output, unsigned int n);

    unsigned int fftSize() const { return mFFTSize; }
    unsigned int blockSize() const { return mBlockSize; }
    unsigned int impulseLength() const { return mImpulseLength; }
    // Calls of at least this many outputs, compared as unsigned, take the FFT path; a negative
    // value sends every call down the direct path.
    int crossoverLength() const { return mCrossoverLength; }

private:
    using Workspace = vKRN_FFT::FFTData<vKRN_FFT::RealData, T>;

    // One block of the overlap-add chain: the spectrum of timeBlock times the impulse's,
    // transformed back into the next half of the overlap store.
    void processBlock();
    // The plain DFT of timeBlock, packed, into re and im.
    void forward(T* re, T* im);

    unsigned int mFFTSize;
    unsigned int mBlockSize;
    unsigned int mImpulseLength = 0;
    std::unique_ptr<Workspace> mForwardFFT;
    std::unique_ptr<Workspace> mInverseFFT;
    // The impulse last tap first, as the direct path reads it.
    KRNArray<T> mDirectKernel;
    // Its second half stays zero once an impulse is set.
    KRNArray<T> mTimeBlock;
    KRNArray<T> mKernelRe;
    KRNArray<T> mKernelIm;
    // The two real bins of the impulse spectrum; bin 0 of the kernel holds 1 + 0i instead, so
    // the complex product passes the block's packed bin 0 through for its own scaling.
    T mKernelDc = 0;
    T mKernelNyquist = 0;
    KRNArray<T> mBlockRe;
    KRNArray<T> mBlockIm;
    KRNSplitComplex<T> mKernelSpectrum;
    KRNSplitComplex<T> mBlockSpectrum;
    // H − L: leading zeros of each call's first block.
    unsigned int mFirstBlockZeros = 0;
    int mCrossoverLength = 0;
    // Two halves of N: the newest block result at writePos, the previous one's second half at
    // tailPos.
    KRNArray<T> mOverlap;
    unsigned int mWritePos = 0;
    unsigned int mTailPos = 0;
};

extern template class KRNFFTConvolver<float>;
extern template class KRNFFTConvolver<double>;
