#include "plugin/ZebPresetReader.h"

#include "plugin/ZebPresetFileIO.h"
#include "product/ParameterMapping.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace
{
using nlohmann::json;

juce::String text(const json& value)
{
    return juce::String::fromUTF8(value.get<std::string>().c_str());
}

// Integers as they are, fractions truncated toward zero, true and false as 1 and 0; other types
// fail. Kept as a double, so that a count far beyond any bus neither wraps nor overflows an int:
// it equals no bus.
double channelCount(const json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1.0 : 0.0;
    return std::trunc(value.get<double>());
}

// A preset without a "channels" list, or with one that names no pair, is offered everywhere.
bool isOfferedFor(const json& entry, PresetChannelCounts channels)
{
    if (!entry.contains("channels") || entry.at("channels").is_null())
        return true;
    std::vector<std::pair<double, double>> pairs;
    for (const json& element : entry.at("channels"))
    {
        // Only arrays give pairs; a two-member object fails the file where it is indexed.
        if ((element.is_array() || element.is_object()) && element.size() == 2)
            pairs.emplace_back(channelCount(element.at(0)), channelCount(element.at(1)));
    }
    if (pairs.empty())
        return true;
    for (const auto& [inputs, outputs] : pairs)
    {
        if (inputs == channels.inputs && outputs == channels.outputs)
            return true;
    }
    return false;
}

// The normalised value of a stored plain value; nothing for a number that has none: beyond the
// range of float, or outside the domain of the parameter's scale (a frequency of 0 Hz or below).
std::optional<float> normalisedValue(unsigned index, double plain)
{
    if (!(std::abs(plain) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    const float normalised = normalisedValueFromPlain(index, static_cast<float>(plain));
    if (!std::isfinite(normalised))
        return std::nullopt;
    return normalised;
}

// Numbers only: texts, booleans and numbers without a normalised value count as absent.
void readValues(const json& entry, std::array<KRNChecked<float>, parameterCount>& values)
{
    if (!entry.contains("values") || !entry.at("values").is_object())
        return;
    const json& stored = entry.at("values");
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        const auto found = stored.find(std::to_string(index));
        if (found == stored.end() || !found->is_number())
            continue;
        if (const std::optional<float> normalised = normalisedValue(index, found->get<double>()))
            values[index] = *normalised;
    }
}

std::optional<PresetRecord> readPreset(const json& entry, int kind, std::uint32_t section, PresetChannelCounts channels)
{
    PresetRecord record;
    record.section = section;
    record.kind = kind;
    record.name = text(entry.at("name"));
    if (entry.contains("note") && !entry.at("note").is_null())
        record.note = text(entry.at("note"));
    if (entry.contains("uuid"))
        record.uuid = text(entry.at("uuid"));
    if (!isOfferedFor(entry, channels))
        return std::nullopt;
    readValues(entry, record.values);
    return record;
}
} // namespace

void readPresetDocument(const json& product, int kind, PresetChannelCounts channels, PresetLists lists)
{
    if (!product.is_object())
        return;
    // Null, an empty array and an empty object count as no favourite; other non-texts fail.
    if (product.contains("favorite") && !product.at("favorite").empty())
        lists.favourites.push_back(text(product.at("favorite")));
    if (!product.contains("sections"))
        return;
    for (const json& section : product.at("sections"))
    {
        const juce::String name = text(section.at("section"));
        const auto first = static_cast<std::uint32_t>(lists.presets.size());
        const auto sectionIndex = static_cast<std::uint32_t>(lists.sections.size());
        if (section.is_object() && section.contains("presets"))
        {
            for (const json& entry : section.at("presets"))
            {
                if (auto record = readPreset(entry, kind, sectionIndex, channels))
                    lists.presets.push_back(std::move(*record));
            }
        }
        const auto end = static_cast<std::uint32_t>(lists.presets.size());
        if (end > first)
            lists.sections.push_back({name, false, first, end - first, end, kind});
    }
}

bool readsWholeUserDocument(const json& document, PresetChannelCounts channels)
{
    if (!document.is_object() || !document.contains(productMember))
        return true;
    std::vector<PresetSection> sections;
    std::vector<PresetRecord> presets;
    std::vector<juce::String> favourites;
    try
    {
        readPresetDocument(document.at(productMember), userPresetKind, channels, {sections, presets, favourites});
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
