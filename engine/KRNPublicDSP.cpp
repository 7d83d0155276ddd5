/*
 * Builds the processing unit for a host configuration and replaces it when the quality parameter
 * changes. A change goes from setParameter to followQualityParameter and, without a spare, to a
 * build; settleSwitch then swaps the finished unit in and has the old one released. mBusy covers
 * the whole switch, while mReady says that mUpcomingDSP may be taken. The work thread stores the
 * unit first and raises the flag last, and the processing side takes the unit only after seeing
 * the flag.
 */
#include "engine/KRNPublicDSP.h"

#include "dsp/KRNUnaryOperation.h"
#include "engine/KRNSmoothedGain.h"
#include "product/ParameterIndex.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace
{
// The quality switch fades over 50 ms: a step of 1 at 20 per second.
constexpr double kSwapFadeSlopePerSecond = 20.0;
// The trims move at most 240 dB per second, a full change of 12 dB taking at least 12.5 ms.
constexpr float kTrimSpanDb = 12.0f;
constexpr double kTrimSlopePerSecond = 240.0;
// Converter settings: the lowest quality preset, linear phase.
constexpr int kConverterQuality = 0;
constexpr int kConverterLinearPhase = 0;

using HostConfig = KRNAbstractDSP::HostConfig;

struct ConfigRule
{
    bool (*holds)(const HostConfig&);
    const char* message;
};

// What the wrapper needs of a host configuration before it builds anything.
constexpr ConfigRule kConfigRules[] = {
    {[](const HostConfig& c) { return c.maxBlockSize >= 1; }, "KRNPublicDSP: the block size must be at least 1"},
    {[](const HostConfig& c) { return std::isfinite(c.sampleRate) && c.sampleRate > 0.0; },
     "KRNPublicDSP: the sample rate must be a finite number above 0"},
    {[](const HostConfig& c) { return c.numInputChannels >= 1 && c.numOutputChannels >= 1; },
     "KRNPublicDSP: the main buses need at least one channel each"},
    {[](const HostConfig& c) { return c.numAuxChannels >= 0; },
     "KRNPublicDSP: the auxiliary channel count must not be negative"},
};

// The first rule that fails decides the message. This runs while mConfig is initialised, before
// the constructor body turns the counts into unsigned numbers, where −1 would become a huge
// channel count.
const HostConfig& checkedConfig(const HostConfig& config)
{
    for (const ConfigRule& rule : kConfigRules)
        if (!rule.holds(config))
            throw std::runtime_error(rule.message);
    return config;
}

// The ramp runs in decibels and the added operation converts its output to a gain, so the start
// value 0 means a gain of 1, not silence.
std::unique_ptr<KRNEasingFloat<float>> makeTrim(const KRNAudioConfig& config)
{
    auto trim = std::make_unique<KRNEasingFloat<float>>(config);
    trim->setSpan(kTrimSpanDb);
    setSlopePerSecond(*trim, kTrimSlopePerSecond);
    trim->addUnaryOperation(KRNUnaryOperation::DecibelsToGain);
    trim->jumpTo(0.0f);
    return trim;
}

// Only exactly 1 selects high quality; 0.99 still counts as normal.
bool isHighQualityValue(float value)
{
    return value == 1.0f;
}
} // namespace

KRNPublicDSP::KRNPublicDSP(const HostConfig& config, bool highQuality) : mConfig(checkedConfig(config))
{
    const unsigned int blockSize = unsigned(mConfig.maxBlockSize);
    const double fs = mConfig.sampleRate;
    const unsigned int numInputs = unsigned(mConfig.numInputChannels);
    const unsigned int numAux = unsigned(mConfig.numAuxChannels);
    const unsigned int numOutputs = unsigned(mConfig.numOutputChannels);
    const KRNAudioConfig audioConfig = KRNAudioConfig::forHost(blockSize, fs, nullptr, 1);

    mActiveDSP = buildUnit(false);
    mUpcomingDSP = mActiveDSP;

    mConverters = std::make_unique<Converters>();
    const unsigned int engineBlock = blockSize * mFactor;
    mConverters->upConverter.setup(&blockSize, nullptr, numInputs, kConverterQuality, kConverterLinearPhase, fs,
                                   fs * mFactor);
    if (numAux > 0)
        mConverters->auxConverter.setup(&blockSize, nullptr, numAux, kConverterQuality, kConverterLinearPhase, fs,
                                        fs * mFactor);
    // Set before the first latencyOf call for the high-quality unit, which adds this sum. The up
    // converter's share is divided by mFactor, as latencyOf does with the unit's own latency.
    mConverterLatency = mConverters->upConverter.getLatency() / mFactor;
    mConverters->downConverter.setup(&engineBlock, nullptr, numOutputs, kConverterQuality, kConverterLinearPhase,
                                     fs * mFactor, fs);
    mConverterLatency += mConverters->downConverter.getLatency();

    mUpcomingDSP = buildUnit(true);
    const unsigned int maxLatency = std::max(latencyOf(*mActiveDSP), latencyOf(*mUpcomingDSP));

    mEngineInput = std::make_unique<KRNArrayM<float>>(numInputs + numAux, engineBlock);
    mEngineOutput = std::make_unique<KRNArrayM<float>>(numOutputs, engineBlock);
    mEngineMainInput = std::make_unique<KRNArrayM<float>>(*mEngineInput, 0, numInputs);
    mEngineAuxInput = std::make_unique<KRNArrayM<float>>(*mEngineInput, numInputs, numInputs + numAux);

    // The fade has to exist before swapToUpcomingDSP below, which moves it.
    mSwapFade = std::make_unique<KRNEasingFloat<float>>(audioConfig);
    setSlopePerSecond(*mSwapFade, kSwapFadeSlopePerSecond);
    mSwapFade->setLowerClamp(0.0f);
    mSwapFade->setUpperClamp(1.0f);
    mSwapFade->jumpTo(1.0f);

    mReady = true;
    mCurrentQuality = false;
    mRequestedQuality = highQuality;
    mBusy = highQuality;
    // Does nothing in normal quality, because mBusy is false, and so leaves the high-quality unit
    // as the spare. In high quality it swaps and releases the normal unit here, so no spare
    // remains.
    swapToUpcomingDSP(false, false);
    mUpcomingLatency = mCurrentLatency = latencyOf(*mActiveDSP);

    mHostInput = std::make_unique<KRNArrayM<float>>(numInputs + numAux, blockSize);
    mHostOutput = std::make_unique<KRNArrayM<float>>(KRNArrayM<float>::view(numOutputs));
    // These parts have to share mHostInput's memory: process may fill the whole or only the main
    // part, and the block then works on both.
    mHostMainInput = std::make_unique<KRNArrayM<float>>(*mHostInput, 0, numInputs);
    mHostAuxInput = std::make_unique<KRNArrayM<float>>(*mHostInput, numInputs, numInputs + numAux);

    // Sized for the longer of the two latencies, so the dry delay covers either quality after a
    // switch.
    mDryWet = std::make_unique<KRNDryWetCrossfader>(numOutputs, blockSize, fs, maxLatency);
    mInputTrim = makeTrim(audioConfig);
    mOutputTrim = makeTrim(audioConfig);
}

KRNPublicDSP::~KRNPublicDSP() = default;

// Also runs on the work thread, where it reads only mConfig and mFactor, which stay fixed after
// construction. Resetting the unit here keeps that work out of the swap.
std::shared_ptr<KRN0001DSP> KRNPublicDSP::buildUnit(bool highQuality) const
{
    auto unit = std::make_shared<KRN0001DSP>(mConfig, highQuality ? mFactor : 0u);
    unit->reset();
    return unit;
}

unsigned int KRNPublicDSP::latencyOf(const KRN0001DSP& unit) const
{
    const double samples = unit.getLatencySamples();
    if (!unit.oversampled)
        return static_cast<unsigned int>(samples);
    // The fraction is cut off: 64 samples at mFactor 1 with a converter latency of 10.5 report 74.
    return static_cast<unsigned int>(samples / mFactor + mConverterLatency);
}

unsigned int KRNPublicDSP::latencySamples() const
{
    return mBusy && mReady ? mUpcomingLatency.load() : mCurrentLatency.load();
}

void KRNPublicDSP::setParameter(unsigned int index, float value, bool applySnap)
{
    // Hosts send the current value again at session load and when automation starts playing:
    // that must not release the spare the next real switch needs.
    const bool changed = mActiveDSP->parameters.at(index).value != value;
    // The comparison has to come before this call, which overwrites the stored value.
    mActiveDSP->setParameter(index, value, applySnap);
    if (index == ParameterIndex::hqMode)
        followQualityParameter(changed);
}

void KRNPublicDSP::setPlaying(bool playing)
{
    mActiveDSP->setPlaying(playing);
}

void KRNPublicDSP::setSuppressStartReset(bool suppress)
{
    mActiveDSP->setSuppressStartReset(suppress);
}

void KRNPublicDSP::setTimeInSeconds(double seconds)
{
    mActiveDSP->setTimeInSeconds(seconds);
}

void KRNPublicDSP::setPpqPositionAndTempo(double ppq, double bpm)
{
    mActiveDSP->setPpqPositionAndTempo(ppq, bpm);
}

void KRNPublicDSP::setFrameRate(int code)
{
    mActiveDSP->setFrameRate(code);
}

// Compares against the quality last asked for, not the active one. If they differ, a ready spare
// is used and otherwise a unit is built. If they agree, a changed value such as 0.5 to 0, normal
// both times, can only release the spare.
void KRNPublicDSP::followQualityParameter(bool mayReleaseSpare)
{
    const bool quality = isHighQualityValue(mActiveDSP->parameters[ParameterIndex::hqMode].value);
    if (mBusy)
    {
        // Not lost: taken up once the running switch has ended.
        mRequestWaiting = true;
        return;
    }
    if (quality != mRequestedQuality)
    {
        mRequestedQuality = quality;
        mBusy = true;
        if (mReady)
        {
            // The spare is of the requested quality: it only waits for the fade.
            if (mStarted)
                moveSwapFade(0.0f);
            else
                swapToUpcomingDSP(false, true);
            return;
        }
        // The fade starts together with the build, so the swap waits for whichever takes longer.
        moveSwapFade(0.0f);
        initUpcomingDSP();
        return;
    }
    if (mayReleaseSpare && mReady)
    {
        // The spare is of the quality that is not wanted.
        mBusy = true;
        // Lowered before the release is posted, so that settleSwitch cannot swap in a unit that is
        // being dropped.
        mReady = false;
        cleanupInactiveDSP(true);
    }
}

void KRNPublicDSP::initUpcomingDSP()
{
    if (mStarted)
    {
        postWorkJob(WorkJob::build);
        return;
    }
    // No block is running yet, so build and swap both finish before this returns; only the release
    // of the old unit goes to the work thread.
    buildUpcomingDSP();
    settleSwitch(false);
}

void KRNPublicDSP::buildUpcomingDSP() noexcept
{
    try
    {
        // Held locally until complete: if building throws, mUpcomingDSP keeps its old value.
        std::shared_ptr<KRN0001DSP> unit = buildUnit(mRequestedQuality);
        // A high-quality build starts from the normal unit, and the audio thread leaves the
        // converters alone while that one is active, so they can be reset from the work thread.
        if (unit->oversampled)
        {
            mConverters->upConverter.reset();
            mConverters->auxConverter.reset();
            mConverters->downConverter.reset();
        }
        mUpcomingDSP = std::move(unit);
        mUpcomingLatency = latencyOf(*mUpcomingDSP);
        // Raised last, since the audio thread may take the unit and its latency as soon as it sees
        // this.
        mReady = true;
    }
    catch (...)
    {
        // Out of memory or any other failure: the switch is given up, not the process.
        mBuildFailed = true;
    }
}

void KRNPublicDSP::swapToUpcomingDSP(bool waitForFade, bool releaseOnWorkThread)
{
    if (!mBusy)
        return;
    // Tested before mReady is taken: a swap refused during the fade must leave the flag up for the
    // next block.
    if (waitForFade && mSwapFade->output() != 0.0f)
        return;
    if (!mReady.exchange(false))
        return;
    mCurrentQuality = mRequestedQuality.load();
    // Copied at the swap rather than at the build, so changes made while the unit was being built
    // are carried over.
    if (mUpcomingDSP != mActiveDSP)
        mUpcomingDSP->parameters = mActiveDSP->parameters;
    // The new unit recomputes everything in its first block.
    for (KRNAbstractDSP::ParameterState& state : mUpcomingDSP->parameters)
        state.changed = true;
    mUpcomingDSP->transport = mActiveDSP->transport;
    // Keeps a reference to the old unit, so that replacing mActiveDSP does not destroy it on the
    // audio thread.
    mInactiveDSP = mActiveDSP;
    mActiveDSP = mUpcomingDSP;
    // Stored before the signals, so a listener that asks for the latency gets the new unit's.
    mCurrentLatency = latencyOf(*mActiveDSP);
    latencyChanged.emit();
    processingChanged.emit();
    moveSwapFade(1.0f);
    cleanupInactiveDSP(releaseOnWorkThread);
}

void KRNPublicDSP::cleanupInactiveDSP(bool onWorkThread)
{
    if (onWorkThread)
        postWorkJob(WorkJob::release);
    else
        releaseInactiveDSP();
}

void KRNPublicDSP::releaseInactiveDSP()
{
    mUpcomingDSP.reset();
    mInactiveDSP.reset();
    // Cleared last: from here on a new switch may start and write mUpcomingDSP again.
    mBusy = false;
}

KRNSingleFunctionWorkThread::Job KRNPublicDSP::jobFor(WorkJob job)
{
    // Capturing only this keeps each job within std::function's own storage.
    if (job == WorkJob::build)
        return [this] { buildUpcomingDSP(); };
    return [this] { releaseInactiveDSP(); };
}

void KRNPublicDSP::postWorkJob(WorkJob job)
{
    mPendingJob = job;
    postPendingWorkJob();
}

// A refused job stays in mPendingJob and is offered again with the next block, so the caller is
// never held up.
void KRNPublicDSP::postPendingWorkJob()
{
    if (mPendingJob != WorkJob::none && mWorkThread.tryPost(jobFor(mPendingJob)))
        mPendingJob = WorkJob::none;
}

void KRNPublicDSP::finishWorkJobs()
{
    if (mPendingJob != WorkJob::none)
        mWorkThread.post(jobFor(std::exchange(mPendingJob, WorkJob::none)));
    // Needed even with nothing pending, because a job posted earlier may still be running.
    mWorkThread.waitUntilIdle();
}

// A swap usually leaves mBusy set until the work thread has released the old unit, so a waiting
// request is then taken up in a later block. It compares the stored value afresh: on, off and on
// again during one switch to high quality starts nothing more.
void KRNPublicDSP::settleSwitch(bool waitForFade)
{
    swapToUpcomingDSP(waitForFade, true);
    abandonFailedSwitch();
    if (mRequestWaiting && !mBusy)
    {
        mRequestWaiting = false;
        followQualityParameter(false);
    }
}

void KRNPublicDSP::abandonFailedSwitch()
{
    if (!mBuildFailed.exchange(false))
        return;
    // The active unit stays and fades back in; the build left nothing behind to release.
    mRequestedQuality = mCurrentQuality.load();
    mUpcomingLatency = mCurrentLatency.load();
    moveSwapFade(1.0f);
    mBusy = false;
}

void KRNPublicDSP::moveSwapFade(float target)
{
    if (mStarted)
        mSwapFade->setTarget(target, float(kTargetTime));
    else
        mSwapFade->jumpTo(target);
}

void KRNPublicDSP::reset()
{
    // Comes first: once the thread is idle, a build has either set mReady or failed, and nothing
    // else touches the units or converters.
    finishWorkJobs();
    // Cleared before settleSwitch, so that the fade jumps and a waiting request builds on this
    // thread.
    mStarted = false;
    mConverters->upConverter.reset();
    mConverters->auxConverter.reset();
    mConverters->downConverter.reset();
    settleSwitch(false);
    mDryWet->reset();
    mInputTrim->setSnapNext(true);
    mOutputTrim->setSnapNext(true);
    // Comes after the swap, so that the unit that will process the next block is the one reset.
    mActiveDSP->reset();
}
