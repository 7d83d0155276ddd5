/*
 * Edits preset entries inside a parsed JSON document, in place. Lookup, removal and moving all
 * walk the same list of "presets" arrays and compare uuids the same way, so they agree on which
 * entries exist; sections of another shape are passed over. Only the function that returns the
 * sections adds missing structure.
 */
#include "plugin/ZebUserPresetDocument.h"

#include "plugin/ZebPresetFileIO.h"

#include <algorithm>
#include <vector>

namespace
{
using nlohmann::json;

// The section the writer installs in a user file that has none.
constexpr const char* defaultUserSectionText =
    R"({"section": "User", "about": "User presets. Hooray!\n", "presets": []})";

// The "presets" arrays of the document's sections, in order; other shapes hold no entries.
std::vector<json*> presetArrays(json& document)
{
    // These point into the document, so they hold only while its sections stay in place; changing
    // entries within an array does not move the array itself.
    std::vector<json*> arrays;
    if (!document.is_object() || !document.contains(productMember))
        return arrays;
    json& product = document[productMember];
    if (!product.is_object() || !product.contains("sections") || !product["sections"].is_array())
        return arrays;
    for (json& section : product["sections"])
    {
        if (section.is_object() && section.contains("presets") && section["presets"].is_array())
            arrays.push_back(&section["presets"]);
    }
    return arrays;
}

bool hasUuid(const json& entry, const std::string& uuid)
{
    // The entry is const, where operator[] needs an existing key, so contains comes first. A uuid
    // that is not text compares unequal.
    return entry.is_object() && entry.contains("uuid") && entry["uuid"] == uuid;
}
} // namespace

json& userSections(json& document)
{
    const bool hasSections = document.is_object() && document.contains(productMember) &&
                             document[productMember].is_object() && document[productMember].contains("sections") &&
                             !document[productMember]["sections"].empty();
    // Here operator[] creates what is missing, turning a null document or product into an object;
    // other types throw.
    json& sections = document[productMember]["sections"];
    // An empty list would otherwise get a nameless section, which no reader accepts.
    if (!hasSections)
        sections = json::array({json::parse(defaultUserSectionText)});
    return sections;
}

json* findPresetEntry(json& document, const std::string& uuid)
{
    for (json* entries : presetArrays(document))
    {
        for (json& entry : *entries)
        {
            if (hasUuid(entry, uuid))
                return &entry;
        }
    }
    return nullptr;
}

json presetEntry(const std::string& name, const std::string& note, const std::string& url, const std::string& uuid,
                 const std::array<float, parameterCount>& values)
{
    // Keys are the parameter indexes as decimal text, "0" upwards, so the values form an object,
    // not an array.
    json stored = json::object();
    for (std::size_t index = 0; index < parameterCount; ++index)
        stored[std::to_string(index)] = static_cast<double>(values[index]);
    return {{"name", name}, {"note", note}, {"url", url}, {"uuid", uuid}, {"values", std::move(stored)}};
}

std::size_t removePresetEntries(json& document, const std::string& uuid)
{
    std::size_t removed = 0;
    for (json* entries : presetArrays(document))
    {
        const auto kept = std::remove_if(entries->begin(), entries->end(),
                                         [&](const json& entry) { return hasUuid(entry, uuid); });
        // Counted before the erase, which invalidates both iterators. Removing A from [A, B, A]
        // leaves kept at index 1, so 3 - 1 = 2 are counted.
        removed += static_cast<std::size_t>(entries->end() - kept);
        entries->erase(kept, entries->end());
    }
    return removed;
}

bool movePresetEntry(json& document, const std::string& uuid, std::size_t newPosition)
{
    bool moved = false;
    for (json* entries : presetArrays(document))
    {
        const auto found = std::find_if(entries->begin(), entries->end(),
                                        [&](const json& entry) { return hasUuid(entry, uuid); });
        if (found == entries->end())
            continue;
        // The index and the entry are taken first because the erase invalidates found.
        const auto from = static_cast<std::size_t>(found - entries->begin());
        json entry = std::move(*found);
        entries->erase(found);
        // Moving A in [A, B, C] to 1 gives [B, A, C]; position 9 is cut to 2, the end of the
        // shortened list. An entry put back at its old index does not count as moved.
        const std::size_t to = std::min(newPosition, entries->size());
        entries->insert(entries->begin() + static_cast<std::ptrdiff_t>(to), std::move(entry));
        moved = moved || to != from;
    }
    return moved;
}
