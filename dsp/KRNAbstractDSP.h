#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNResetter.h"
#include "dsp/KRNTrackedValue.h"
#include "dsp/MeterMessaging.h"
#include "product/ParameterRangeSpec.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

// The base of a processing unit: the object that processes audio blocks under one set of
// parameters. It holds what every unit needs besides its signal chain: the host
// configuration with the block size and sample rate derived from it, one change-tracking
// state per parameter, the unit's resetter with ready-made audio configurations, the meter
// hub, the host's transport state and the unit's latency.
//
// One audio block, on the audio thread: parameter and transport updates, beginBlock,
// process, postProcess, endBlock. Change flags raised by an update live until the next
// endBlock. Nothing here locks or allocates after construction; the derived unit and the
// host-facing wrapper read and carry over the public state directly.
class KRNAbstractDSP
{
public:
    // What the host prepared the unit for; the unit keeps a copy.
    struct HostConfig
    {
        int maxBlockSize = 0;
        double sampleRate = 0.0;
        int numInputChannels = 0;
        int numOutputChannels = 0;
        int numAuxChannels = 0;
        // Layout indices of the buses (0 mono, 1 stereo, … 24; −1 when a layout has none).
        int inputLayoutIndex = -1;
        int outputLayoutIndex = -1;
        int auxLayoutIndex = -1;
        std::vector<int> inputChannelTypes;
        // The kind of host wrapper, 1 … 8, else 0.
        int wrapperType = 0;
    };

    // A parameter's plain value and how it changed in this block.
    using ParameterState = KRNTrackedValue<float>;
    using ValueHook = std::function<float(unsigned int index, float value)>;

    // The host's transport and the meter hub's activity, as the unit saw them, with how they
    // changed in this block. The wrapper carries it over as a whole when it swaps units.
    struct TransportState
    {
        // Musical position in quarter notes and tempo.
        double ppqPosition = 0.0;
        double bpm = 0.0;
        // The last position-and-tempo update of this block changed the tempo.
        bool tempoChanged = true;
        // wentUp: playback started in this block; wentDown: it stopped.
        KRNTrackedValue<bool> playing = KRNTrackedValue<bool>::fresh(false);
        double timeInSeconds = 0.0;
        // The host's frame-rate code, 0 … 19.
        int frameRate = 0;
        // The meter hub was active at the last beginBlock; wentUp: it turned on, wentDown: off.
        KRNTrackedValue<bool> meterActive = KRNTrackedValue<bool>::fresh(false);
        // The start of playback does not run the reset hook.
        bool suppressStartReset = false;
    };

    // Builds the unit for host at the quality oversampling selects (0 counts as a factor of
    // 1). Parameter i starts at ranges[i].defaultValue and counts as changed in the first
    // block. Throws std::runtime_error "KRNAbstractDSP: more parameters than range records"
    // when ranges is too short, the audio configuration's errors for a block size below 1
    // or a sample rate that is not above 0, std::bad_alloc when memory runs out.
    KRNAbstractDSP(const HostConfig& host, unsigned int oversampling, std::span<const ParameterRangeSpec> ranges,
                   unsigned int numParameters, unsigned int numExtra, unsigned int numMeterStreams, ValueHook snapValue,
                   ValueHook normaliseValue);
    virtual ~KRNAbstractDSP();

    KRNAbstractDSP(const KRNAbstractDSP&) = delete;
    KRNAbstractDSP& operator=(const KRNAbstractDSP&) = delete;

    // Throws std::runtime_error "Unimplemented 64-bit process function!" unless a unit
    // processes double samples.
    virtual void process(const KRNArrayM<double>& input, KRNArrayM<double>& output, const KRNArrayM<double>& aux,
                         unsigned int numSamples, bool flag);
    virtual void process(const KRNArrayM<float>& input, KRNArrayM<float>& output, const KRNArrayM<float>& aux,
                         unsigned int numSamples, bool flag) = 0;
    // Called by the wrapper after process with the output block.
    virtual void postProcess([[maybe_unused]] KRNArrayM<float>& output, [[maybe_unused]] unsigned int numSamples) {}
    // Resets every audio object registered with the resetter (in registration order), runs
    // resetHook, then resets the children. An override clears its own state first.
    virtual void reset();
    // The unit's own latency plus that of its children, in samples.
    virtual int getLatencySamples() const;
    // Takes up the meter hub's activity and runs resetHook when playback has started
    // (unless suppressed); then the children's.
    virtual void beginBlock();
    // Clears every change flag; then the children's.
    virtual void endBlock();

    // Stores a plain value. With applySnap the value is first passed through snapValue (an
    // empty hook throws std::bad_function_call, the state unchanged). A value equal to the
    // current one, before or after snapping, changes nothing. Throws std::out_of_range for
    // an index beyond the parameters.
    void setParameter(unsigned int index, float value, bool applySnap);

    // Transport updates; each is passed on to the children.
    void setPpqPositionAndTempo(double ppq, double bpm);
    void setPlaying(bool playing);
    void setTimeInSeconds(double seconds);
    void setFrameRate(int code);
    void setSuppressStartReset(bool suppress);

    const HostConfig hostConfig;
    // The factor times the host's values; hostBlockSize and hostSampleRate are the host's.
    const int blockSize;
    const double sampleRate;
    const int numInputChannels;
    const int numOutputChannels;
    const int numAuxChannels;
    const unsigned int oversampling;
    const int hostBlockSize;
    const double hostSampleRate;
    const unsigned int numParameters;
    const ValueHook snapValue;
    // Plain value to 0 … 1, kept for the derived unit; the base never calls it.
    const ValueHook normaliseValue;
    std::vector<ParameterState> parameters;
    const std::shared_ptr<KRNResetter> resetter;
    // All at blockSize and sampleRate, registering with resetter: channels = the larger of
    // the input and output counts, the input count, 1 and 2.
    const KRNAudioConfig audioConfig;
    const KRNAudioConfig inputConfig;
    const KRNAudioConfig monoConfig;
    const KRNAudioConfig stereoConfig;
    // At the host's block size and sample rate, channels as audioConfig.
    const KRNAudioConfig hostRateConfig;
    std::vector<std::uint32_t> extraValues;
    const std::shared_ptr<MeterMessaging> meterHub;
    // The unit was built for the higher quality (oversampling ≠ 0).
    const bool oversampled;
    // Set once by the derived unit, which then raises ownLatencySet.
    int ownLatency = 0;
    bool ownLatencySet = false;
    TransportState transport;
    std::map<int, ParameterState> extraParameters;
    std::vector<std::shared_ptr<KRNAbstractDSP>> children;

protected:
    // Run by reset and at the start of playback; empty in the base.
    virtual void resetHook() {}

private:
    template <typename... Parameters, typename... Arguments>
    void passOnToChildren(void (KRNAbstractDSP::*operation)(Parameters...), Arguments... arguments)
    {
        for (const auto& child : children)
            ((*child).*operation)(arguments...);
    }
};
