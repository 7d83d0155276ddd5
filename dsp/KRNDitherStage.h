#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNDitherNoiseSource.h"
#include "dsp/KRNDitherSetting.h"
#include "dsp/KRNFIRDesigner.h"
#include "dsp/KRNThresholdProcessor.h"
#include "vector/KRNArray.h"

#include <memory>

class KRNDitherStage;

namespace KRNDither
{
// Sends segments above the silence threshold to the stage's dithering quantiser and segments
// of digital silence to plain rounding, so silence stays exactly silent.
template <typename T>
class BlankingProcessor final : public KRNThresholdProcessor<T>
{
public:
    BlankingProcessor(const KRNAudioConfig& config, bool initialBlanked, KRNDitherStage* owner);

    void reset() override;
    // Non-zero while the current segment is rounded without noise.
    int blanked() const { return mBlanked; }

private:
    void processAbove(KRNArrayM<T>& segmentView, unsigned int length) override;
    void processBelow(KRNArrayM<T>& segmentView, unsigned int length) override;

    bool mInitialBlanked;
    int mBlanked;
    KRNDitherStage* mOwner;
};
} // namespace KRNDither

// Requantises double blocks in place to a word length with triangular dither and error-feedback
// noise shaping. The shaping filter is a minimum-phase FIR designed from a hearing-weighting
// curve raised to a strength, so the requantisation noise moves above about 17 to 20 kHz and
// partly below about 230 Hz. Optionally, digital silence is rounded without noise ("blanking").
//
// The four settings are written with their change protocol and take effect at the next
// process. Construction allocates; process, quantise and reset do not (a change of word length
// or shaping redesigns the filter on the calling thread, without allocating). One thread at a
// time; reset never runs concurrently with process.
class KRNDitherStage
{
public:
    // Block size, sample rate and channel count from config; every setting marked changed.
    KRNDitherStage(const KRNAudioConfig& config, int initialBlanked);

    KRNDitherStage(const KRNDitherStage&) = delete;
    KRNDitherStage& operator=(const KRNDitherStage&) = delete;

    // Dithers the first n ≤ blockSize samples of every channel in place. Word length 0 leaves the
    // block untouched. The block has the configured channel count (channels beyond it are left
    // as they are).
    void process(KRNArrayM<double>& block, unsigned int n);
    // Quantises n samples of every channel in place, dithered or plainly rounded as the blanking
    // state and the noise level say; the blanking hooks call it for each segment.
    void quantise(KRNArrayM<double>& block, unsigned int n);
    // Silence detection back to its initial state, feedback state and histories cleared, noise
    // reseeded: the same input afterwards gives the same output.
    void reset();

    // Bits of the output word; 0 makes the stage pass blocks untouched.
    KRNDitherSetting& wordLength() { return mWordLength; }
    // 0 plain rounding, 1, 2, 3 noise peaks of 0.6, 0.8 and 1 LSB.
    KRNDitherSetting& noiseLevel() { return mNoiseLevel; }
    // 0 automatic (strength 0.75 up to 20 bits, 0.5 above), 1 none, 2 0.5, 3 0.75, 4 1.1.
    KRNDitherSetting& shapingChoice() { return mShapingChoice; }
    // 1 rounds digital silence without noise; any other value dithers everything.
    KRNDitherSetting& blankingMode() { return mBlankingMode; }

    unsigned int filterTaps() const { return mFilterTaps; }
    unsigned int firLength() const { return mFirLength; }

private:
    // Error state and histories cleared, noise reseeded, not dithering.
    void clearFeedback();
    void applyWordLength();
    void applyNoiseLevel();
    // Designs the error-feedback filter for the current settings (KRNDitherErrorFilter.cpp).
    void designErrorFilter();
    double shapingStrength() const;
    void roundPlainly(KRNArrayM<double>& block, unsigned int n, unsigned int channels) const;
    void ditherWithFeedback(KRNArrayM<double>& block, unsigned int n, unsigned int channels);
    // Moves the newest filterTaps − 1 errors of every channel to the start of its history.
    void rewindErrorHistory();
    void endSettingsBlock();

    double mSampleRate;
    unsigned int mNumChannels;
    KRNDitherSetting mWordLength{0};
    KRNDitherSetting mNoiseLevel{2};
    KRNDitherSetting mShapingChoice{0};
    KRNDitherSetting mBlankingMode{1};
    bool mWasDithering = false;
    bool mActive = false;
    KRNDitherNoiseSource mNoise;
    KRNArrayM<double> mChannelNoise;
    double mQuantScale = 1.0;
    double mQuantScaleInv = 1.0;
    KRNDither::BlankingProcessor<double> mBlanking;
    unsigned int mFilterTaps;
    unsigned int mFirLength;
    unsigned int mFirHalfLength;
    KRNArray<double> mWeighting;
    KRNArray<double> mErrorFilter;
    KRNArray<double> mWindow;
    // Per channel the past errors, oldest first, up to mHistoryEnd; the filterTaps − 1 before
    // it are the feedback filter's input for the next sample.
    KRNArrayM<double> mErrorHistory;
    unsigned int mHistoryEnd;
    std::unique_ptr<KRNFIRDesigner> mDesigner;
};

extern template class KRNDither::BlankingProcessor<double>;
