#pragma once

#include "plugin/ZebMidiMap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace juce
{
// One entry of a MIDI map, packed so that it travels inside a callback without allocating.
struct ZebMidiMapEntry
{
    ZebMidiMessageType type = ZebMidiMessageType::other;
    std::int16_t number = 0;
    std::int8_t parameterIndex = -1;

    bool operator==(const ZebMidiMapEntry&) const = default;
};

// The MIDI map as the audio thread keeps it: a slot for every key a map can hold (pitch bend,
// 128 controllers, 128 notes), naming its parameter or none. Looking up and learning a key read
// and write a slot, so the audio thread never allocates or frees for its map; it is built from
// the plug-in state's ordered map on the message thread.
class ZebAudioMidiMap
{
public:
    // Maps nothing.
    ZebAudioMidiMap();
    // The entries of map that a map can hold (isValidMidiMapEntry); the others are left out.
    explicit ZebAudioMidiMap(const ZebMidiMap& map);

    // The parameter index that (type, number) is mapped to, or -1.
    int find(ZebMidiMessageType type, int number) const;
    // Maps the entry's key to its parameter, replacing what the key pointed to; an entry that a
    // map cannot hold changes nothing.
    void assign(const ZebMidiMapEntry& entry);

    bool operator==(const ZebAudioMidiMap&) const = default;

private:
    static std::optional<std::size_t> slotOf(ZebMidiMessageType type, int number);

    static constexpr std::size_t keyCount = 1 + 128 + 128;
    std::array<std::int8_t, keyCount> slots;
};
} // namespace juce
