// The processor's saved state, its one program and its MIDI: the host's state document, the
// default settings, the MIDI map sent to the audio side, and MIDI mapped and learned on the audio
// thread.
#include "plugin/ZebAudioProcessor.h"

#include "plugin/ZebStateDocument.h"

namespace juce
{
void ZebAudioProcessor::getStateInformation(MemoryBlock& destData)
{
    writeStateDocument(destData, pluginState, getParameters());
}

void ZebAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    restoreState(data, sizeInBytes);
}

bool ZebAudioProcessor::restoreState(const void* data, int sizeInBytes)
{
    if (!readStateDocument(data, sizeInBytes, pluginState, getParameters()))
        return false;
    takeSetValuesBeforeBlocks();
    return true;
}

void ZebAudioProcessor::setCurrentProgram(int)
{
    for (ZebAudioParameter* parameter : parameters)
    {
        const float value = parameter->getDefaultValue();
        // As setValueNotifyingHost does: the host and every listener hear of the value.
        parameter->setValue(value);
        parameter->sendValueChangedMessageToListeners(value);
    }
    takeSetValuesBeforeBlocks();
}

void ZebAudioProcessor::takeSetValuesBeforeBlocks()
{
    // Before the first block the unit takes the values here, off the audio thread: a restored
    // HQ Mode then switches at once on this thread and the host hears of the latency before it
    // plays. While blocks run, keeping one out would drop audio: the next block takes the values,
    // and a quality switch fades.
    if (blocksRunning.load())
        return;
    const std::lock_guard lock(unitMutex);
    const ZebBlockGate::Closed closed(blockGate);
    if (prepared != nullptr && !blocksRunning.load())
        handOverParametersButMaster();
}

void ZebAudioProcessor::midiMapUpdated()
{
    // Built here and copied into place there, so the audio thread neither allocates nor frees
    // for the map; any number of maps sent before the next block leave the newest for it.
    midiMapUpdates.publish(ZebAudioMidiMap(pluginState.getMidiMap()));
    midiMapChanged.emit();
}

void ZebAudioProcessor::mapMidi(const MidiBuffer& midi, std::int32_t numSamples)
{
    const ZebMidiLearnSettings learn{midiLearnArmed.load(), midiLearnTarget.load()};
    const auto learned = mapMidiBlock(
        midi, numSamples, learn, audioMidiMap, parameters, [this](const ZebMidiParameterChange& change) {
            changes.add(change.sampleOffset, change.normalisedValue, change.parameterIndex);
        });
    // Only the learned entry travels: with the processor it fills the callback's own storage, so
    // posting allocates nothing, and neither does destroying the callback when its slot is reused.
    if (learned)
        asyncUpdates.post([this, entry = *learned](LockFreeAsyncUpdateQueue*) { commitLearnedMapping(entry); });
}

void ZebAudioProcessor::commitLearnedMapping(const ZebMidiMapEntry& learned)
{
    ZebMidiMap map = pluginState.getMidiMap();
    map[{learned.type, learned.number}] = learned.parameterIndex;
    pluginState.setMidiMap(map);
    // The audio side gets the whole map back: a map the window installed meanwhile without this
    // entry must not outlive the commit there.
    midiMapUpdated();
}
} // namespace juce
