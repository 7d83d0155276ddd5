#include "engine/KRNShelvingEqualiser.h"

#include "dsp/KRNFAMEQ.h"
#include "dsp/KRNPlatformMath.h"
#include "dsp/KRNRateOctaves.h"
#include "dsp/KRNShelfCurves.h"
#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"

namespace
{
constexpr unsigned int kNormalLength = 2048;
constexpr unsigned int kHighQualityLength = 4096;
// The linear-phase equaliser takes a quarter of the main length, so its points are every
// fourth main point.
constexpr unsigned int kSecondDivisor = 4;
constexpr double kSplitHz = 1000.0;
// Safe Gain pulls the peak of a boost to −0.06 times its height.
constexpr double kSafeGainShift = -1.06;

std::unique_ptr<KRNFAMEQBase<double>> makeEqualiser(bool doublePrecision)
{
    if (doublePrecision)
        return std::make_unique<KRNFAMEQ<double, double>>();
    return std::make_unique<KRNFAMEQ<float, double>>();
}

// init with a flat curve; the point frequencies into `frequencies`.
void initEqualiser(KRNFAMEQBase<double>& eq, const KRNAudioConfig& config, unsigned int length, bool linearPhase,
                   KRNArray<double>& frequencies, const KRNArray<double>& flatCurve)
{
    eq.init(config, length, linearPhase, 1.0);
    eq.binFrequencies(frequencies.data());
    eq.setCurveDb(flatCurve.data(), eq.numBins());
}
} // namespace

unsigned int KRNShelvingEqualiser::mainLength(double sampleRate, bool highQuality)
{
    return (highQuality ? kHighQualityLength : kNormalLength) << rateOctaves(sampleRate);
}

KRNShelvingEqualiser::KRNShelvingEqualiser(const KRNAudioConfig& config, bool highQuality)
    : mMainLength(mainLength(config.sampleRate, highQuality)), mMainPoints(mMainLength / 2),
      mSecondPoints(highQuality ? mMainLength / (2 * kSecondDivisor) : 0), mMainEq(makeEqualiser(highQuality)),
      mFrequencies(mMainPoints, true), mTrebleCurve(mMainPoints, true), mBassCurve(mMainPoints, true),
      mMainCurve(mMainPoints, true)
{
    initEqualiser(*mMainEq, config, mMainLength, false, mFrequencies, mMainCurve);
    if (!highQuality)
        return;
    mSecondEq = makeEqualiser(true);
    mHighWeights = KRNArray<double>(mMainPoints, true);
    mWeightedCurve = KRNArray<double>(mMainPoints, true);
    mSecondCurve = KRNArray<double>(mSecondPoints, true);
    KRNArray<double> secondFrequencies(mSecondPoints, true);
    initEqualiser(*mSecondEq, config, mMainLength / kSecondDivisor, true, secondFrequencies, mSecondCurve);

    // W = (1 + exp(2·ln(1000/f)))^−½; 0 at 0 Hz, where 1000/f is infinite.
    double* w = mHighWeights.data();
    vKRN_activeSIMD->svDiv(kSplitHz, mFrequencies.data(), w, mMainPoints);
    KRNPlatformMath<double>::log(w, w, mMainPoints);
    vKRN_activeSIMD->vsMul(w, 2.0, w, mMainPoints);
    KRNPlatformMath<double>::exp(w, w, mMainPoints);
    vKRN_activeSIMD->vsAdd(w, 1.0, w, mMainPoints);
    const int count = static_cast<int>(mMainPoints);
    vplat::vvrsqrt(w, w, &count);
}

KRNShelvingEqualiser::~KRNShelvingEqualiser() = default;

void KRNShelvingEqualiser::setTreble(float gainDb, float cornerHz)
{
    for (unsigned int i = 0; i < mMainPoints; ++i)
        mTrebleCurve[i] = KRNShelfCurves::trebleShelfDecibels<double>(mFrequencies[i], cornerHz, gainDb);
}

void KRNShelvingEqualiser::setBass(float gainDb, float cornerHz)
{
    for (unsigned int i = 0; i < mMainPoints; ++i)
        mBassCurve[i] = KRNShelfCurves::bassShelfDecibels<double>(mFrequencies[i], cornerHz, gainDb);
}

void KRNShelvingEqualiser::handOverCurve(bool safeGain, const double* compensationCurve)
{
    double* curve = mMainCurve.data();
    vKRN_activeSIMD->vAdd(mTrebleCurve.data(), mBassCurve.data(), curve, mMainPoints);
    // Taken before the compensation: the shift follows the bass and treble controls only.
    const double shift = safeGain ? kSafeGainShift * KRNPlatformMath<double>::max(curve, mMainPoints) : 0.0;
    vKRN_activeSIMD->vAdd(compensationCurve, curve, mMainPoints);
    if (mSecondEq != nullptr)
    {
        // The high part, curve × W, goes to the linear-phase equaliser; the main one keeps
        // curve − curve × W. The two run in series, so their curves add.
        vKRN_activeSIMD->vMul(curve, mHighWeights.data(), mWeightedCurve.data(), mMainPoints);
        KRNPlatformMath<double>::stridedCopy(mWeightedCurve.data(), kSecondDivisor, mSecondCurve.data(), 1,
                                             mSecondPoints);
        mSecondEq->setCurveDb(mSecondCurve.data(), mSecondPoints);
        vKRN_activeSIMD->vSub(curve, mWeightedCurve.data(), curve, mMainPoints);
    }
    if (shift != 0.0)
        vKRN_activeSIMD->vsAdd(curve, shift, curve, mMainPoints);
    mMainEq->setCurveDb(curve, mMainPoints);
}

void KRNShelvingEqualiser::process(KRNArrayM<double>& block, unsigned int n)
{
    // The equalisers' own reset loads a waiting design at once; done here, after the block's
    // curve has been handed over, it makes the first curve after a reset immediate.
    if (mResetPending)
    {
        mMainEq->reset();
        if (mSecondEq != nullptr)
            mSecondEq->reset();
        mResetPending = false;
    }
    mMainEq->process(block, n);
    if (mSecondEq != nullptr)
        mSecondEq->process(block, n);
}

void KRNShelvingEqualiser::reset()
{
    mResetPending = true;
}

int KRNShelvingEqualiser::latency() const
{
    return static_cast<int>(mSecondPoints);
}
