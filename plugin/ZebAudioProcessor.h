#pragma once

#include "dsp/KRNChecked.h"
#include "plugin/ZebAsyncUpdateQueue.h"
#include "plugin/ZebAudioMidiMap.h"
#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebBlockGate.h"
#include "plugin/ZebCPUUsage.h"
#include "plugin/ZebEngineValues.h"
#include "plugin/ZebHostData.h"
#include "plugin/ZebLockFreeCallbackRing.h"
#include "plugin/ZebMidiMapping.h"
#include "plugin/ZebParameterChangeList.h"
#include "plugin/ZebParameterManager.h"
#include "plugin/ZebPluginState.h"
#include "plugin/ZebPresetController.h"
#include "plugin/ZebPresetHost.h"
#include "plugin/ZebPresetLocations.h"
#include "plugin/ZebProcessingStatus.h"
#include "plugin/ZebProcessorWindow.h"
#include "plugin/ZebTripleBuffer.h"
#include "plugin/ZebUndoManager.h"
#include "product/ParameterRangeSpec.h"
#include "signals/ZebSignals.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class KRNPublicDSP;
struct ZebPreparedUnit;

namespace juce
{
// The object the host talks to: one per plug-in instance. It owns the 24 parameters, the undo
// history, the parameter manager and the preset store, the processing unit built for the host's
// configuration, the rings and the queue that carry jobs between the audio thread, the message
// thread and the window, the processing status for the window and the load meters.
//
// Threads: construction, preparation, state and the window's requests on the message thread;
// blocks on the host's audio thread, which never locks, waits, allocates, frees or enters the
// message system; reset on any thread. Preparation, reset and state restores keep blocks out while
// they work on what blocks use: a block that arrives meanwhile is skipped, silent, instead of
// waiting.
class ZebAudioProcessor : public AudioProcessor, public ZebSignals::Trackable, public ZebPresetHost
{
public:
    using LockFreeAsyncUpdateQueue = ZebAsyncUpdateQueue;
    using CPUUsage = ZebCPUUsage;
    using AudioParamsForUI = ZebAudioParamsForUI;
    using StatusBuffer = ZebTripleBuffer<AudioParamsForUI>;
    // Jobs from the message thread to the audio thread, and from the audio thread to the window.
    using ProcessorRing = LockFreeCallbackRing<ZebAudioProcessor>;
    using WindowRing = LockFreeCallbackRing<ZebProcessorWindow>;

    enum BypassState : std::int32_t
    {
        bypassed = 0,
        normal = 1,
    };

    // With the preset files in their standard places.
    ZebAudioProcessor();
    // The preset store reads and writes the files of presetFiles. The parameters start at the
    // favourite preset's values (clamped to their ranges), or at the table defaults where it
    // stores none.
    explicit ZebAudioProcessor(ZebPresetLocations presetFiles);
    ~ZebAudioProcessor() override;

    const String getName() const override;
    StringArray getAlternateDisplayNames() const override;

    // Builds the processing unit for the host's configuration, or only resets it when the
    // configuration is the one it was built for. A unit that cannot be built leaves the processor
    // without one, passing audio through untouched, and the failure in getPreparationError.
    void prepareToPlay(double sampleRate, int maximumBlockSize) override;
    // The unit lives on until the next preparation that replaces it.
    void releaseResources() override;

    using AudioProcessor::processBlock;
    using AudioProcessor::processBlockBypassed;
    void processBlock(AudioBuffer<float>& buffer, MidiBuffer& midi) override;
    // The same road with Master On/Off forced off, so that the engine fades the processing out.
    void processBlockBypassed(AudioBuffer<float>& buffer, MidiBuffer& midi) override;
    // Hands the unit every parameter but Master On/Off and resets it; resets the visualisations.
    // Safe while a block may run on the audio thread: it waits for that block to end.
    void reset() override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    // None here: the window lives in a library above the plug-in core, and the instance the
    // formats create (formats/) makes it.
    AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    // One program, unnamed unless the format needs a name; presets are not programs. The program
    // is the default settings: choosing it (an LV2 host's "Default" preset) sets every parameter
    // to its default, whatever the index.
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const String getProgramName(int index) override;
    void changeProgramName(int index, const String& newName) override;

    void getStateInformation(MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    // setStateInformation, telling whether the bytes were a state of ours; other bytes change
    // nothing. A state of ours with a value that is no number keeps that one parameter's value.
    bool restoreState(const void* data, int sizeInBytes);

    CurveData getResponseCurve(CurveData::Type curveType) const override;
    bool isBusesLayoutSupported(const BusesLayout& layout) const override;

    // Slots of the processing unit's signals, on the thread that swapped its engine.
    void updateLatency();
    void publishProcessingStatus(bool);
    // Slot of the preset store's favourite change: the parameters' defaults become the favourite
    // preset's values, or the table defaults where it stores none. Current values stay.
    void updateParameterDefaults();

    // What the preset store needs of its processor.
    ZebAudioParameter* getPresetParameter(unsigned index) override;
    std::array<bool, parameterCount> getParameterLockStates() const override;
    String getLastPresetRecorded() const override;
    int getMainInputChannelCount() const override;
    int getMainOutputChannelCount() const override;

    // The text of the last preparation's failure; empty when the unit was built.
    String getPreparationError() const;
    // The processing unit of the last preparation; null before the first or after a failed one.
    // Message thread, while no block runs.
    const KRNPublicDSP* getProcessingUnit() const;

    const std::array<ZebAudioParameter*, parameterCount>& getParameterArray() const { return parameters; }

    // Slot of the plug-in state's change: the restored MIDI map is sent to the audio side, then the
    // window hears of it.
    void midiMapUpdated();

    // Emitted on the message thread after the MIDI map changed (restored or learned).
    ZebSignals::Signal<void()> midiMapChanged;
    // Audio thread to the window: A drained by its timer, B by its renderer.
    WindowRing windowRingA{true};
    WindowRing windowRingB{true};
    // Message thread to audio thread, drained at the start of every block and at the end of a
    // preparation that built a unit.
    ProcessorRing processorRingA{false};
    ProcessorRing processorRingB{false};
    // The newest MIDI map for the audio side, taken where the rings are drained. A map replaces
    // the one before it, so only the newest has to arrive, however many were sent meanwhile.
    ZebTripleBuffer<ZebAudioMidiMap> midiMapUpdates{ZebAudioMidiMap{}};
    // Processing status: 1 for the window's timer, 2 for its renderer.
    StatusBuffer statusBuffer1{AudioParamsForUI{}};
    StatusBuffer statusBuffer2{AudioParamsForUI{}};

    // Saved with the host's state beside the parameters: last preset, version, MIDI map, locks.
    ZebPluginState pluginState;
    ZebUndoManager undoManager;
    ZebParameterManager parameterManager{*this, undoManager};

    // The first measures the audio blocks, the second the window's frames.
    std::shared_ptr<CPUUsage> audioLoad = std::make_shared<CPUUsage>();
    std::shared_ptr<CPUUsage> windowLoad = std::make_shared<CPUUsage>();

    std::shared_ptr<ZebPresetController> presetController;

    LockFreeAsyncUpdateQueue asyncUpdates;

    // The system's display language when the instance was made ("en-GB", "zh-Hans" ...); the window
    // follows it while the language preference says so.
    const String systemLanguageTag = SystemStats::getDisplayLanguage();

    // MIDI learn, set by the window and read by the audio thread once per block: whether it is on,
    // and the parameter that learns (-1 for none).
    std::atomic<bool> midiLearnArmed{false};
    std::atomic<std::int32_t> midiLearnTarget{-1};

private:
    // One stereo input bus "Input" and one stereo output bus "Output".
    static BusesProperties defaultBuses();
    void processBlockInternal(AudioBuffer<float>& buffer, MidiBuffer& midi, BypassState state);
    // Audio side: takes the newest MIDI map, then runs the jobs of processor rings A and B.
    void runQueuedJobs();
    // Maps the block's MIDI into the change list and commits MIDI learn.
    void mapMidi(const MidiBuffer& midi, std::int32_t numSamples);
    // Message thread: adds what the audio side learned to the plug-in state's map and passes the
    // result on as midiMapUpdated does.
    void commitLearnedMapping(const ZebMidiMapEntry& learned);
    void processSubBlock(ZebPreparedUnit& prepared, AudioBuffer<float>& buffer, std::int32_t start,
                         std::int32_t length);
    void updateHostData(const KRNPublicDSP& unit);
    // With blocks kept out: the unit takes every parameter's value but Master On/Off.
    void handOverParametersButMaster();
    // After a restore or a program change: the unit takes the values at once while no blocks run.
    void takeSetValuesBeforeBlocks();
    void handOverTransport(KRNPublicDSP& unit, const ZebHostData& data);
    void notifyHostOfMappedChanges();
    // The latency the host should hear of now; 0 without a unit.
    int reportableLatency() const;

    std::unique_ptr<ZebPreparedUnit> prepared;
    std::atomic<ZebPreparedUnit*> audioPrepared{nullptr};
    // Closed by preparation, reset and state restores while they touch what a block uses.
    ZebBlockGate blockGate;
    // Raised by the audio thread when a block runs, lowered by preparation and reset: while it is
    // up the audio is playing, and nothing may keep a block out just to take values sooner.
    std::atomic<bool> blocksRunning{false};
    // Serialises preparations and resets.
    std::mutex unitMutex;
    String preparationError;

    std::array<ZebAudioParameter*, parameterCount> parameters{};

    // Audio thread only.
    ZebHostData hostData;
    ZebEngineValues engineValues;
    KRNChecked<BypassState> bypassState;
    ZebParameterChangeList changes;
    ZebAudioMidiMap audioMidiMap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZebAudioProcessor)
};
} // namespace juce
