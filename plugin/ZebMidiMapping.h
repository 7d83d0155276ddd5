#pragma once

#include "plugin/ZebAudioMidiMap.h"
#include "plugin/ZebAudioParameter.h"
#include "product/ParameterRangeSpec.h"

#include <array>
#include <cstdint>
#include <optional>

namespace juce
{
// One MIDI event as the MIDI map sees it.
struct ZebMidiControlEvent
{
    std::int32_t sampleOffset = 0; // within the block, 0 .. max(n, 1) - 1
    ZebMidiMessageType type = ZebMidiMessageType::other;
    std::int32_t number = 0;
    float value = 0.0f;         // 0..1
    bool isNoteOn = false;      // note on with a velocity above 0
    bool isNoteOnOrOff = false; // note on or note off; false for key pressure
};

// A parameter change that a mapped event asks for, normalised, at the event's offset.
struct ZebMidiParameterChange
{
    std::int32_t sampleOffset = 0;
    float normalisedValue = 0.0f;
    std::uint32_t parameterIndex = 0;
};

using ZebParameterArray = std::array<ZebAudioParameter*, parameterCount>;

// What the window set for MIDI learn, read once per block.
struct ZebMidiLearnSettings
{
    bool armed = false;
    std::int32_t target = -1; // parameter index, -1 for none
};

// Classifies the message bytes of an event at `position` in a block of `numSamples` samples.
// Reads the bytes in place; a message shorter than its status needs reads missing bytes as 0.
ZebMidiControlEvent classifyMidiEvent(const std::uint8_t* data, int numBytes, int position, int numSamples);

// The change the map asks of a parameter for the event, or nothing when the event is not mapped
// or the parameter refuses the value (locked, excluded or outside its range; key pressure on a
// switch).
std::optional<ZebMidiParameterChange> mapMidiEvent(const ZebMidiControlEvent& event, const ZebAudioMidiMap& map,
                                                   const ZebParameterArray& parameters);

// Whether learning may map the event to the target: not a message of type other, not HQ Mode,
// nothing a stored map could not hold.
bool isLearnable(const ZebMidiControlEvent& event, std::int32_t target);

// The MIDI of one block, on the audio thread. Maps every event in order and hands each change to
// `queue`; while learn is armed with a target, the last event that no mapping used is learned for
// the target (never a message of type other, never HQ Mode), and its change is queued at once.
// Returns the entry learned, which the caller tells the message thread. Allocates nothing.
template <typename Queue>
std::optional<ZebMidiMapEntry> mapMidiBlock(const MidiBuffer& midi, int numSamples, ZebMidiLearnSettings learn,
                                            ZebAudioMidiMap& map, const ZebParameterArray& parameters, Queue&& queue)
{
    std::optional<ZebMidiControlEvent> candidate;
    for (const MidiMessageMetadata metadata : midi)
    {
        const ZebMidiControlEvent event = classifyMidiEvent(metadata.data, metadata.numBytes, metadata.samplePosition,
                                                            numSamples);
        if (const auto change = mapMidiEvent(event, map, parameters))
            queue(*change);
        else if (learn.armed && learn.target != -1)
            candidate = event;
    }
    if (!candidate || !isLearnable(*candidate, learn.target))
        return std::nullopt;
    const ZebMidiMapEntry learned{candidate->type, static_cast<std::int16_t>(candidate->number),
                                  static_cast<std::int8_t>(learn.target)};
    map.assign(learned);
    if (const auto change = mapMidiEvent(*candidate, map, parameters))
        queue(*change);
    return learned;
}
} // namespace juce
