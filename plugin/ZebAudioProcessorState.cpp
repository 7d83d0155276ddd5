// The processor's saved state and its MIDI: the host's state document, the MIDI map sent to the
// audio side, and MIDI mapped and learned on the audio thread.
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
    return readStateDocument(data, sizeInBytes, pluginState, getParameters());
}

void ZebAudioProcessor::midiMapUpdated()
{
    // The audio thread swaps the copy in, so it neither copies nor frees a map there; the map it
    // gives up goes with the job, released here when the ring slot is used again.
    processorRingA.push([map = pluginState.getMidiMap()](ZebAudioProcessor* processor) mutable {
        processor->audioMidiMap.swap(map);
    });
    midiMapChanged.emit();
}

void ZebAudioProcessor::mapMidi(const MidiBuffer& midi, std::int32_t numSamples)
{
    const ZebMidiLearnSettings learn{midiLearnArmed.load(), midiLearnTarget.load()};
    const bool learned =
        mapMidiBlock(midi, numSamples, learn, audioMidiMap, parameters, [this](const ZebMidiParameterChange& change) {
            changes.add(change.sampleOffset, change.normalisedValue, change.parameterIndex);
        });
    if (!learned)
        return;
    // Learning is the one MIDI event that allocates on the audio thread: the new key, and the copy
    // of the map that the message thread stores in the plug-in state.
    asyncUpdates.post([this, map = audioMidiMap](LockFreeAsyncUpdateQueue*) {
        pluginState.setMidiMap(map);
        midiMapChanged.emit();
    });
}
} // namespace juce
