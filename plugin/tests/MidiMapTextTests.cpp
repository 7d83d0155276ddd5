// The MIDI map's stored text: the compact array it is written as, and what a stored text,
// well-formed or not, reads back as.
#include "plugin/ZebMidiMap.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace midi_map_text_tests {

namespace
{
using juce::ZebMidiMap;
using Type = juce::ZebMidiMessageType;

TEST(MidiMapText, WrittenCompactInKeyOrder)
{
    const ZebMidiMap map{
        {{Type::note, 60}, 5}, {{Type::controller, 7}, 12}, {{Type::pitchBend, -1}, 3}, {{Type::controller, 1}, 1}};
    EXPECT_EQ(juce::midiMapToText(map), "[[[0,-1],3],[[1,1],1],[[1,7],12],[[2,60],5]]");
    EXPECT_EQ(juce::midiMapToText({}), "[]");
    EXPECT_EQ(juce::midiMapFromText(juce::midiMapToText(map)), map);
}

struct ParseCase
{
    const char* name;
    std::string text;
    ZebMidiMap expected;
};

class MidiMapParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(MidiMapParse, ReadsWhatTheTextHolds)
{
    EXPECT_EQ(juce::midiMapFromText(GetParam().text), GetParam().expected);
}

// Arrays nested `levels` deep, empty at the bottom.
std::string nestedArrays(std::size_t levels)
{
    return std::string(levels, '[') + std::string(levels, ']');
}

const std::vector<ParseCase> parseCases = {
    {"Empty", "", {}},
    {"NotJson", "[[[1,7],10", {}},
    {"Null", "null", {}},
    {"ScalarEndsTheWalk", "7", {}},
    {"DuplicateKeepsTheLast", "[[[1,7],10],[[1,7],12]]", {{{Type::controller, 7}, 12}}},
    {"MalformedElementEndsTheWalk", R"([[[1,7],10],"x",[[0,-1],3]])", {{{Type::controller, 7}, 10}}},
    {"ShortKeyEndsTheWalk", "[[[1,7],10],[[1],3],[[2,60],4]]", {{{Type::controller, 7}, 10}}},
    {"ObjectValuesAreWalked",
     R"({"a":[[1,7],10],"b":[[2,60],4]})",
     {{{Type::controller, 7}, 10}, {{Type::note, 60}, 4}}},
    {"ExtraItemsIgnored", "[[[1,7,99],10,\"x\"]]", {{{Type::controller, 7}, 10}}},
    {"FractionsTruncatedBooleansAsNumbers",
     "[[[1.9,true],false],[[2,64.7],3.2]]",
     {{{Type::controller, 1}, 0}, {{Type::note, 64}, 3}}},
    {"BooleanTypeEndsTheWalk", "[[[1,7],10],[[true,7],10],[[2,60],4]]", {{{Type::controller, 7}, 10}}},
    // Entries that no map can hold are dropped and the walk goes on.
    {"UnmappableTypesDropped", "[[[3,0],1],[[4,1],1],[[-1,1],1],[[1,7],10]]", {{{Type::controller, 7}, 10}}},
    {"PitchBendNeedsNumberMinusOne", "[[[0,0],1],[[0,-1],2]]", {{{Type::pitchBend, -1}, 2}}},
    {"NumbersOutsideMidiDropped", "[[[1,128],1],[[2,-1],1],[[1,1e300],1],[[2,127],2]]", {{{Type::note, 127}, 2}}},
    {"IndicesOutsideTheParametersDropped",
     "[[[1,1],24],[[1,2],-1],[[1,3],1e9],[[1,4],23],[[1,5],0]]",
     {{{Type::controller, 4}, 23}, {{Type::controller, 5}, 0}}},
    // Up to 32 levels of nesting a text is read as far as it holds entries; a deeper one is refused
    // whole, however deep: no value of it is copied level by level.
    {"NestingOf32LevelsRead", "[[[1,7],10]," + nestedArrays(31) + "]", {{{Type::controller, 7}, 10}}},
    {"NestingOf33LevelsRefused", "[[[1,7],10]," + nestedArrays(32) + "]", {}},
    {"NestingOfAMillionLevelsRefused", nestedArrays(1000000), {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MidiMapParse, ::testing::ValuesIn(parseCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

}  // namespace midi_map_text_tests
