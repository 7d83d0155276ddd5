/*
 * Turns the parameter values held by the base into stage settings, then runs a stereo block in
 * place through the chain. Each process call hands over changed parameters before it touches
 * audio, so the stages know them from the block's first sample. The response curve ties the two
 * halves together: it takes the level and Safe Gain settings, supplies the compensation curve the
 * equaliser receives, and later applies the output level. Changes are recognised by the base's
 * flags, which this code only reads.
 */
#include "engine/KRN0001DSP.h"

#include "dsp/KRNChannelMapping.h"
#include "product/ParameterIndex.h"
#include "product/ParameterMapping.h"
#include "product/ParameterQuantiser.h"
#include "product/ParameterRangeSpec.h"

#include <algorithm>
#include <stdexcept>

namespace
{
// Stream indices in kMeterStreams must stay below this count, which is what the base is given.
constexpr unsigned int kNumMeterStreams = 3;
// Meter streams in push order: goniometer, level meter, stereo-field scope.
constexpr unsigned int kMeterStreams[] = {2, 1, 0};
// Dither to 24 bits with ±0.8 LSB triangular noise, automatic shaping, no blanking of silence.
constexpr int kDitherWordLength = 24;
constexpr int kDitherNoiseLevel = 2;
constexpr int kDitherAutomaticShaping = 0;
constexpr int kDitherNoBlanking = 0;

// The configuration of the unit's stages, after the limits the stages rely on.
const KRNAudioConfig& checkedConfig(const KRNAudioConfig& config, unsigned int oversampling)
{
    // Called from the first member initialiser, so a bad configuration throws after the base is
    // built but before any stage is.
    if (config.numChannels != 2)
        throw std::runtime_error("KRN0001DSP: the unit processes two channels");
    if (oversampling > 1)
        throw std::runtime_error("KRN0001DSP: oversampling must be 0 or 1");
    return config;
}
} // namespace

// Members are built in the order the header declares them, not the order written here. The work
// block has to stay first for the check to precede the stages, and the equaliser has to stay ahead
// of the response curve, which is sized with its numPoints().
KRN0001DSP::KRN0001DSP(const HostConfig& config, unsigned int oversampling)
    : KRNAbstractDSP(config, oversampling, parameterRangeSpecs, parameterCount, 0, kNumMeterStreams,
                     &KRN0001DSP::snapParameterValue, &KRN0001DSP::normaliseParameterValue),
      mWorkBlock(checkedConfig(audioConfig, oversampling).numChannels, audioConfig.blockSize), mSwitches(audioConfig),
      mBalance(audioConfig), mCrossfeed(audioConfig), mSoftStart(audioConfig), mEqualiser(audioConfig, oversampled),
      mMidSide(audioConfig), mDither(audioConfig, 0), mResponseCurve(audioConfig, mEqualiser.numPoints())
{
    if (oversampled)
    {
        ownLatency = mEqualiser.latency();
        ownLatencySet = true;
    }
    // "Dither" only decides whether the stage runs; its settings are fixed.
    mDither.wordLength().set(kDitherWordLength);
    mDither.noiseLevel().set(kDitherNoiseLevel);
    mDither.shapingChoice().set(kDitherAutomaticShaping);
    mDither.blankingMode().set(kDitherNoBlanking);
}

KRN0001DSP::~KRN0001DSP() = default;

float KRN0001DSP::snapParameterValue(unsigned int index, float value)
{
    return quantiseParameterValue(index, value);
}

float KRN0001DSP::normaliseParameterValue(unsigned int index, float value)
{
    return normalisedValueFromPlain(index, value);
}

bool KRN0001DSP::anyChanged(std::initializer_list<unsigned int> indices) const
{
    return std::any_of(indices.begin(), indices.end(), [this](unsigned int index) { return changed(index); });
}

void KRN0001DSP::takeParameterChanges(unsigned int n)
{
    using namespace ParameterIndex;
    // Most blocks change nothing; one pass over the flags settles that.
    if (std::none_of(parameters.begin(), parameters.end(), [](const ParameterState& p) { return p.changed; }))
        return;
    // The response curve must be up to date before takeCurveChanges below, which passes its
    // compensation curve to the equaliser. Handing over first would give the equaliser the curve
    // of the previous settings.
    if (anyChanged({outputGain, dim, dimLevel, compensation}))
        mResponseCurve.setLevel(value(outputGain), value(dim) != 0.0f, value(dimLevel), value(compensation));
    // A changed shelf gain also triggers this call, although only the Safe Gain switch is passed.
    if (anyChanged({safeGain, trebleGain, bassGain}))
        mResponseCurve.setSafeGain(value(safeGain) == 1.0f);
    if (changed(midGain))
        mMidSide.setMidGainDb(value(midGain));
    if (changed(sideGain))
        mMidSide.setSideGainDb(value(sideGain));
    if (changed(amount))
        mCrossfeed.setAmount(value(amount));
    if (anyChanged({angle, crossfeedRealism}))
        mCrossfeed.setDelay(value(angle), value(crossfeedRealism));
    takeCurveChanges();
    if (anyChanged({mono, polarity, flipLR}))
        mSwitches.setSettings({value(flipLR) != 0.0f, value(polarity) != 0.0f, value(mono) != 0.0f});
    if (changed(lrBalance))
        mBalance.setBalance(value(lrBalance), n);
    if (changed(softStartTime))
        mSoftStart.setTimeMs(value(softStartTime));
}

void KRN0001DSP::takeCurveChanges()
{
    using namespace ParameterIndex;
    // Collects both shelves so that the curve is handed over once, after both are set, even when
    // treble and bass change in the same block.
    bool shelvesChanged = false;
    if (anyChanged({trebleGain, trebleFreq}))
    {
        mEqualiser.setTreble(value(trebleGain), value(trebleFreq));
        shelvesChanged = true;
    }
    if (anyChanged({bassGain, bassFreq}))
    {
        mEqualiser.setBass(value(bassGain), value(bassFreq));
        shelvesChanged = true;
    }
    // The listed parameters reach the response curve rather than a shelf. A change of dim alone
    // therefore skips setTreble and setBass but still hands over the curve.
    if (shelvesChanged || anyChanged({compensation, dim, dimLevel, outputGain, safeGain}))
        mEqualiser.handOverCurve(value(safeGain) == 1.0f, mResponseCurve.compensationCurve());
}

void KRN0001DSP::process(const KRNArrayM<float>& input, KRNArrayM<float>& output, const KRNArrayM<float>&,
                         unsigned int n, bool)
{
    takeParameterChanges(n);
    // A host may call with no samples; the stages have taken the changes all the same.
    if (n == 0)
        return;
    // The work block holds blockSize frames, so n must not exceed that. From here to the
    // conversion back, the stages overwrite it in place.
    convertChannels(input, mWorkBlock, n);
    mMidSide.process(mWorkBlock, n);
    mCrossfeed.process(mWorkBlock, n);
    mEqualiser.process(mWorkBlock, n);
    mSwitches.process(mWorkBlock, n);
    // Balance follows the switches: folding to mono after it would mix the two sides together
    // again and lose the balance, and a flip would swap its direction.
    mBalance.process(mWorkBlock, n);
    mSoftStart.process(mWorkBlock, n, transport.playing.value);
    mResponseCurve.applyLevel(mWorkBlock, n);
    // Dither comes after the last gain, since scaling afterwards would move the samples off the
    // 24-bit grid. The value itself is read in each non-empty block, so the switch needs no entry
    // in takeParameterChanges.
    if (value(ParameterIndex::dither) == 1.0f)
        mDither.process(mWorkBlock, n);
    convertChannels(mWorkBlock, output, n);
    // The meters get the finished output, with level and dither included.
    pushMeters(output, n);
}

void KRN0001DSP::pushMeters(const KRNArrayM<float>& output, unsigned int n)
{
    // Metering is optional: without a hub, or with an inactive one, the audio is already complete
    // and nothing is pushed.
    if (meterHub == nullptr || !meterHub->isActive())
        return;
    for (const unsigned int stream : kMeterStreams)
        meterHub->push(stream, output, n);
}

void KRN0001DSP::reset()
{
    mCrossfeed.clear();
    mEqualiser.reset();
    mDither.reset();
    KRNAbstractDSP::reset();
}
