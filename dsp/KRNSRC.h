#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNFFTConvolver.h"
#include "dsp/KRNRingBufferM.h"
#include "vector/KRNArray.h"

#include <cstdint>
#include <memory>

// Converts multichannel blocks of float samples from one fixed rate to another through a
// Kaiser-windowed sinc low-pass (optionally minimum phase). The case is chosen at set-up:
// - equal rates: a plain copy;
// - integer upsampling by R: zero-stuffing, then the FFT convolver at the destination rate;
// - integer downsampling by R: a decimating FIR that computes only the kept outputs;
// - any other ratio L/M: a polyphase bank that computes only the needed outputs.
//
// T is the working precision: double converts the blocks to double inside; float works in
// float and skips the filter work while the whole history is exact zeros (integer ratios).
//
// setup allocates everything, off the audio thread; processSrc and reset allocate nothing. One
// thread at a time. Errors are std::runtime_error with the texts given at each operation.
template <typename T>
class KRNSRC
{
public:
    KRNSRC();
    ~KRNSRC();

    KRNSRC(const KRNSRC&) = delete;
    KRNSRC& operator=(const KRNSRC&) = delete;

    // Exactly one of the two block sizes is given; the other follows from the ratio. Returns 0
    // when set up, 1 (nothing usable, setup may be called again) unless exactly one is given.
    // Quality 0 … 8 selects the filter preset (others: quality 2); minimumPhase 1 asks for a
    // minimum-phase filter. Rates are taken as whole hertz. Throws
    //   "KRNSRC: can't call setup twice" once set up (the first set-up stays);
    //   "KRNSRC: source Sr is out of bounds", "KRNSRC: dest Sr is out of bounds" for a rate
    //   that is not a number or not finite, and for unequal rates one below 8000 or above
    //   2^31 − 1; equal rates take any rate above 0;
    // std::bad_alloc when an allocation fails.
    std::int16_t setup(const unsigned int* sourceBlock, const unsigned int* destBlock, unsigned int numChannels,
                       int quality, int minimumPhase, double sourceSr, double destSr);

    // Converts sourceLength frames of source and writes the frames produced (possibly none
    // while the history fills) to dest and their count to *destLength. dest must hold
    // destCapacity() frames of numChannels() channels. Blocks pass between the caller's arrays
    // and the converter's channels by forEachChannelPair's rule. Throws
    //   "KRNSRC: mSetupSuccess != true" before a successful setup;
    //   "KRNSRC: sourceLength is too big" above sourceBlockSize();
    // before any output is written. Calls within the block size never meet the two guards of
    // the buffers, "KRNSRC: processSrc(), mSourceCirc not enough free space" and
    // "KRNSRC: processSrc(), destLength too big".
    void processSrc(const KRNArrayM<float>& source, unsigned int sourceLength, KRNArrayM<float>& dest,
                    unsigned int* destLength);

    // Back to the state right after setup. Nothing before a successful setup.
    void reset();

    // Frames of the destination rate by which the converter delays a signal: the filter's own
    // delay (none for minimum phase) plus the offset at which its input meets the history,
    // never below 0. 0 for equal rates and before setup.
    double getLatency() const;

    bool isSetUp() const { return mSetupSuccess; }
    unsigned int numChannels() const { return mNumChannels; }
    unsigned int sourceBlockSize() const { return mSourceBlockSize; }
    unsigned int destBlockSize() const { return mDestBlockSize; }
    unsigned int destCapacity() const { return mDestCapacity; }
    double sourceSr() const { return mSourceSr; }
    double destSr() const { return mDestSr; }
    // 0 equal rates, 1 up, 2 down.
    int mode() const { return mMode; }
    double ratio() const { return mRatio; }
    bool isFractional() const { return mFractional; }
    unsigned int upFactor() const { return mUpFactor; }
    unsigned int downFactor() const { return mDownFactor; }
    double attenuationDb() const { return mAttenuationDb; }
    double cutoff() const { return mCutoff; }
    double beta() const { return mBeta; }
    unsigned int numTaps() const { return mNumTaps; }
    unsigned int tapsPerPhase() const { return mTapsPerPhase; }
    // numTaps() taps, time-reversed, summing to 1 (down), the ratio (up) or L (L/M).
    const T* filter() const { return mFilter.data(); }

private:
    void buildFilter(int quality);
    void allocateBuffers(const unsigned int* sourceBlock, const unsigned int* destBlock);
    // The history of mTapsPerPhase zeros, counters at 0, nothing silent yet.
    void restart();

    // The caller's block into the working channels, then into the history ring.
    void takeInput(const KRNArrayM<float>& source, unsigned int n);
    // Float twin, integer ratios: notes whether the whole history is zeros after n new frames.
    void trackSilence(unsigned int n);
    // Each writes its output into the working channels and returns its frame count.
    unsigned int processInteger();
    unsigned int processRational();
    // The filtering of the integer ratios: out frames into the working channels.
    void upsample(unsigned int out);
    void downsample(unsigned int out);
    // Throws "KRNSRC: processSrc(), destLength too big" above the capacity, before anything
    // is written.
    unsigned int checkedOutput(long long frames) const;
    // The output of an all-zero history, without filtering.
    void silence(unsigned int frames);
    void deliver(KRNArrayM<float>& dest, unsigned int n);

    unsigned int integerRatio() const { return static_cast<unsigned int>(mRatio); }
    // History length and rounding-up of the ratio that size the ring and the outputs.
    unsigned int ratioCeiling() const;

    bool mSilent = false;
    unsigned int mSilentCount = 0;
    unsigned int mNumChannels = 0;
    bool mSetupSuccess = false;
    std::unique_ptr<KRNRingBufferM<T>> mSourceCirc;
    unsigned int mSourceBlockSize = 0;
    std::unique_ptr<KRNArrayM<T>> mSourceWork;
    std::unique_ptr<KRNArrayM<T>> mDestWork;
    // The current polyphase branch (ratios that are not whole).
    KRNArray<T> mPhaseTaps;
    unsigned int mDestBlockSize = 0;
    unsigned int mDestCapacity = 0;
    double mSourceSr = 0.0;
    double mDestSr = 0.0;
    int mMode = 0;
    // Larger rate over smaller rate.
    double mRatio = 0.0;
    bool mFractional = false;
    unsigned int mUpFactor = 0;
    unsigned int mDownFactor = 0;
    double mAttenuationDb = 0.0;
    double mCutoff = 0.0;
    double mBeta = 0.0;
    unsigned int mNumTaps = 0;
    int mMinimumPhase = 0;
    KRNArray<T> mFilter;
    // History kept in the ring between calls.
    unsigned int mTapsPerPhase = 0;
    // Frame counters of the L/M path; wrapped together once a second of output has passed.
    unsigned int mInputPos = 0;
    unsigned int mOutputPos = 0;
    std::unique_ptr<KRNFFTConvolver<T>> mConvolver;
    // The zero-stuffed input of the convolver (integer upsampling).
    KRNArray<T> mConvInput;
};

extern template class KRNSRC<float>;
extern template class KRNSRC<double>;
