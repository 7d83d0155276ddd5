/*
 * Requantises blocks in place, with the silence detector in control of which path runs. process
 * first applies changed settings, then hands the block to mBlanking, whose hooks set the blanked
 * flag and call back into quantise for their segment. quantise either rounds plainly or adds noise
 * and error feedback, with the past errors kept across calls in mErrorHistory. The settings must
 * be applied before mBlanking runs, because quantise reads the scales and the filter they produce.
 */
#include "dsp/KRNDitherStage.h"

#include "dsp/KRNErrorFeedback.h"
#include "dsp/KRNKaiserWindow.h"
#include "dsp/KRNRateOctaves.h"
#include "dsp/errorfeedback/Quantiser.h"
#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kSeed = 33333;
// 2^-32 as a level: anything at or below it for the hold time is digital silence.
constexpr double kSilenceThresholdDb = -192.65919722494806;
constexpr double kSilenceHoldSeconds = 0.5;
constexpr double kWindowBeta = 5.0;
// One least significant bit in units of the noise source's raw values, 1/(2^30 − 1).
constexpr double kRawValueScale = 9.313225754828403e-10;
// Noise peaks in LSB by noise level; higher levels take the last entry.
constexpr double kNoiseAmounts[] = {0.0, 0.6, 0.8, 1.0};
// New errors the history takes between two moves of its filter input to the front.
constexpr unsigned int kHistoryRun = 512;

// 300·2^k taps, rounded up to whole vectors of the widest kernel (8 doubles).
unsigned int tapCount(double sampleRate)
{
    const unsigned int lanes = std::max(8u, vKRN_activeSIMD->getNumParallel(static_cast<const double*>(nullptr)));
    const unsigned int taps = 300u << rateOctaves(sampleRate);
    // With 8 lanes, 300 taps become (300 + 7) / 8 · 8 = 304, while 600 is a multiple already and
    // stays.
    return (taps + lanes - 1) / lanes * lanes;
}
} // namespace

namespace KRNDither
{
template <typename T>
BlankingProcessor<T>::BlankingProcessor(const KRNAudioConfig& config, bool initialBlanked, KRNDitherStage* owner)
    : KRNThresholdProcessor<T>(config), mInitialBlanked(initialBlanked), mBlanked(initialBlanked ? 1 : 0), mOwner(owner)
{
    this->configure(kSilenceThresholdDb, kSilenceHoldSeconds);
}

template <typename T>
void BlankingProcessor<T>::reset()
{
    mBlanked = mInitialBlanked ? 1 : 0;
    KRNThresholdProcessor<T>::reset();
}

template <typename T>
void BlankingProcessor<T>::processAbove(KRNArrayM<T>& segmentView, unsigned int length)
{
    // Set before the call, because quantise reads this flag through blanked() to choose its path.
    mBlanked = 0;
    mOwner->quantise(segmentView, length);
}

template <typename T>
void BlankingProcessor<T>::processBelow(KRNArrayM<T>& segmentView, unsigned int length)
{
    mBlanked = 1;
    mOwner->quantise(segmentView, length);
}

template class BlankingProcessor<double>;
} // namespace KRNDither

// mBlanking receives this before the later members exist, so its constructor may store the pointer
// but not call through it. The members sized from mFilterTaps and mFirLength rely on those two
// being declared first.
KRNDitherStage::KRNDitherStage(const KRNAudioConfig& config, int initialBlanked)
    : mSampleRate(config.sampleRate), mNumChannels(config.numChannels), mNoise(config.blockSize, kSeed),
      mChannelNoise(config.numChannels, config.blockSize), mBlanking(config, initialBlanked != 0, this),
      mFilterTaps(tapCount(config.sampleRate)), mFirLength(2048u << rateOctaves(config.sampleRate)),
      mFirHalfLength(mFirLength / 2), mWeighting(mFirHalfLength, true), mErrorFilter(mFirLength, true),
      mWindow(mFilterTaps, true), mErrorHistory(config.numChannels, mFilterTaps - 1 + kHistoryRun),
      mHistoryEnd(mFilterTaps - 1), mDesigner(std::make_unique<KRNFIRDesigner>(&mSampleRate, mFirLength, false))
{
    mNoise.setScale(kRawValueScale);
    kaiserWindow(mWindow.data(), mFilterTaps, true, kWindowBeta);
}

void KRNDitherStage::reset()
{
    mBlanking.reset();
    clearFeedback();
}

void KRNDitherStage::clearFeedback()
{
    mErrorHistory.clear();
    // Leaves filterTaps − 1 zero errors in front of the first sample, so the feedback starts from
    // nothing.
    mHistoryEnd = mFilterTaps - 1;
    mNoise.seed(kSeed);
    mWasDithering = false;
}

void KRNDitherStage::process(KRNArrayM<double>& block, unsigned int n)
{
    if (mWordLength.changed)
    {
        mActive = mWordLength.value != 0;
        reset();
    }
    if (mActive)
    {
        if (mWordLength.changed)
            applyWordLength();
        else if (mNoiseLevel.changed)
            applyNoiseLevel();
        // The automatic strength depends on the word length, so a new length redesigns the filter
        // even when the choice is unchanged.
        if (mShapingChoice.changed || mWordLength.changed)
            designErrorFilter();
        // A blanking change made while the stage was inactive is taken up on activation.
        if (mBlankingMode.changed || mWordLength.changed)
            mBlanking.setEnabled(mBlankingMode.value == 1);
        mBlanking.process(block, n);
    }
    endSettingsBlock();
}

void KRNDitherStage::applyWordLength()
{
    const int bits = mWordLength.value;
    // For 16 bits the quantiser scale is 2^15 = 32768 and the noise scale corresponds to one step
    // of 1/32768.
    mNoise.setScale(std::exp2(-(bits - 1)) * kRawValueScale);
    mQuantScale = std::exp2(bits - 1);
    mQuantScaleInv = 1.0 / mQuantScale;
    applyNoiseLevel();
}

void KRNDitherStage::applyNoiseLevel()
{
    constexpr int last = static_cast<int>(std::size(kNoiseAmounts)) - 1;
    const int level = mNoiseLevel.value;
    // Out-of-range levels, negative ones included, get the last entry: level 1 gives 0.6, level 7
    // or −1 gives 1.0.
    mNoise.setAmount(kNoiseAmounts[level >= 0 && level < last ? level : last]);
}

void KRNDitherStage::endSettingsBlock()
{
    for (KRNDitherSetting* setting : {&mWordLength, &mNoiseLevel, &mShapingChoice, &mBlankingMode})
        setting->endBlock();
}

void KRNDitherStage::quantise(KRNArrayM<double>& block, unsigned int n)
{
    const unsigned int channels = std::min(block.numChannels(), mNumChannels);
    if (mBlanking.blanked() != 0 || mNoiseLevel.value == 0)
    {
        roundPlainly(block, n, channels);
        // Runs once on leaving dither, so the next dithered segment starts with zero errors and
        // the seeded noise sequence.
        if (mWasDithering)
            clearFeedback();
        return;
    }
    mWasDithering = true;
    if (mNoise.isSilent())
    {
        for (unsigned int c = 0; c < mChannelNoise.numChannels(); ++c)
            vplat::vDSP_vclrD(mChannelNoise[c], 1, mChannelNoise.stride());
    }
    else
    {
        // Noise is drawn for all configured channels, even when the block has fewer, so the shared
        // generator advances by the same amount whatever the block's channel count.
        for (unsigned int c = 0; c < mChannelNoise.numChannels(); ++c)
            mNoise.generate(mChannelNoise[c], n);
    }
    ditherWithFeedback(block, n, channels);
}

void KRNDitherStage::roundPlainly(KRNArrayM<double>& block, unsigned int n, unsigned int channels) const
{
    for (unsigned int c = 0; c < channels; ++c)
    {
        double* x = block[c];
        for (unsigned int i = 0; i < n; ++i)
            x[i] = roundHalfAway(x[i] * mQuantScale) * mQuantScaleInv;
    }
}

void KRNDitherStage::ditherWithFeedback(KRNArrayM<double>& block, unsigned int n, unsigned int channels)
{
    // v = x + Σ h[k]·e[j − k]; the output y = Q(v + noise) carries the total error e = y − v
    // through H(z). The filter is stored negated and reversed to run over the history in order.
    KRNErrorFeedback::Run run{mErrorFilter.data(), mFilterTaps - 1, mQuantScale, mQuantScaleInv, 0};
    for (unsigned int done = 0; done < n; done += run.length)
    {
        if (mHistoryEnd == mErrorHistory.numFrames())
            rewindErrorHistory();
        // From a rewound history, n = 1200 is split into runs of 512, 512 and 176.
        run.length = std::min(n - done, mErrorHistory.numFrames() - mHistoryEnd);
        // Pairs share one pass over the filter.
        for (unsigned int c = 0; c < channels; c += 2)
        {
            // An odd channel count leaves one channel for the last pass: 5 channels go as 2, 2 and
            // 1.
            const unsigned int count = std::min(channels - c, 2u);
            KRNErrorFeedback::Channel pair[2];
            for (unsigned int k = 0; k < count; ++k)
                pair[k] = {block[c + k] + done, mChannelNoise[c + k] + done, mErrorHistory[c + k] + mHistoryEnd};
            KRNErrorFeedback::quantise(*vKRN_activeSIMD, run, pair, count);
        }
        // Advances after all channels are done, since they share one end index.
        mHistoryEnd += run.length;
    }
}

void KRNDitherStage::rewindErrorHistory()
{
    const unsigned int kept = mFilterTaps - 1;
    // Above 513 taps a full history's source and destination overlap; copying forwards to a lower
    // address keeps the values intact. With 600 taps, 599 errors move from index 512 to 0.
    for (unsigned int c = 0; c < mNumChannels; ++c)
        std::copy_n(mErrorHistory[c] + mHistoryEnd - kept, kept, mErrorHistory[c]);
    mHistoryEnd = kept;
}
