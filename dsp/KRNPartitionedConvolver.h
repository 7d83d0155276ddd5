#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNDirectConvolver.h"
#include "dsp/KRNRingBufferM.h"
#include "vector/KRNArray.h"
#include "vector/VectorFFT.h"

#include <memory>
#include <vector>

// Convolves several channels with a long impulse response without latency, for calls of any
// size.
//
// The impulse is cut into partitions of 128 taps, each transformed with a 256-point real FFT.
// The first two partitions (taps 0 … 255) form the head, computed in the call itself: by two
// spectral products when a call brings one whole block into an empty collector, by direct
// convolution otherwise. The remaining partitions form the tail, accumulated in the frequency
// domain against a delay line of block spectra one block ahead of the output: the tail of
// block k + 2 is summed in the first call after block k is transformed and transformed back
// once more than half of block k + 1 has arrived, so it waits in the output ring before
// block k + 2 begins.
//
// Partitions whose absolute tap sum stays at or below a level floor relative to the largest
// tap are skipped.
//
// Allocates only at construction; setImpulse, process and reset only copy, transform and
// clear. One thread at a time. T = float or double.
template <typename T>
class KRNPartitionedConvolver
{
public:
    static constexpr unsigned int kBlockSize = 128;
    static constexpr unsigned int kFFTSize = 256;
    static constexpr unsigned int kHeadLength = 256;

    // Room for impulses of up to impulseLength taps (at least two partitions). Bypassed until
    // an impulse is set. Throws std::bad_alloc when an allocation fails.
    KRNPartitionedConvolver(unsigned int numChannels, unsigned int impulseLength);
    ~KRNPartitionedConvolver();

    KRNPartitionedConvolver(const KRNPartitionedConvolver&) = delete;
    KRNPartitionedConvolver& operator=(const KRNPartitionedConvolver&) = delete;

    // Takes `length` taps (taps past length count as 0, taps past the constructor's length are
    // ignored) and clears the bypass. Partitions whose absolute tap sum does not exceed
    // exp(levelFloorDb·ln 10 / 20) times the largest tap are skipped. The signal state is kept:
    // owners reset first when the new impulse should not meet the old one's history.
    void setImpulse(const T* taps, unsigned int length, T levelFloorDb);

    // Filters frames offset … offset + n − 1 of every channel, n ≤ 128. in and out may be the
    // same array; both have at least numChannels() channels.
    void process(const KRNArrayM<T>& in, KRNArrayM<T>& out, unsigned int n, unsigned int offset);
    // Filters the first n frames of io in place, any n: runs of more than 128 frames are cut
    // at the block boundaries of the input collector, so whole blocks take the FFT head.
    void processRun(KRNArrayM<T>& io, unsigned int n);

    // Clears the signal state as a new convolver has it; keeps the impulse and the bypass.
    void reset();

    // While set, owners skip process: nothing is loaded, or the owner loaded a unit impulse.
    bool bypass() const { return mBypass; }
    void setBypass(bool bypass) { mBypass = bypass; }

    unsigned int numChannels() const { return mNumChannels; }
    unsigned int numPartitions() const { return mNumPartitions; }
    // Input frames collected towards the next block (0 … 127 between calls).
    unsigned int pendingInput() const { return mInputRing.fillCount(); }

private:
    using Workspace = vKRN_FFT::FFTData<vKRN_FFT::RealData, T>;

    // The plain DFT of 128 taps zero-padded to 256, packed; nonZero false skips it.
    struct PartitionSpectrum
    {
        KRNArray<T> re;
        KRNArray<T> im;
        bool nonZero = false;
    };

    // Transforms the oldest 128 collected samples of every channel into its delay line.
    void transformBlock();
    // Accumulates tail partitions against the delay line and finishes the tail once more
    // than half of the next block is collected.
    void tailStep();
    // acc += (block spectrum at delay-line position) × (spectrum of `entry`), every channel.
    void accumulate(unsigned int entry, unsigned int position);
    // The accumulator of channel c back to 256 time samples in mScratch.
    void inverseAccumulator(unsigned int c);
    void clearAccumulators();
    // Head of the newest block by FFT into mOutBlock, renewing the head overlap.
    void headByFFT();
    const T* delayLineRe(unsigned int c, unsigned int position) const;
    const T* delayLineIm(unsigned int c, unsigned int position) const;

    unsigned int mNumChannels;
    unsigned int mNumPartitions;
    KRNDirectConvolver<T> mHead;
    // Second half stays zero: a block zero-padded to the FFT length.
    KRNArray<T> mFFTInput;
    // Entry P − 1 − i holds partition i.
    std::vector<PartitionSpectrum> mSpectra;
    KRNArrayM<T> mAccRe;
    KRNArrayM<T> mAccIm;
    KRNArrayM<T> mTailOverlap;
    KRNArrayM<T> mHeadOverlap;
    bool mLastCallPartial = false;
    KRNArrayM<T> mOutBlock;
    bool mTailPending = false;
    unsigned int mTailProgress = 0;
    KRNArray<T> mScratch;
    // Row 0 real parts, row 1 imaginary parts.
    KRNArrayM<T> mBlockSpectrum;
    std::unique_ptr<Workspace> mForwardFFT;
    std::unique_ptr<Workspace> mInverseFFT;
    // Per channel the spectra of the last P + 1 blocks, oldest first (rows: re, im).
    std::vector<std::unique_ptr<KRNRingBufferM<T>>> mDelayLines;
    KRNRingBufferM<T> mInputRing;
    // The tail output, one block ahead.
    KRNRingBufferM<T> mOutputRing;
    bool mBypass = true;
};

extern template class KRNPartitionedConvolver<float>;
extern template class KRNPartitionedConvolver<double>;
