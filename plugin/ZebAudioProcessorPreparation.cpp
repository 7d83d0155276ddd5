// Preparation: the processing unit for the host's configuration, its latency and the processing
// status for the window.
#include "plugin/ZebAudioProcessor.h"

#include "engine/KRNPublicDSP.h"
#include "plugin/ZebHostConfig.h"
#include "plugin/ZebPreparedUnit.h"
#include "product/ParameterIndex.h"

#include <utility>

ZebPreparedUnit::ZebPreparedUnit(const KRNAbstractDSP::HostConfig& config, bool highQuality)
    : unit(std::make_shared<KRNPublicDSP>(config, highQuality)),
      input(static_cast<unsigned>(config.numInputChannels), static_cast<unsigned>(config.maxBlockSize)),
      output(static_cast<unsigned>(config.numOutputChannels), static_cast<unsigned>(config.maxBlockSize))
{
}

namespace juce
{
namespace
{
ZebAudioParamsForUI statusOf(const KRNPublicDSP& unit)
{
    const KRN0001DSP& engine = unit.activeUnit();
    const KRNAbstractDSP::HostConfig& config = unit.hostConfig();
    ZebAudioParamsForUI status;
    status.innerBlockSize = engine.blockSize;
    status.outerBlockSize = config.maxBlockSize;
    status.innerSampleRate = engine.sampleRate;
    status.outerSampleRate = config.sampleRate;
    status.inputChannels = config.numInputChannels;
    status.outputChannels = config.numOutputChannels;
    status.latency = static_cast<std::int32_t>(unit.latencySamples());
    status.inputLayoutId = config.inputLayoutIndex;
    status.outputLayoutId = config.outputLayoutIndex;
    status.meterHub = engine.meterHub;
    return status;
}
} // namespace

void ZebAudioProcessor::prepareToPlay(double sampleRate, int maximumBlockSize)
{
    const std::lock_guard lock(unitMutex);
    const KRNAbstractDSP::HostConfig config = hostConfigFor(*this, sampleRate, maximumBlockSize);
    if (prepared != nullptr && sameHostConfig(config, prepared->unit->hostConfig()))
    {
        const ZebBlockGate::Closed closed(blockGate);
        blocksRunning.store(false);
        prepared->unit->reset();
        prepared->unit->setSuppressStartReset(isNonRealtime());
        return;
    }

    std::unique_ptr<ZebPreparedUnit> next;
    try
    {
        next = std::make_unique<ZebPreparedUnit>(config,
                                                 parameters[ParameterIndex::hqMode]->getNormalisedValue() == 1.0f);
        preparationError = {};
    }
    catch (const std::exception& failure)
    {
        // The host must never die of a configuration the engine refuses: the processor goes on
        // without a unit, passing the audio through, and tells the window why.
        preparationError = String::fromUTF8(failure.what());
    }
    if (next != nullptr)
    {
        KRNPublicDSP& unit = *next->unit;
        unit.processingChanged.connect(&ZebAudioProcessor::publishProcessingStatus, this, false);
        unit.latencyChanged.connect(&ZebAudioProcessor::updateLatency, this);
        unit.latencyChanged.connect(&ZebAudioProcessor::publishProcessingStatus, this, false);
        unit.setSuppressStartReset(isNonRealtime());
    }
    // Released at the end, with blocks running again: none can reach it any more.
    std::unique_ptr<ZebPreparedUnit> replaced;
    const ZebBlockGate::Closed closed(blockGate);
    blocksRunning.store(false);
    replaced = std::exchange(prepared, std::move(next));
    audioPrepared.store(prepared.get());
    publishProcessingStatus(false);
    setLatencySamples(reportableLatency());
    // Jobs queued while there was no unit (a MIDI map restored early) take effect now.
    runQueuedJobs();
}

int ZebAudioProcessor::reportableLatency() const
{
    const ZebPreparedUnit* current = audioPrepared.load();
    return current != nullptr ? static_cast<int>(current->unit->latencySamples()) : 0;
}

void ZebAudioProcessor::updateLatency()
{
    if (audioPrepared.load() == nullptr)
        return;
    if (!blockGate.isInBlockOnCallingThread())
    {
        setLatencySamples(reportableLatency());
        return;
    }
    // Telling the host takes locks and may allocate: the audio thread leaves it to the message
    // thread, which reads the latency when it gets there.
    asyncUpdates.post([this](ZebAsyncUpdateQueue*) { setLatencySamples(reportableLatency()); });
}

void ZebAudioProcessor::publishProcessingStatus(bool)
{
    const ZebPreparedUnit* current = audioPrepared.load();
    const ZebAudioParamsForUI status = current != nullptr ? statusOf(*current->unit) : ZebAudioParamsForUI{};
    statusBuffer1.publish(status);
    statusBuffer2.publish(status);
}

const KRNPublicDSP* ZebAudioProcessor::getProcessingUnit() const
{
    return prepared != nullptr ? prepared->unit.get() : nullptr;
}

String ZebAudioProcessor::getPreparationError() const
{
    return preparationError;
}
} // namespace juce
