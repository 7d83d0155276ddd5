/*
 * Convolves channels with one impulse split into partitions of kBlockSize taps, without latency.
 * The first two partitions, the head, are applied to the current samples, directly by mHead or by
 * FFT when a whole block arrives at once. The other partitions, the tail, are multiplied as
 * spectra with stored input blocks and queued in mOutputRing ahead of need. Tail and FFT head
 * share the accumulators and mScratch, so process finishes a pending tail before it transforms the
 * next block.
 */
#include "dsp/KRNPartitionedConvolver.h"

#include "dsp/KRNPlatformMath.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// ln(10)/20: decibels to the exponent of an amplitude.
constexpr double kDecibelsToExponent = 0.11512925464970228;

template <typename T>
void copySamples(T* to, const T* from, unsigned int n)
{
    std::memcpy(to, from, std::size_t{n} * sizeof(T));
}
} // namespace

// The partition count rounds up: with blocks of 128, 300 taps give (300 + 127) / 128 = 3. At least
// two exist because headByFFT reads two entries even for a short impulse, and P + 1 delay-line
// blocks let it reach the block two before the newest.
template <typename T>
KRNPartitionedConvolver<T>::KRNPartitionedConvolver(unsigned int numChannels, unsigned int impulseLength)
    : mNumChannels(numChannels), mNumPartitions(std::max((impulseLength + kBlockSize - 1) / kBlockSize, 2u)),
      mHead(numChannels, kBlockSize, kHeadLength), mFFTInput(kFFTSize, true), mSpectra(mNumPartitions),
      mAccRe(numChannels, kBlockSize), mAccIm(numChannels, kBlockSize), mTailOverlap(numChannels, kBlockSize),
      mHeadOverlap(numChannels, kBlockSize), mOutBlock(numChannels, kBlockSize), mScratch(kFFTSize, true),
      mBlockSpectrum(2, kBlockSize), mForwardFFT(std::make_unique<Workspace>(kFFTSize)),
      mInverseFFT(std::make_unique<Workspace>(kFFTSize)), mInputRing(numChannels, kFFTSize, false),
      mOutputRing(numChannels, kFFTSize, false)
{
    for (PartitionSpectrum& spectrum : mSpectra)
    {
        spectrum.re = KRNArray<T>(kBlockSize, true);
        spectrum.im = KRNArray<T>(kBlockSize, true);
    }
    mDelayLines.reserve(numChannels);
    for (unsigned int c = 0; c < numChannels; ++c)
        mDelayLines.push_back(std::make_unique<KRNRingBufferM<T>>(2, (mNumPartitions + 1) * kBlockSize, true));
    // The tails of the first two blocks, which are zero.
    mOutputRing.pushValue(kFFTSize, T(0));
}

template <typename T>
KRNPartitionedConvolver<T>::~KRNPartitionedConvolver() = default;

// Taps beyond the partitions are ignored, and overlaps already formed from the previous impulse
// stay. It overwrites mScratch, so it must not run during process.
template <typename T>
void KRNPartitionedConvolver<T>::setImpulse(const T* taps, unsigned int length, T levelFloorDb)
{
    mBypass = false;
    const unsigned int usable = std::min(length, mNumPartitions * kBlockSize);
    // A floor of −120 dB gives exp(−13.8) = 1e−6, so a maximum of 0.5 puts the threshold at 5e−7.
    const T threshold = std::exp(levelFloorDb * T(kDecibelsToExponent)) * KRNPlatformMath<T>::max(taps, usable);

    // Stages taps first … first + count − 1 (zeros past the impulse) at the start of mScratch.
    const auto stage = [&](unsigned int first, unsigned int count) {
        mScratch.clear();
        if (first < usable)
            copySamples(mScratch.data(), taps + first, std::min(count, usable - first));
    };

    stage(0, kHeadLength);
    mHead.setTaps(mScratch.data());

    for (unsigned int i = 0; i < mNumPartitions; ++i)
    {
        // Stored last partition first, so a sum pairs entry e with delay-line position e plus a
        // constant.
        PartitionSpectrum& spectrum = mSpectra[mNumPartitions - 1 - i];
        stage(i * kBlockSize, kBlockSize);
        T sum = 0;
        spectrum.nonZero = false;
        // Stops once the sum passes the threshold; being strict, the test leaves a partition of
        // zeros unmarked even at threshold 0.
        for (unsigned int j = 0; j < kBlockSize && !spectrum.nonZero; ++j)
        {
            sum += std::abs(mScratch[j]);
            spectrum.nonZero = sum > threshold;
        }
        if (spectrum.nonZero)
            vKRN_FFT::Fwd_RtoC_execute(mForwardFFT.get(), mScratch.data(), spectrum.re.data(), spectrum.im.data());
        else
        {
            spectrum.re.clear();
            spectrum.im.clear();
        }
    }
}

// n must not exceed kBlockSize: up to kBlockSize − 1 samples may already wait in mInputRing, which
// has room for kFFTSize.
template <typename T>
void KRNPartitionedConvolver<T>::process(const KRNArrayM<T>& in, KRNArrayM<T>& out, unsigned int n, unsigned int offset)
{
    mInputRing.push(in.channels(), offset, n);
    // Runs after the push, whose samples it counts, and before transformBlock moves the blocks its
    // products read. A call that completes a block also passes its halfway test, so no tail is
    // still pending then.
    tailStep();

    if (n == kBlockSize && mInputRing.fillCount() == kBlockSize)
    {
        // One whole block into an empty collector: the head by FFT.
        transformBlock();
        headByFFT();
        mLastCallPartial = false;
        // Keeps the direct head's history current for a later partial call; done before out is
        // written, since out may be in.
        mHead.append(in.channels(), offset, n);
        for (unsigned int c = 0; c < mNumChannels; ++c)
            vKRN_activeSIMD->vAdd(mOutBlock[c], mOutputRing.read(c), out[c] + offset, n);
        mOutputRing.pop(n);
        return;
    }

    if (mInputRing.fillCount() >= kBlockSize)
        transformBlock();
    mLastCallPartial = true;
    mHead.process(in.channels(), mNumChannels, out.channels(), offset, n);
    for (unsigned int c = 0; c < mNumChannels; ++c)
        vKRN_activeSIMD->vAdd(mOutputRing.read(c), out[c] + offset, n);
    mOutputRing.pop(n);
}

template <typename T>
void KRNPartitionedConvolver<T>::processRun(KRNArrayM<T>& io, unsigned int n)
{
    if (n <= kBlockSize)
    {
        process(io, io, n, 0);
        return;
    }
    // Cut at block boundaries so that whole blocks can take the FFT path: with blocks of 128, 28
    // samples pending and n = 300, the pieces are 100, 128 and 72.
    for (unsigned int offset = 0; offset < n;)
    {
        const unsigned int piece = std::min(kBlockSize - pendingInput(), n - offset);
        process(io, io, piece, offset);
        offset += piece;
    }
}

template <typename T>
void KRNPartitionedConvolver<T>::reset()
{
    for (const auto& delayLine : mDelayLines)
        delayLine->clear();
    mHead.clearHistory();
    mInputRing.clear();
    mOutputRing.clear();
    // Restores the lead of two blocks: process pops a whole block before the first tail is pushed.
    mOutputRing.pushValue(kFFTSize, T(0));
    mTailOverlap.clear();
    mHeadOverlap.clear();
    clearAccumulators();
    mTailPending = false;
    mTailProgress = 0;
}

template <typename T>
void KRNPartitionedConvolver<T>::transformBlock()
{
    for (unsigned int c = 0; c < mNumChannels; ++c)
    {
        // The second half of mFFTInput has to stay zero, so that multiplying by a partition's
        // spectrum gives a linear convolution, not a circular one.
        copySamples(mFFTInput.data(), mInputRing.read(c), kBlockSize);
        vKRN_FFT::Fwd_RtoC_execute(mForwardFFT.get(), mFFTInput.data(), mBlockSpectrum[0], mBlockSpectrum[1]);
        mDelayLines[c]->push(mBlockSpectrum.channels(), 0, kBlockSize);
    }
    mInputRing.pop(kBlockSize);
    mTailPending = true;
    mTailProgress = 0;
}

// The first call after a transform sums the products; later ones only test whether to finish. With
// P = 4, entry 0 (partition 3) meets position 3 and entry 1 (partition 2) the newest block at 4.
// With P = 2 nothing is summed, but a block is still pushed to balance the pops.
template <typename T>
void KRNPartitionedConvolver<T>::tailStep()
{
    if (!mTailPending)
        return;
    // Entry e is partition P − 1 − e; position e + 3 holds the block P − 3 − e blocks older than
    // the newest, so every tail partition j ≥ 2 meets the block j − 2 blocks older: the sum is
    // the tail of the block two blocks after the newest.
    for (unsigned int e = mTailProgress; e + 3 <= mNumPartitions; ++e)
        accumulate(e, e + 3);
    mTailProgress = mNumPartitions - 2;

    // Finished once more than half of the next block is collected (more than 64 samples).
    if (2 * mInputRing.fillCount() <= kBlockSize)
        return;
    mTailPending = false;
    for (unsigned int c = 0; c < mNumChannels; ++c)
    {
        inverseAccumulator(c);
        vKRN_activeSIMD->vAdd(mScratch.data(), mTailOverlap[c], mOutBlock[c], kBlockSize);
        copySamples(mTailOverlap[c], mScratch.data() + kBlockSize, kBlockSize);
    }
    mOutputRing.push(mOutBlock.channels(), 0, kBlockSize);
    clearAccumulators();
}

template <typename T>
void KRNPartitionedConvolver<T>::headByFFT()
{
    const unsigned int p = mNumPartitions;
    // After direct heads the overlap of the previous block was never formed: X[k−1]·H0 +
    // X[k−2]·H1, second half.
    if (mLastCallPartial)
    {
        accumulate(p - 2, p - 2);
        accumulate(p - 1, p - 1);
        for (unsigned int c = 0; c < mNumChannels; ++c)
        {
            inverseAccumulator(c);
            copySamples(mHeadOverlap[c], mScratch.data() + kBlockSize, kBlockSize);
        }
        clearAccumulators();
    }
    // X[k]·H0 + X[k−1]·H1 for the newest block k.
    accumulate(p - 2, p - 1);
    accumulate(p - 1, p);
    for (unsigned int c = 0; c < mNumChannels; ++c)
    {
        inverseAccumulator(c);
        vKRN_activeSIMD->vAdd(mScratch.data(), mHeadOverlap[c], mOutBlock[c], kBlockSize);
        copySamples(mHeadOverlap[c], mScratch.data() + kBlockSize, kBlockSize);
    }
    // The tail that transformBlock has just made pending sums into these accumulators next and
    // must start from zero.
    clearAccumulators();
}

template <typename T>
void KRNPartitionedConvolver<T>::accumulate(unsigned int entry, unsigned int position)
{
    const PartitionSpectrum& h = mSpectra[entry];
    if (!h.nonZero)
        return;
    // The kernels multiply the packed bin 0 as one complex number; its two parts are the real
    // DC and Nyquist bins, each multiplied on its own.
    const auto packedBinZero = [&](unsigned int c, T savedRe, T savedIm) {
        mAccRe[c][0] = savedRe + delayLineRe(c, position)[0] * h.re[0];
        mAccIm[c][0] = savedIm + delayLineIm(c, position)[0] * h.im[0];
    };
    unsigned int c = 0;
    for (; c + 1 < mNumChannels; c += 2)
    {
        // Saved because the kernel also adds its complex product to bin 0. For a block with DC 2
        // and Nyquist 3 and a partition with 4 and 5, that adds −7 and 22 where 8 and 15 are
        // needed.
        const T re0 = mAccRe[c][0], im0 = mAccIm[c][0];
        const T re1 = mAccRe[c + 1][0], im1 = mAccIm[c + 1][0];
        vKRN_activeSIMD->zvMulAdd2(delayLineRe(c, position), delayLineIm(c, position), delayLineRe(c + 1, position),
                                   delayLineIm(c + 1, position), h.re.data(), h.im.data(), mAccRe[c], mAccIm[c],
                                   mAccRe[c + 1], mAccIm[c + 1], kBlockSize);
        packedBinZero(c, re0, im0);
        packedBinZero(c + 1, re1, im1);
    }
    if (c < mNumChannels)
    {
        const T re0 = mAccRe[c][0], im0 = mAccIm[c][0];
        vKRN_activeSIMD->zvMulAdd(delayLineRe(c, position), delayLineIm(c, position), h.re.data(), h.im.data(),
                                  mAccRe[c], mAccIm[c], kBlockSize);
        packedBinZero(c, re0, im0);
    }
}

// Leaves the scaled result in mScratch, which the next channel overwrites, so callers use it at
// once.
template <typename T>
void KRNPartitionedConvolver<T>::inverseAccumulator(unsigned int c)
{
    vKRN_FFT::Inv_CtoR_execute(mInverseFFT.get(), mAccRe[c], mAccIm[c], mScratch.data());
    vKRN_activeSIMD->vsMul(mScratch.data(), T(1) / T(kFFTSize), mScratch.data(), kFFTSize);
}

template <typename T>
void KRNPartitionedConvolver<T>::clearAccumulators()
{
    mAccRe.clear();
    mAccIm.clear();
}

// Position 0 is the oldest block held and P the newest; each push moves the blocks down one
// position.
template <typename T>
const T* KRNPartitionedConvolver<T>::delayLineRe(unsigned int c, unsigned int position) const
{
    return mDelayLines[c]->read(0) + position * kBlockSize;
}

template <typename T>
const T* KRNPartitionedConvolver<T>::delayLineIm(unsigned int c, unsigned int position) const
{
    return mDelayLines[c]->read(1) + position * kBlockSize;
}

template class KRNPartitionedConvolver<float>;
template class KRNPartitionedConvolver<double>;
