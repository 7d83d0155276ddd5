/*
 * Works out a unit's rates, block sizes and audio configurations once, at construction, then keeps
 * its change flags and transport in step with the host block by block. Updates come first,
 * beginBlock acts on the flags they raised, and endBlock clears them, so a flag is seen for one
 * block. Transport updates, resets and block boundaries go down the tree of children through
 * passOnToChildren, whose call by member pointer still reaches a child's override; parameter
 * values stay with the unit they were set on.
 */
#include "dsp/KRNAbstractDSP.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace
{
// The oversampling factor; 0 counts as 1.
unsigned int factorOf(unsigned int oversampling)
{
    return oversampling == 0 ? 1 : oversampling;
}

// A count from the host; a negative one is none.
unsigned int countOf(int hostCount)
{
    // Cast directly, −1 would become 4294967295 channels.
    return hostCount > 0 ? static_cast<unsigned int>(hostCount) : 0;
}

std::vector<KRNAbstractDSP::ParameterState> initialStates(std::span<const ParameterRangeSpec> ranges,
                                                          unsigned int numParameters)
{
    // Checked before the loop, which indexes ranges without a bound; surplus records are ignored.
    if (numParameters > ranges.size())
        throw std::runtime_error("KRNAbstractDSP: more parameters than range records");
    std::vector<KRNAbstractDSP::ParameterState> states;
    states.reserve(numParameters);
    for (unsigned int i = 0; i < numParameters; ++i)
        states.push_back(KRNAbstractDSP::ParameterState::fresh(ranges[i].defaultValue));
    return states;
}
} // namespace

// The members are initialised in their order of declaration, and later ones read earlier ones: the
// configurations need blockSize, sampleRate and resetter, and hostRateConfig takes its channel
// count from audioConfig. A host block of 512 at 48000 Hz with oversampling 2 gives blockSize 1024
// and sampleRate 96000, and dividing by 2 gives back 512 and 48000. With 0 nothing is divided and
// both pairs are equal; 1 gives the same numbers but sets oversampled.
KRNAbstractDSP::KRNAbstractDSP(const HostConfig& host, unsigned int oversampling,
                               std::span<const ParameterRangeSpec> ranges, unsigned int numParameters,
                               unsigned int numExtra, unsigned int numMeterStreams, ValueHook snapValue,
                               ValueHook normaliseValue)
    : hostConfig(host),
      blockSize(static_cast<int>(factorOf(oversampling) * static_cast<unsigned int>(host.maxBlockSize))),
      sampleRate(factorOf(oversampling) * host.sampleRate), numInputChannels(host.numInputChannels),
      numOutputChannels(host.numOutputChannels), numAuxChannels(host.numAuxChannels), oversampling(oversampling),
      hostBlockSize(oversampling == 0 ? blockSize
                                      : static_cast<int>(static_cast<unsigned int>(blockSize) / oversampling)),
      hostSampleRate(oversampling == 0 ? host.sampleRate : sampleRate / oversampling), numParameters(numParameters),
      snapValue(std::move(snapValue)), normaliseValue(std::move(normaliseValue)),
      parameters(initialStates(ranges, numParameters)), resetter(std::make_shared<KRNResetter>()),
      audioConfig(KRNAudioConfig::forHost(countOf(blockSize), sampleRate, resetter,
                                          std::max(countOf(numInputChannels), countOf(numOutputChannels)))),
      inputConfig(KRNAudioConfig::forHost(countOf(blockSize), sampleRate, resetter, countOf(numInputChannels))),
      monoConfig(KRNAudioConfig::forHost(countOf(blockSize), sampleRate, resetter, 1)),
      stereoConfig(KRNAudioConfig::forHost(countOf(blockSize), sampleRate, resetter, 2)),
      hostRateConfig(
          KRNAudioConfig::forHost(countOf(hostBlockSize), hostSampleRate, resetter, audioConfig.numChannels)),
      extraValues(numExtra, 0), meterHub(std::make_shared<MeterMessaging>(numMeterStreams)),
      oversampled(oversampling != 0)
{
}

KRNAbstractDSP::~KRNAbstractDSP() = default;

void KRNAbstractDSP::process(const KRNArrayM<double>&, KRNArrayM<double>&, const KRNArrayM<double>&, unsigned int, bool)
{
    throw std::runtime_error("Unimplemented 64-bit process function!");
}

void KRNAbstractDSP::reset()
{
    resetter->resetAll();
    resetHook();
    passOnToChildren(&KRNAbstractDSP::reset);
}

int KRNAbstractDSP::getLatencySamples() const
{
    int latency = ownLatency;
    // Each child answers with its own subtree's sum, so grandchildren are counted once.
    for (const auto& child : children)
        latency += child->getLatencySamples();
    return latency;
}

void KRNAbstractDSP::beginBlock()
{
    transport.meterActive.set(meterHub != nullptr && meterHub->isActive());
    // Runs only the hook, not the resetter's objects. Children have received the playing state
    // through setPlaying and decide for themselves in their own beginBlock.
    if (transport.playing.changed && transport.playing.value && !transport.suppressStartReset)
        resetHook();
    passOnToChildren(&KRNAbstractDSP::beginBlock);
}

void KRNAbstractDSP::endBlock()
{
    for (ParameterState& state : parameters)
        state.endBlock();
    for (auto& [key, state] : extraParameters)
        state.endBlock();
    transport.playing.endBlock();
    transport.meterActive.endBlock();
    transport.tempoChanged = false;
    passOnToChildren(&KRNAbstractDSP::endBlock);
}

void KRNAbstractDSP::setParameter(unsigned int index, float value, bool applySnap)
{
    ParameterState& state = parameters.at(index);
    // An unchanged value returns before the hook is called. NaN never equals itself, so it always
    // gets past this test.
    if (value == state.value)
        return;
    state.set(applySnap ? snapValue(index, value) : value);
}

// The comparison has to come before bpm is overwritten. Going from 120 to 130 raises the flag, but
// a second update with 130 in the same block lowers it again. A NaN tempo counts as changed every
// time.
void KRNAbstractDSP::setPpqPositionAndTempo(double ppq, double newBpm)
{
    // Overwritten, not accumulated: the last update before endBlock decides.
    transport.tempoChanged = !(newBpm == transport.bpm);
    transport.ppqPosition = ppq;
    transport.bpm = newBpm;
    passOnToChildren(&KRNAbstractDSP::setPpqPositionAndTempo, ppq, newBpm);
}

void KRNAbstractDSP::setPlaying(bool playing)
{
    transport.playing.set(playing);
    passOnToChildren(&KRNAbstractDSP::setPlaying, playing);
}

void KRNAbstractDSP::setTimeInSeconds(double seconds)
{
    transport.timeInSeconds = seconds;
    passOnToChildren(&KRNAbstractDSP::setTimeInSeconds, seconds);
}

void KRNAbstractDSP::setFrameRate(int code)
{
    transport.frameRate = code;
    passOnToChildren(&KRNAbstractDSP::setFrameRate, code);
}

void KRNAbstractDSP::setSuppressStartReset(bool suppress)
{
    transport.suppressStartReset = suppress;
    passOnToChildren(&KRNAbstractDSP::setSuppressStartReset, suppress);
}
