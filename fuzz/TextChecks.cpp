/*
 * Turns raw bytes into text for the parsers and collects the rules their results break. The MIDI
 * map check parses once, then holds the result against the entry validator, the audio side's
 * lookup and a round trip through text. The parameter check sends the same bytes down two roads,
 * the parameter's own conversion and the plain number parsers.
 */
#include "fuzz/ZebInputChecks.h"

#include "fuzz/ZebBrokenRules.h"
#include "plugin/ZebAudioMidiMap.h"
#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebMidiMap.h"
#include "plugin/ZebNumberText.h"
#include "product/ParameterSpec.h"

#include <cmath>
#include <string>
#include <string_view>

std::string checkMidiMapText(const juce::MemoryBlock& input)
{
    ZebBrokenRules rules;
    const juce::ZebMidiMap map = juce::midiMapFromText(input.toString().toStdString());
    const juce::ZebAudioMidiMap audioMap(map);
    for (const auto& [key, parameterIndex] : map)
    {
        const std::string entry = std::to_string(static_cast<int>(key.first)) + "/" + std::to_string(key.second);
        rules.require(juce::isValidMidiMapEntry(key.first, key.second, parameterIndex),
                      "entry " + entry + " cannot stand in a map");
        rules.require(audioMap.find(key.first, key.second) == parameterIndex,
                      "the audio side's map lost entry " + entry);
    }
    // Compares maps rather than texts, since the input need not be in the form midiMapToText
    // writes.
    rules.require(juce::midiMapFromText(juce::midiMapToText(map)) == map,
                  "the map's own text reads back to another map");
    return rules.text;
}

std::string checkParameterText(const juce::MemoryBlock& input)
{
    ZebBrokenRules rules;
    // The first byte is read below, so an empty input picks no parameter and breaks no rule.
    if (input.getSize() == 0)
        return rules.text;
    // The modulo makes any byte a valid index: with 10 parameters, byte 23 would pick parameter 3.
    const auto index = static_cast<unsigned>(static_cast<const std::uint8_t*>(input.getData())[0] % parameterCount);
    const std::string_view bytes(static_cast<const char*>(input.getData()) + 1, input.getSize() - 1);

    juce::ZebAudioParameter parameter(index, parameterSpecs[index].defaultValue);
    const float normalised = parameter.getValueForText(
        juce::String::fromUTF8(bytes.data(), static_cast<int>(bytes.size())));
    // Checked on the raw result, because requireInRange sees only what the parameter holds after
    // setValue.
    rules.require(std::isfinite(normalised), "the text gave a value that is not finite");
    parameter.setValue(normalised);
    rules.requireInRange(parameter, index);

    const std::optional<double> number = parseDecimalNumber(bytes);
    rules.require(!number || std::isfinite(*number), "the text read as a number that is not finite");
    const std::optional<double> leading = parseLeadingNumber(bytes);
    // Infinity passes here, unlike in the rule on the whole number; text without a number passes
    // both.
    rules.require(!leading || !std::isnan(*leading), "the text's leading number read as NaN");
    return rules.text;
}
