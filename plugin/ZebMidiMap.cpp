/*
 * Turns a MIDI map into JSON text and back. Writing is one walk over the map. Reading puts each
 * top-level element through two checks with different outcomes: a wrong shape ends the reading,
 * while a wrong value only drops that entry. The value check also decides what MIDI learn may map,
 * so a learned entry is one that a stored text can bring back.
 */
#include "plugin/ZebMidiMap.h"

#include "product/UserFiles.h"
#include "product/ParameterRangeSpec.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace juce
{
namespace
{
using Json = nlohmann::json;

// A number, fraction truncated; a boolean reads as 0 or 1 where the stored form allows it.
std::optional<int> integerOf(const Json& value, bool booleanAllowed)
{
    // The cast truncates toward zero: 64.9 reads as 64 and -0.5 as 0, while 1e300 becomes 128,
    // which is refused later as a type, a number or an index.
    if (value.is_number())
        // Everything beyond -1..127 is equally invalid; clamping keeps the truncation defined.
        return static_cast<int>(std::clamp(value.get<double>(), -2.0, 128.0));
    if (booleanAllowed && value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    return std::nullopt;
}

struct StoredEntry
{
    int type = 0;
    int number = 0;
    int parameterIndex = 0;
};

std::optional<StoredEntry> entryOf(const Json& element)
{
    // The sizes come first because the const operator[] does not check bounds. Surplus elements
    // are ignored: [[1, 7, 9], 3, 5] reads as controller 7 to parameter 3.
    if (!element.is_array() || element.size() < 2 || !element[0].is_array() || element[0].size() < 2)
        return std::nullopt;
    const auto type = integerOf(element[0][0], false);
    const auto number = integerOf(element[0][1], true);
    const auto parameterIndex = integerOf(element[1], true);
    if (!type || !number || !parameterIndex)
        return std::nullopt;
    return StoredEntry{*type, *number, *parameterIndex};
}

// The top level's elements, by reference: a copy of a value would recurse through its nesting.
std::vector<const Json*> topLevelElements(const Json& document)
{
    std::vector<const Json*> elements;
    if (document.is_array() || document.is_object())
    {
        for (const auto& element : document)
            elements.push_back(&element);
    }
    else if (!document.is_null())
        elements.push_back(&document);
    return elements;
}
} // namespace

bool isValidMidiMapEntry(ZebMidiMessageType type, int number, int parameterIndex)
{
    const bool indexValid = parameterIndex >= 0 && parameterIndex < static_cast<int>(parameterCount);
    switch (type)
    {
    case ZebMidiMessageType::pitchBend: return indexValid && number == -1;
    case ZebMidiMessageType::controller:
    case ZebMidiMessageType::note: return indexValid && number >= 0 && number <= 127;
    case ZebMidiMessageType::other: break;
    }
    // A stored type such as 7 matches no case and is refused here as well.
    return false;
}

std::string midiMapToText(const ZebMidiMap& map)
{
    // Starting from an explicit array makes an empty map print as "[]"; a default-constructed
    // value would print as "null".
    Json document = Json::array();
    for (const auto& [key, parameterIndex] : map)
        document.push_back(Json::array({Json::array({static_cast<int>(key.first), key.second}), parameterIndex}));
    return document.dump();
}

ZebMidiMap midiMapFromText(const std::string& text)
{
    ZebMidiMap map;
    if (text.empty())
        return map;
    const std::optional<Json> document = parseUserDocument(text, deepestStoredNesting);
    if (!document)
        return map;
    // The pointers lead into document, which must outlive this loop. From
    // [[[1,7],3],[[1,200],4],5,[[2,60],0]] only controller 7 to parameter 3 is kept: 200 is no
    // valid number, and the 5 ends the walk before the last entry.
    for (const Json* element : topLevelElements(*document))
    {
        const auto entry = entryOf(*element);
        if (!entry)
            break;
        const auto type = static_cast<ZebMidiMessageType>(entry->type);
        if (isValidMidiMapEntry(type, entry->number, entry->parameterIndex))
            map[{type, entry->number}] = entry->parameterIndex;
    }
    return map;
}
} // namespace juce
