/*
 * Works out what a MIDI message asks of a parameter. The raw bytes become an event with a type, a
 * number and a value from 0 to 1; type and number select the parameter in the map, and the value
 * becomes a plain value that the parameter must accept before it is normalised again. Nothing is
 * kept between calls: the map and the parameters come from the caller.
 */
#include "plugin/ZebMidiMapping.h"

#include "product/ParameterIndex.h"
#include "product/ParameterMapping.h"

#include <algorithm>

namespace juce
{
namespace
{
float unitValue(int numerator, float denominator)
{
    return std::clamp(static_cast<float>(numerator) / denominator, 0.0f, 1.0f);
}

// The plain value the event asks of the parameter, or nothing when it asks for none.
std::optional<float> targetPlainValue(const ZebMidiControlEvent& event, const ZebAudioParameter& parameter)
{
    if (event.type != ZebMidiMessageType::note)
        return ZebAudioParameter::convertFromNormalised(parameter.getIndex(), event.value);
    const bool isNoteOff = event.isNoteOnOrOff && !event.isNoteOn;
    if (parameter.getNumSteps() == 2)
    {
        // Switches follow the key: down is on, up is off; pressure does not move them.
        if (!event.isNoteOnOrOff)
            return std::nullopt;
        return event.isNoteOn ? 1.0f : 0.0f;
    }
    // This 0 is a plain value, not a normalised one, and the release velocity plays no part in it.
    if (isNoteOff)
        return 0.0f;
    return ZebAudioParameter::convertFromNormalised(parameter.getIndex(), event.value);
}
} // namespace

ZebMidiControlEvent classifyMidiEvent(const std::uint8_t* data, int numBytes, int position, int numSamples)
{
    const auto byteAt = [&](int index) { return index < numBytes ? static_cast<int>(data[index]) : 0; };
    ZebMidiControlEvent event;
    // An empty block counts as one sample; otherwise the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    event.sampleOffset = std::clamp(position, 0, std::max(numSamples, 1) - 1);
    // The low four bits, the channel of a channel message, are dropped, so one mapping answers on
    // every channel.
    const int status = byteAt(0) & 0xf0;
    const int first = byteAt(1);
    const int second = byteAt(2);
    switch (status)
    {
    case 0xe0:
        event.type = ZebMidiMessageType::pitchBend;
        event.number = -1;
        // The second data byte carries the upper seven bits: bytes 0 and 64 give 8192 / 16383,
        // just above 0.5, and 127 and 127 give exactly 1.
        event.value = unitValue(second * 128 + first, 16383.0f);
        break;
    case 0xb0:
        event.type = ZebMidiMessageType::controller;
        event.number = first;
        event.value = unitValue(second, 127.0f);
        break;
    case 0x80:
    case 0x90:
    case 0xa0:
        event.type = ZebMidiMessageType::note;
        event.number = first;
        event.value = unitValue(second, 127.0f);
        event.isNoteOnOrOff = status != 0xa0;
        // By MIDI convention a note on with velocity 0 is a note off. It keeps isNoteOnOrOff set,
        // so targetPlainValue treats it as a released key.
        event.isNoteOn = status == 0x90 && second != 0;
        break;
    default: break;
    }
    return event;
}

std::optional<ZebMidiParameterChange> mapMidiEvent(const ZebMidiControlEvent& event, const ZebAudioMidiMap& map,
                                                   const ZebParameterArray& parameters)
{
    const int mapped = map.find(event.type, event.number);
    if (mapped < 0)
        return std::nullopt;
    const auto index = static_cast<std::uint32_t>(mapped);
    const ZebAudioParameter* parameter = parameters[index];
    if (parameter == nullptr)
        return std::nullopt;
    const auto plain = targetPlainValue(event, *parameter);
    // The parameter judges the plain value, so this test has to come before the normalising below.
    if (!plain || !parameter->isValueAllowed(*plain))
        return std::nullopt;
    return ZebMidiParameterChange{event.sampleOffset, normalisedValueFromPlain(index, *plain), index};
}

bool isLearnable(const ZebMidiControlEvent& event, std::int32_t target)
{
    // A target of -1, meaning none, passes the first test and is refused by the index check in the
    // second.
    return target != static_cast<std::int32_t>(ParameterIndex::hqMode) &&
           isValidMidiMapEntry(event.type, event.number, target);
}
} // namespace juce
