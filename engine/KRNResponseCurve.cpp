/*
 * Turns the listening level into a smoothed gain and a compensation curve over evenly spaced
 * frequencies. setLevel stores the level and scale, then retargets the gain and recomputes the
 * curve; setSafeGain moves only the gain. The curve is built from two shelf responses that are
 * designed one after the other in the same mResponse.
 */
#include "engine/KRNResponseCurve.h"

#include "dsp/KRNBiquadDesign.h"
#include "dsp/KRNPlatformMath.h"
#include "engine/KRNDecibels.h"
#include "engine/KRNLevelCompensation.h"
#include "engine/KRNSmoothedGain.h"
#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>

namespace
{
constexpr double kSafeGainDb = -5.0;
// The treble half of the compensation: a gentle high shelf high up.
constexpr double kHighShelfHz = 10100.0;
// The sign is opposite to the level: −40 dB gives a lift of 9.6 dB, +10 dB a cut of 2.4 dB.
constexpr double kHighShelfGainPerDb = -0.24;
constexpr double kHighShelfSlope = 1.1;
constexpr double kLowShelfHz = 125.0;
} // namespace

KRNResponseCurve::KRNResponseCurve(const KRNAudioConfig& config, unsigned int numPoints)
    : mNumPoints(numPoints), mFrequencies(numPoints, true), mCompensationCurve(numPoints, true),
      mLowShelfCurve(numPoints, true), mLevelGain(config)
{
    const double start = 0.0;
    // At 48000 Hz with 512 points the step is 46.875 Hz: the first point is 0 Hz and the last lies
    // one step below half the sample rate.
    const double step = config.sampleRate / (2.0 * numPoints);
    vplat::vDSP_vrampD(&start, &step, mFrequencies.data(), 1, numPoints);
    setSlopePerSecond(mLevelGain, kGainSlopePerSecond);
    mLevelGain.jumpTo(1.0);
    // Created last, once the ramp has filled the frequencies it is given.
    mResponse = std::make_unique<KRNBiquadResponse>(mFrequencies.data(), numPoints, 1, config.sampleRate);
}

bool KRNResponseCurve::setLevel(float outputGainDb, bool dim, float dimLevelDb, float compensationPercent)
{
    const float level = dim ? outputGainDb + dimLevelDb : outputGainDb;
    const float scale = compensationPercent * 0.01f * 0.5f;
    if (level == mLevelDb && scale == mCompensationScale)
        return false;
    mLevelDb = level;
    mCompensationScale = scale;
    retargetLevelGain();
    computeCurve();
    return true;
}

void KRNResponseCurve::setSafeGain(bool on)
{
    // The offset stays out of mLevelDb, so the compensation curve does not follow Safe Gain.
    const double offset = on ? kSafeGainDb : 0.0;
    if (offset == mSafeGainDb)
        return;
    mSafeGainDb = offset;
    retargetLevelGain();
}

void KRNResponseCurve::retargetLevelGain()
{
    mLevelGain.setTarget(gainFromDecibels(mLevelDb + mSafeGainDb), kTargetTime);
}

// Each call overwrites the sections of the one before, so the magnitudes are written to out at
// once.
void KRNResponseCurve::shelfMagnitude(double* out, unsigned int kind, double frequency, double gainDb, double slope)
{
    const unsigned int count = designBiquadCascade<double>(mResponse->sections(), kind, false, mResponse->sampleRate(),
                                                           frequency, gainDb, slope, 1.0);
    mResponse->setNumSections(count);
    mResponse->magnitude(out, mResponse->sections(), count);
}

void KRNResponseCurve::computeCurve()
{
    // Only the curve is limited: at −80 dB the gain follows fully, while the curve keeps its shape
    // for the floor.
    const double level = std::clamp(mLevelDb, kLevelCompensationFloorDb, kLevelCompensationCeilingDb);
    const KRNLevelCompensationShape shape = levelCompensationShape(level);
    shelfMagnitude(mCompensationCurve.data(), HighShelf, kHighShelfHz, kHighShelfGainPerDb * level, kHighShelfSlope);
    shelfMagnitude(mLowShelfCurve.data(), LowShelf, kLowShelfHz, -shape.lowShelfGainFactor * level,
                   shape.lowShelfSlope);

    double* curve = mCompensationCurve.data();
    // Multiplying magnitudes adds their decibels: 2 times 1.5 is 3, whose logarithm 1.0986 becomes
    // about 9.54 dB. The offset is added before the scale, so 0 % compensation flattens the whole
    // curve to 0.
    vKRN_activeSIMD->vMul(mLowShelfCurve.data(), curve, mNumPoints);
    KRNPlatformMath<double>::log(curve, curve, mNumPoints);
    vKRN_activeSIMD->vsMul(curve, kDecibelsPerNeper, curve, mNumPoints);
    vKRN_activeSIMD->vsAdd(curve, shape.offsetDb, curve, mNumPoints);
    vKRN_activeSIMD->vsMul(curve, mCompensationScale, curve, mNumPoints);
}

void KRNResponseCurve::applyLevel(KRNArrayM<double>& block, unsigned int n)
{
    mLevelGain.advance(n);
    applySmoothedGain(mLevelGain, block, n);
}
