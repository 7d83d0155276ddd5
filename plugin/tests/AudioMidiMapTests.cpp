// The audio side's MIDI map: every key a map can hold has its own slot, entries that no map can
// hold never get in, and learning repoints a key in place.
#include "plugin/ZebAudioMidiMap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace audio_midi_map_tests {

namespace
{
using juce::ZebAudioMidiMap;
using juce::ZebMidiMap;
using Type = juce::ZebMidiMessageType;

TEST(AudioMidiMap, FindsEveryKeyItHoldsAndNothingElse)
{
    const ZebAudioMidiMap map(ZebMidiMap{{{Type::pitchBend, -1}, 3},
                                         {{Type::controller, 0}, 4},
                                         {{Type::controller, 127}, 5},
                                         {{Type::note, 0}, 6},
                                         {{Type::note, 127}, 23}});
    struct Lookup
    {
        Type type;
        int number;
        int expected;
    };
    const Lookup lookups[] = {
        {Type::pitchBend, -1, 3},
        {Type::controller, 0, 4},
        {Type::controller, 127, 5},
        {Type::note, 0, 6},
        {Type::note, 127, 23},
        // Neighbours of the mapped keys, keys of no slot and the type that is never mapped.
        {Type::controller, 1, -1},
        {Type::note, 126, -1},
        {Type::pitchBend, 0, -1},
        {Type::controller, -1, -1},
        {Type::note, 128, -1},
        {Type::other, 0, -1},
    };
    for (const Lookup& lookup : lookups)
        EXPECT_EQ(map.find(lookup.type, lookup.number), lookup.expected)
            << static_cast<int>(lookup.type) << " " << lookup.number;
}

TEST(AudioMidiMap, EntriesNoMapCanHoldAreLeftOut)
{
    const ZebAudioMidiMap map(ZebMidiMap{{{Type::controller, 200}, 1},
                                         {{Type::controller, 7}, 24},
                                         {{Type::controller, 8}, -1},
                                         {{Type::other, 0}, 2},
                                         {{Type::pitchBend, 5}, 2}});
    EXPECT_EQ(map, ZebAudioMidiMap());
}

TEST(AudioMidiMap, AssignRepointsAKeyAndIgnoresWhatNoMapCanHold)
{
    ZebAudioMidiMap map(ZebMidiMap{{{Type::note, 60}, 5}, {{Type::controller, 7}, 12}});
    map.assign({Type::note, 60, 9});
    map.assign({Type::controller, 7, 24});
    map.assign({Type::other, 0, 1});
    EXPECT_EQ(map, ZebAudioMidiMap(ZebMidiMap{{{Type::note, 60}, 9}, {{Type::controller, 7}, 12}}));
}
} // namespace

}  // namespace audio_midi_map_tests
