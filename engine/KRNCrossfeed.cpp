/*
 * Mixes a filtered, delayed copy of each channel into the opposite one. For each block the
 * smoothed amount and delay advance first, because the later steps read their buffers; the cross
 * path is then scaled, shelved and optionally all-passed, pushed through the delay line, added
 * crosswise and normalised. The scratch row is shared: it carries 1 + g while filtering and the
 * gains while normalising. The setters change just targets and pending coefficients, so the block
 * processing carries out the moves.
 */
#include "engine/KRNCrossfeed.h"

#include "dsp/KRNBiquadDesign.h"
#include "dsp/KRNPlatformMath.h"
#include "engine/KRNInterauralDelay.h"
#include "engine/KRNSmoothedGain.h"
#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kAmountExponent = 0.8518310380901359;
constexpr double kAmountSlopePerSecond = 4.0;
// −1/√2: the normalisation exponent of 1 + g.
constexpr double kNormalisationExponent = -0.7071067811865476;
constexpr double kShelfHz = 1335.0;
constexpr double kShelfSlope = 0.3535533905932738;
constexpr double kInitialShelfDb = -13.5;
constexpr double kLowestShelfDb = -16.0;
constexpr double kHighestShelfDb = -12.0;
constexpr unsigned int kLeft = 0;
constexpr unsigned int kRight = 1;
} // namespace

// The maximum delay is initialised first because the line's size depends on it: at 48 kHz it is
// 19.37 rounded up to 20 samples. The extra block size lets a whole block be read at the longest
// delay.
KRNCrossfeed::KRNCrossfeed(const KRNAudioConfig& config)
    : mMaxDelay(maxInterauralDelaySamples(config.sampleRate)), mScratchRow(config.blockSize, true), mCrossShelf(config),
      mCrossAllpass(config), mDelaySamples(config), mAmount(config),
      mDelayLine(std::make_unique<KRNRingBufferM<double>>(2, mMaxDelay + config.blockSize, true)),
      mCrossPath(config.numChannels, config.blockSize), mShelved(config.numChannels, config.blockSize),
      mReadPositions(config.blockSize, true)
{
    mDelaySamples.setSpan(mMaxDelay);
    setSlopePerSecond(mDelaySamples, 4.0 * mMaxDelay);
    setSlopePerSecond(mAmount, kAmountSlopePerSecond);
    mCrossShelf.design(HighShelf, kShelfHz, kInitialShelfDb, kShelfSlope);
}

void KRNCrossfeed::setAmount(float percent)
{
    // Above 100 % g stays at 1 and just the shelf moves: 125 % gives 25 · 4 / 50 − 16 = −14 dB. A
    // negative percent must not arrive here, since a negative base with a fractional exponent
    // gives NaN.
    const double g = std::pow(std::min(percent * 0.01, 1.0), kAmountExponent);
    mAmount.setTarget(g, kTargetTime);
    const double shelfDb = std::clamp((percent - 100.0) * 4.0 / 50.0 - 16.0, kLowestShelfDb, kHighestShelfDb);
    mCrossShelf.design(HighShelf, kShelfHz, shelfDb, kShelfSlope);
}

void KRNCrossfeed::setDelay(float speakerAngleDegrees, float realism)
{
    // The delay goes either to the line or to the all-pass. At 60 degrees and 48 kHz it is about
    // 13.28 samples: "Realistic" sets the line to 13 and clears the all-pass, while
    // "Hyperrealistic" sets the line to 0 and gives the all-pass the full 13.28.
    const KRNInterauralDelayPlan plan = planInterauralDelay(
        interauralDelaySamples(speakerAngleDegrees, mDelaySamples.sampleRate()), crossfeedRealismFrom(realism));
    mDelaySamples.setTarget(plan.integerSamples, kTargetTime);
    if (plan.fractionalSamples > 0.0)
    {
        double section[5];
        thiranAllpass(plan.fractionalSamples, section);
        mCrossAllpass.setCoefficients(1, section);
    }
    else
        mCrossAllpass.clearCoefficients();
}

void KRNCrossfeed::process(KRNArrayM<double>& block, unsigned int n)
{
    mAmount.advance(n);
    mDelaySamples.advance(n);
    filterCrossPath(block, n);
    // The delayed paths lie outside block, so adding to the left channel does not disturb what the
    // right one receives.
    const DelayedPaths delayed = delayCrossPath(n);
    // Each ear hears the opposite channel's cross path.
    vKRN_activeSIMD->vAdd(delayed.channels[kRight], block[kLeft], n);
    vKRN_activeSIMD->vAdd(delayed.channels[kLeft], block[kRight], n);
    normalise(block, n);
}

void KRNCrossfeed::filterCrossPath(KRNArrayM<double>& block, unsigned int n)
{
    const double* g = mAmount.buffer();
    vKRN_activeSIMD->vsAdd(g, 1.0, mScratchRow.data(), n);
    for (unsigned int c : {kLeft, kRight})
        vKRN_activeSIMD->vMul(g, block[c], mCrossPath[c], n);
    // At rest the shelf and the all-pass run in one pass, the shelf's output kept aside.
    KRNBiquad<double>& shelf = mCrossShelf.channel(kLeft);
    const bool inSeries = shelf.processSeriesWith(mCrossShelf.channel(kRight), mCrossAllpass.channel(kLeft),
                                                  mCrossAllpass.channel(kRight), mCrossPath.channels(),
                                                  mShelved.channels(), n);
    if (!inSeries)
        shelf.processWith(mCrossShelf.channel(kRight), mCrossPath[kLeft], mCrossPath[kRight], n);
    // After the combined pass mCrossPath already holds the all-pass output, so the direct path has
    // to take the shelf's output from mShelved.
    const KRNArrayM<double>& shelved = inSeries ? mShelved : mCrossPath;
    // The direct path gains what the shelf removed: x + g·(x − shelf(x)).
    for (unsigned int c : {kLeft, kRight})
        vKRN_activeSIMD->vMulSub(block[c], mScratchRow.data(), shelved[c], block[c], n);
    // This runs after the subtraction above because it overwrites the shelf's output in place.
    if (!inSeries)
        mCrossAllpass.channel(kLeft).processWith(mCrossAllpass.channel(kRight), mCrossPath[kLeft], mCrossPath[kRight],
                                                 n);
}

KRNCrossfeed::DelayedPaths KRNCrossfeed::delayCrossPath(unsigned int n)
{
    mDelayLine->push(mCrossPath.channels(), 0, n);
    const auto blockStart = static_cast<double>(mDelayLine->historyLength());
    // A resting whole-sample delay reads every sample on an entry of the line, where the
    // interpolation gives that entry alone: the line's own samples.
    const double delay = mDelaySamples.output();
    const double first = blockStart - delay;
    // The range checks keep all n samples inside the filled part of the line. With blockStart 20
    // and a delay of 13 the read starts at entry 7. The returned pointers refer to the line
    // itself, so they must be used before the next push.
    if (!mDelaySamples.isRamping() && delay == std::floor(delay) && first >= 0.0 && delay >= 0.0 &&
        first + n <= mDelayLine->fillCount())
    {
        const auto start = static_cast<unsigned int>(first);
        return {{mDelayLine->read(kLeft) + start, mDelayLine->read(kRight) + start}};
    }
    // Positions relative to this block's first sample in the line, d[i] samples back.
    const double start = 0.0;
    const double step = 1.0;
    // Sample i is read at blockStart + i − d[i]: with blockStart 20, i = 3 and d = 12.5 that is
    // 10.5, halfway between entries 10 and 11.
    double* positions = mReadPositions.data();
    vplat::vDSP_vrampD(&start, &step, positions, 1, n);
    vKRN_activeSIMD->vSub(positions, mDelaySamples.buffer(), positions, n);
    vKRN_activeSIMD->vsAdd(positions, blockStart, positions, n);
    // mCrossPath can take the result because its samples were pushed into the line beforehand.
    for (unsigned int c : {kLeft, kRight})
        vplat::vDSP_vlintD(mDelayLine->read(c), positions, 1, mCrossPath[c], 1, n, mDelayLine->fillCount());
    return {{mCrossPath[kLeft], mCrossPath[kRight]}};
}

void KRNCrossfeed::normalise(KRNArrayM<double>& block, unsigned int n)
{
    if (mAmount.isRamping())
    {
        // The scratch row is free again once the cross path is filtered. Logarithm, scaling and
        // exponential together raise 1 + g to the exponent per sample; g = 1 gives about 0.613.
        double* gains = mScratchRow.data();
        vKRN_activeSIMD->vsAdd(mAmount.buffer(), 1.0, gains, n);
        KRNPlatformMath<double>::log(gains, gains, n);
        vKRN_activeSIMD->vsMul(gains, kNormalisationExponent, gains, n);
        KRNPlatformMath<double>::exp(gains, gains, n);
        vKRN_activeSIMD->vMul(gains, block[kLeft], n);
        vKRN_activeSIMD->vMul(gains, block[kRight], n);
        return;
    }
    // The power only when the resting amount has moved.
    if (mAmount.output() != mRestingAmount)
    {
        // Amount and gain are updated as a pair; their initial values 0 and 1 already match, since
        // 1 to any power is 1.
        mRestingAmount = mAmount.output();
        mRestingGain = std::pow(mRestingAmount + 1.0, kNormalisationExponent);
    }
    vKRN_activeSIMD->vsMul(block[kLeft], mRestingGain, block[kLeft], n);
    vKRN_activeSIMD->vsMul(block[kRight], mRestingGain, block[kRight], n);
}

void KRNCrossfeed::clear()
{
    // Filter states and smoothed values are left as they are.
    mDelayLine->clear();
}
