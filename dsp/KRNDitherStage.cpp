#include "dsp/KRNDitherStage.h"

#include "dsp/KRNKaiserWindow.h"
#include "dsp/KRNRateOctaves.h"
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

// 300·2^k taps, rounded up to whole vectors of the widest kernel (8 doubles).
unsigned int tapCount(double sampleRate)
{
    const unsigned int lanes = std::max(8u, vKRN_activeSIMD->getNumParallel(static_cast<const double*>(nullptr)));
    const unsigned int taps = 300u << rateOctaves(sampleRate);
    return (taps + lanes - 1) / lanes * lanes;
}

// Half away from zero; 0.49999999999999994 is the largest double below 0.5.
inline double roundHalfAway(double v) { return std::trunc(v + std::copysign(0.49999999999999994, v)); }
} // namespace

namespace KRNDither
{
template <typename T>
BlankingProcessor<T>::BlankingProcessor(const KRNAudioConfig& config, bool initialBlanked, KRNDitherStage* owner)
    : KRNThresholdProcessor<T>(config), mInitialBlanked(initialBlanked), mBlanked(initialBlanked ? 1 : 0),
      mOwner(owner)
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

KRNDitherStage::KRNDitherStage(const KRNAudioConfig& config, int initialBlanked)
    : mSampleRate(config.sampleRate), mNumChannels(config.numChannels), mNoise(config.blockSize, kSeed),
      mChannelNoise(config.numChannels, config.blockSize), mErrorState(config.numChannels, 0.0),
      mBlanking(config, initialBlanked != 0, this), mFilterTaps(tapCount(config.sampleRate)),
      mFirLength(2048u << rateOctaves(config.sampleRate)), mFirHalfLength(mFirLength / 2),
      mWeighting(mFirHalfLength, true), mErrorFilter(mFirLength, true), mWindow(mFilterTaps, true),
      mDesigner(std::make_unique<KRNFIRDesigner>(&mSampleRate, mFirLength, false))
{
    mNoise.setScale(kRawValueScale);
    kaiserWindow(mWindow.data(), mFilterTaps, true, kWindowBeta);
    mErrorHistory.reserve(mNumChannels);
    for (unsigned int c = 0; c < mNumChannels; ++c)
        mErrorHistory.push_back(std::make_unique<KRNRealtimeCircBufferContiguous<double>>(mFilterTaps));
}

void KRNDitherStage::reset()
{
    mBlanking.reset();
    clearFeedback();
}

void KRNDitherStage::clearFeedback()
{
    std::fill(mErrorState.begin(), mErrorState.end(), 0.0);
    for (auto& history : mErrorHistory)
        history->clear();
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
    mNoise.setScale(std::exp2(-(bits - 1)) * kRawValueScale);
    mQuantScale = std::exp2(bits - 1);
    mQuantScaleInv = 1.0 / mQuantScale;
    applyNoiseLevel();
}

void KRNDitherStage::applyNoiseLevel()
{
    constexpr int last = static_cast<int>(std::size(kNoiseAmounts)) - 1;
    const int level = mNoiseLevel.value;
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
    const KRNSIMD& simd = *vKRN_activeSIMD;
    const double* filter = mErrorFilter.data();
    const unsigned int used = mFilterTaps - 1;
    // v = x + Σ h[k]·e[j − k]; the output y = Q(v + noise) carries the total error e = y − v
    // through H(z). The filter is stored negated and reversed to run over the history in order.
    const auto step = [&](unsigned int c, unsigned int j, double feedback) {
        double* x = block[c];
        const double v = x[j] - feedback;
        const double y = roundHalfAway((mChannelNoise[c][j] + v) * mQuantScale) * mQuantScaleInv;
        mErrorState[c] = y - v;
        x[j] = y;
    };
    unsigned int c = 0;
    // Pairs share one pass over the filter.
    for (; c + 1 < channels; c += 2)
    {
        KRNRealtimeCircBuffer<double>& first = *mErrorHistory[c];
        KRNRealtimeCircBuffer<double>& second = *mErrorHistory[c + 1];
        for (unsigned int j = 0; j < n; ++j)
        {
            first.push(&mErrorState[c]);
            second.push(&mErrorState[c + 1]);
            double a = 0.0;
            double b = 0.0;
            simd.dotProduct2(first.getReadPointer(1), second.getReadPointer(1), filter, &a, &b, used);
            step(c, j, a);
            step(c + 1, j, b);
        }
    }
    if (c < channels)
    {
        KRNRealtimeCircBuffer<double>& history = *mErrorHistory[c];
        for (unsigned int j = 0; j < n; ++j)
        {
            history.push(&mErrorState[c]);
            double a = 0.0;
            simd.dotProduct(history.getReadPointer(1), filter, &a, used);
            step(c, j, a);
        }
    }
}
