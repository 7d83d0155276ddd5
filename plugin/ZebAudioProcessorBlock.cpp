// The audio road: queued jobs, parameter changes cut into sub-blocks, the transport, the unit,
// the load meter and the host's notification of changes made on the audio thread.
#include "plugin/ZebAudioProcessor.h"

#include "engine/KRNPublicDSP.h"
#include "plugin/ZebPreparedUnit.h"

#include <algorithm>
#include <cstring>

namespace juce
{
namespace
{
void copySamples(const float* from, float* to, std::int32_t count)
{
    std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(float));
}
} // namespace

void ZebAudioProcessor::processBlock(AudioBuffer<float>& buffer, MidiBuffer& midi)
{
    processBlockInternal(buffer, midi, normal);
}

void ZebAudioProcessor::processBlockBypassed(AudioBuffer<float>& buffer, MidiBuffer& midi)
{
    processBlockInternal(buffer, midi, bypassed);
}

void ZebAudioProcessor::processBlockInternal(AudioBuffer<float>& buffer, MidiBuffer& midi, BypassState state)
{
    const ZebBlockGate::Block block(blockGate);
    if (!block.entered())
    {
        // A reset or a preparation holds the processor: the block is silent rather than late.
        buffer.clear();
        return;
    }
    blocksRunning.store(true);
    runQueuedJobs();
    ZebPreparedUnit* const current = audioPrepared.load();
    if (current == nullptr)
        return;
    KRNPublicDSP& unit = *current->unit;

    const std::int32_t n = buffer.getNumSamples();
    changes.reset(n);
    mapMidi(midi, n);
    bypassState = state;
    updateHostData(unit);

    if (n > 0)
    {
        unit.announceBlock();
        // JUCE follows the host's offline rendering (VST3's process mode, LV2's freewheel port)
        // block by block.
        unit.setNonRealtime(isNonRealtime());
        audioLoad->begin(CPUUsage::Clock::now());
        changes.forEachSubBlock([&](std::int32_t start, std::int32_t length,
                                    std::span<const ZebParameterChangeList::Change> atStart) {
            for (const ZebParameterChangeList::Change& change : atStart)
                parameters[change.parameterIndex]->setValue(change.normalisedValue);
            engineValues.refresh(parameters);
            if (bypassState.value() == bypassed)
                engineValues.forceMasterOff();
            handOverTransport(unit, hostDataForSubBlock(hostData, start, unit.hostConfig().sampleRate));
            engineValues.handOver([&](std::uint32_t index, float plain) { unit.setParameter(index, plain, false); });
            processSubBlock(*current, buffer, start, length);
        });
        audioLoad->end(CPUUsage::Clock::now(), n, unit.hostConfig().sampleRate);
    }
    notifyHostOfMappedChanges();
}

void ZebAudioProcessor::runQueuedJobs()
{
    midiMapUpdates.takeInto(audioMidiMap);
    processorRingA.drain(this);
    processorRingB.drain(this);
}

void ZebAudioProcessor::processSubBlock(ZebPreparedUnit& current, AudioBuffer<float>& buffer, std::int32_t start,
                                        std::int32_t length)
{
    // The unit takes at most the prepared maximum at once; a host that sends longer blocks gets
    // them processed in pieces of that size.
    const std::int32_t piece = static_cast<std::int32_t>(current.input.numFrames());
    const std::int32_t inputs = std::min(static_cast<std::int32_t>(current.input.numChannels()),
                                         buffer.getNumChannels());
    const std::int32_t outputs = std::min(static_cast<std::int32_t>(current.output.numChannels()),
                                          buffer.getNumChannels());
    for (std::int32_t done = 0; done < length;)
    {
        const std::int32_t count = std::min(piece, length - done);
        const std::int32_t at = start + done;
        for (std::int32_t c = 0; c < inputs; ++c)
            copySamples(buffer.getReadPointer(c, at), current.input[static_cast<unsigned>(c)], count);
        current.unit->process(current.input, current.output, static_cast<unsigned>(count), false);
        for (std::int32_t c = 0; c < outputs; ++c)
            copySamples(current.output[static_cast<unsigned>(c)], buffer.getWritePointer(c, at), count);
        done += count;
    }
}

void ZebAudioProcessor::updateHostData(const KRNPublicDSP& unit)
{
    hostData = {};
    AudioPlayHead* const playHead = getPlayHead();
    if (playHead == nullptr)
        return;
    const Optional<AudioPlayHead::PositionInfo> position = playHead->getPosition();
    if (!position)
        return;
    hostData = hostDataFromPosition(*position);

    // Every job below fits in the callable's own storage, so pushing one allocates nothing.
    const bool playing = hostData.isPlaying.value();
    if (playing != unit.activeUnit().transport.playing.value && windowRingB.canPush())
        windowRingB.push([playing](ZebProcessorWindow* window) {
            if (playing)
                window->playbackStarted();
        });
    if (!hostData.hasPositionAndTempo())
        return;
    const double ppq = hostData.ppqPosition.value();
    const double tempo = hostData.tempo.value();
    if (windowRingA.canPush())
        windowRingA.push([tempo](ZebProcessorWindow* window) { window->getTempoRecord().update(tempo); });
    if (windowRingB.canPush())
        windowRingB.push([ppq, tempo](ZebProcessorWindow* window) { window->hostPositionChanged(ppq, tempo); });
}

void ZebAudioProcessor::handOverTransport(KRNPublicDSP& unit, const ZebHostData& data)
{
    if (data.timeInSeconds.isValid())
        unit.setTimeInSeconds(data.timeInSeconds.value());
    if (data.hasPositionAndTempo())
        unit.setPpqPositionAndTempo(data.ppqPosition.value(), data.tempo.value());
    if (data.frameRate.isValid())
        unit.setFrameRate(data.frameRate.value());
    if (data.isPlaying.isValid())
        unit.setPlaying(data.isPlaying.value());
}

void ZebAudioProcessor::notifyHostOfMappedChanges()
{
    bool any = false;
    for (const ZebParameterChangeList::Change& change : changes.changes())
    {
        parameters[change.parameterIndex]->markAudioChangePending();
        any = true;
    }
    if (!any)
        return;
    // On the message thread the host hears, per parameter and however many changes the block
    // carried, a gesture begin, a gesture end and then the latest value.
    asyncUpdates.post([this](ZebAsyncUpdateQueue*) {
        for (ZebAudioParameter* parameter : parameters)
        {
            if (!parameter->takeAudioChangePending())
                continue;
            parameter->beginGesture(ZebAudioParameter::programmaticGesture);
            parameter->endGesture(ZebAudioParameter::programmaticGesture);
            parameter->sendValueChangedMessageToListeners(parameter->getValue());
        }
    });
}

void ZebAudioProcessor::reset()
{
    // A host may reset from another thread while a block runs (a VST3 host does so when it stops
    // processing); the block ends first, and blocks that arrive meanwhile are skipped.
    const std::lock_guard lock(unitMutex);
    const ZebBlockGate::Closed closed(blockGate);
    blocksRunning.store(false);
    if (prepared != nullptr)
    {
        handOverParametersButMaster();
        prepared->unit->reset();
    }
    if (windowRingB.canPush())
        windowRingB.push([](ZebProcessorWindow* window) { window->resetVisualisations(); });
}

void ZebAudioProcessor::handOverParametersButMaster()
{
    KRNPublicDSP& unit = *prepared->unit;
    engineValues.refresh(parameters);
    // Never switches the processing on or off.
    engineValues.skipMaster();
    engineValues.handOver([&](std::uint32_t index, float plain) { unit.setParameter(index, plain, false); });
}
} // namespace juce
