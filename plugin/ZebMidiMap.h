#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace juce
{
// What a MIDI event is to the MIDI map, and which number it carries.
enum class ZebMidiMessageType : std::int32_t
{
    pitchBend = 0,  // number -1
    controller = 1, // controller number
    note = 2,       // note on, note off and polyphonic key pressure; number = note
    other = 3,      // never mapped, never learned
};

// The deepest nesting of arrays and objects read in a stored text of the plug-in state: the MIDI
// map nests three levels, the lock states one. A text nested deeper is refused like one that is not
// JSON, before the parser builds it.
inline constexpr int deepestStoredNesting = 32;

// (message type, number) to parameter index, ordered by type, then number.
using ZebMidiMap = std::map<std::pair<ZebMidiMessageType, int>, int>;

// Whether a key and a parameter index can stand in a map: type 0, 1 or 2, number -1 for pitch
// bend and 0..127 otherwise, index 0..23.
bool isValidMidiMapEntry(ZebMidiMessageType type, int number, int parameterIndex);

// The stored form: a compact JSON array of [[type, number], parameter index] in map order; "[]"
// when empty.
std::string midiMapToText(const ZebMidiMap& map);

// The map of a stored text. Text that is not JSON, or that nests arrays and objects far deeper
// than the stored form (more than 32 levels), gives the empty map. The walk over the top level's
// elements (an array's elements, an object's values, a scalar as one element) ends at the first
// element not of the form [[type, number], index]; entries of that form whose values cannot stand
// in a map are dropped; a later entry for a key replaces an earlier one.
ZebMidiMap midiMapFromText(const std::string& text);
} // namespace juce
