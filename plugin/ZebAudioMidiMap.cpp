/*
 * Keeps a MIDI map as a flat array in which slotOf turns a message type and number into an index.
 * Construction, lookup and assignment all go through it, so they agree on the layout.
 */
#include "plugin/ZebAudioMidiMap.h"

namespace juce
{
namespace
{
constexpr std::int8_t unmapped = -1;
} // namespace

ZebAudioMidiMap::ZebAudioMidiMap()
{
    slots.fill(unmapped);
}

ZebAudioMidiMap::ZebAudioMidiMap(const ZebMidiMap& map) : ZebAudioMidiMap()
{
    // Dereferencing slotOf and narrowing to int8 both rely on isValidMidiMapEntry accepting only
    // keys that have a slot and indices up to 127.
    for (const auto& [key, parameterIndex] : map)
        if (isValidMidiMapEntry(key.first, key.second, parameterIndex))
            slots[*slotOf(key.first, key.second)] = static_cast<std::int8_t>(parameterIndex);
}

std::optional<std::size_t> ZebAudioMidiMap::slotOf(ZebMidiMessageType type, int number)
{
    // Pitch bend first, then the controllers, then the notes.
    switch (type)
    {
    case ZebMidiMessageType::pitchBend: return number == -1 ? std::optional<std::size_t>(0) : std::nullopt;
    case ZebMidiMessageType::controller:
    case ZebMidiMessageType::note:
        if (number < 0 || number > 127)
            return std::nullopt;
        // Controllers take slots 1 to 128 and notes 129 to 256: controller 7 is slot 8, note 60 is
        // slot 189.
        return (type == ZebMidiMessageType::controller ? 1u : 129u) + static_cast<std::size_t>(number);
    case ZebMidiMessageType::other: break;
    }
    return std::nullopt;
}

int ZebAudioMidiMap::find(ZebMidiMessageType type, int number) const
{
    const auto slot = slotOf(type, number);
    return slot ? slots[*slot] : unmapped;
}

void ZebAudioMidiMap::assign(const ZebMidiMapEntry& entry)
{
    if (isValidMidiMapEntry(entry.type, entry.number, entry.parameterIndex))
        slots[*slotOf(entry.type, entry.number)] = entry.parameterIndex;
}
} // namespace juce
