// What a MIDI event is to the map, and the parameter change a mapped event asks for.
#include "UndoTestSupport.h"

#include "plugin/ZebMidiMapping.h"
#include "product/ParameterIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace midi_mapping_tests {

namespace
{
namespace Index = ParameterIndex;
using juce::ZebMidiMap;
using Type = juce::ZebMidiMessageType;

// Raw message bytes at a sample position in a block of numSamples, with the event they must
// classify as. The position may lie outside the block.
struct ClassifyCase
{
    const char* name;
    std::vector<std::uint8_t> bytes;
    int position;
    int numSamples;
    juce::ZebMidiControlEvent expected;
};

class MidiClassification : public ::testing::TestWithParam<ClassifyCase>
{
};

TEST_P(MidiClassification, TypeNumberValueFlagsAndOffset)
{
    const ClassifyCase& c = GetParam();
    const auto event = juce::classifyMidiEvent(c.bytes.data(), static_cast<int>(c.bytes.size()), c.position,
                                               c.numSamples);
    // The offset is held inside the block: position 600 of 512 gives 511, -4 gives 0, and any
    // position in a block of length zero gives 0.
    EXPECT_EQ(event.sampleOffset, c.expected.sampleOffset);
    EXPECT_EQ(event.type, c.expected.type);
    EXPECT_EQ(event.number, c.expected.number);
    EXPECT_FLOAT_EQ(event.value, c.expected.value);
    // The two flags separate what shares the note type. A note on sets both, a note off or a note
    // on with velocity 0 sets only isNoteOnOrOff, and key pressure sets neither.
    EXPECT_EQ(event.isNoteOn, c.expected.isNoteOn);
    EXPECT_EQ(event.isNoteOnOrOff, c.expected.isNoteOnOrOff);
}

// Expected events list offset, type, number, value, isNoteOn and isNoteOnOrOff. The channel in the
// status byte's low half does not matter, as with 0xe3 and 0xb5. Pitch bend joins two 7-bit bytes,
// low one first: 0 and 64 make 64 * 128 = 8192, divided by the maximum 16383. Its number is -1,
// since the message carries none. A controller message cut off before its value reads as 0.
const std::vector<ClassifyCase> classifyCases = {
    {"PitchBendMaximum", {0xe3, 127, 127}, 10, 512, {10, Type::pitchBend, -1, 1.0f, false, false}},
    {"PitchBendMinimum", {0xe0, 0, 0}, 10, 512, {10, Type::pitchBend, -1, 0.0f, false, false}},
    {"PitchBendCentre", {0xe0, 0, 64}, 0, 512, {0, Type::pitchBend, -1, 8192.0f / 16383.0f, false, false}},
    {"Controller", {0xb5, 7, 64}, 3, 512, {3, Type::controller, 7, 64.0f / 127.0f, false, false}},
    {"NoteOn", {0x90, 60, 100}, 3, 512, {3, Type::note, 60, 100.0f / 127.0f, true, true}},
    {"NoteOnVelocityZero", {0x91, 60, 0}, 3, 512, {3, Type::note, 60, 0.0f, false, true}},
    {"NoteOff", {0x80, 61, 40}, 3, 512, {3, Type::note, 61, 40.0f / 127.0f, false, true}},
    {"KeyPressure", {0xa2, 62, 127}, 3, 512, {3, Type::note, 62, 1.0f, false, false}},
    {"ChannelPressure", {0xd0, 90}, 3, 512, {3, Type::other, 0, 0.0f, false, false}},
    {"ProgramChange", {0xc0, 5}, 3, 512, {3, Type::other, 0, 0.0f, false, false}},
    {"SystemExclusive", {0xf0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xf7}, 3, 512, {3, Type::other, 0, 0.0f, false, false}},
    {"ShortControllerReadsZero", {0xb0, 9}, 3, 512, {3, Type::controller, 9, 0.0f, false, false}},
    {"OffsetPastTheEnd", {0xb0, 1, 1}, 600, 512, {511, Type::controller, 1, 1.0f / 127.0f, false, false}},
    {"NegativeOffset", {0xb0, 1, 1}, -4, 512, {0, Type::controller, 1, 1.0f / 127.0f, false, false}},
    {"ZeroLengthBlock", {0xb0, 1, 1}, 7, 0, {0, Type::controller, 1, 1.0f / 127.0f, false, false}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MidiClassification, ::testing::ValuesIn(classifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs a message through both steps, classification and mapping, against real parameters, because
// a parameter's range and step decide the final value.
class MidiMapping : public ::testing::Test
{
protected:
    // The change for the message bytes under `map`, at offset 0 of a 512-sample block.
    std::optional<juce::ZebMidiParameterChange> map(std::vector<std::uint8_t> bytes, const ZebMidiMap& midiMap)
    {
        const auto event = juce::classifyMidiEvent(bytes.data(), static_cast<int>(bytes.size()), 0, 512);
        // The result is empty when the event asks for no change, so the tests read it as a yes or
        // no as well as a value.
        return juce::mapMidiEvent(event, juce::ZebAudioMidiMap(midiMap), processor.parameters);
    }

    // The normalised value of a plain value on a linear range, written out here.
    static float linear(float plain, float minimum, float maximum) { return (plain - minimum) / (maximum - minimum); }

    undotest::TestProcessor processor;
};

TEST_F(MidiMapping, ControllerValueIsQuantisedBeforeItIsNormalised)
{
    const auto change = map({0xb0, 7, 64}, {{{Type::controller, 7}, Index::bassGain}});
    ASSERT_TRUE(change);
    EXPECT_EQ(change->parameterIndex, Index::bassGain);
    EXPECT_EQ(change->sampleOffset, 0);
    // 64/127 of -15..15 dB is 0.118 dB; Bass Gain's finest step is 0.1 dB.
    EXPECT_NEAR(change->normalisedValue, linear(0.1f, -15.0f, 15.0f), 1.0e-6f);
    // The raw value 64/127 is about 0.50394, while 0.1 dB normalises to 15.1/30, about 0.50333.
    // The gap is far wider than the tolerance above, so an unquantised value would fail.
    EXPECT_NE(change->normalisedValue, 64.0f / 127.0f);
}

TEST_F(MidiMapping, PitchBendCoversTheWholeRange)
{
    const ZebMidiMap midiMap{{{Type::pitchBend, -1}, Index::amount}};
    // Two data bytes of 127 make 16383, the full 14-bit value, so the top of the range is reached
    // exactly.
    EXPECT_FLOAT_EQ(map({0xe0, 127, 127}, midiMap)->normalisedValue, 1.0f);
    EXPECT_FLOAT_EQ(map({0xe0, 0, 0}, midiMap)->normalisedValue, 0.0f);
}

TEST_F(MidiMapping, NoteOnASwitchFollowsTheKey)
{
    const ZebMidiMap midiMap{{{Type::note, 60}, Index::mono}};
    // Velocity sets no level on a switch: the softest note on, velocity 1, turns it fully on, and
    // a note off turns it off even with release velocity 100.
    EXPECT_FLOAT_EQ(map({0x90, 60, 1}, midiMap)->normalisedValue, 1.0f);
    EXPECT_FLOAT_EQ(map({0x80, 60, 100}, midiMap)->normalisedValue, 0.0f);
    EXPECT_FLOAT_EQ(map({0x90, 60, 0}, midiMap)->normalisedValue, 0.0f);
    // Key pressure is neither a press nor a release, so it leaves a switch alone and gives no
    // change.
    EXPECT_FALSE(map({0xa0, 60, 100}, midiMap));
}

TEST_F(MidiMapping, NoteOnAContinuousParameter)
{
    const ZebMidiMap midiMap{{{Type::note, 60}, Index::amount}, {{Type::note, 61}, Index::bassFreq}};
    // Velocity 64 of 0..150 % is 75.6 %, in whole percent 76 %.
    EXPECT_NEAR(map({0x90, 60, 64}, midiMap)->normalisedValue, linear(76.0f, 0.0f, 150.0f), 1.0e-6f);
    // Note off asks for the plain value 0 whatever its release velocity, and 0 is the bottom of
    // Amount's range.
    EXPECT_FLOAT_EQ(map({0x80, 60, 64}, midiMap)->normalisedValue, 0.0f);
    // Unlike on a switch, key pressure does move a continuous parameter, here to the top of its
    // range.
    EXPECT_NEAR(map({0xa0, 60, 127}, midiMap)->normalisedValue, 1.0f, 1.0e-6f);
    // Note off asks for 0 Hz, outside Bass Freq's range.
    EXPECT_FALSE(map({0x80, 61, 64}, midiMap));
}

TEST_F(MidiMapping, UnmappedOrUnusableEntriesQueueNothing)
{
    // Targets just past the last index 23, below zero and far beyond the range. Controller 7,
    // tried first, has no entry at all.
    const ZebMidiMap midiMap{{{Type::controller, 1}, 24}, {{Type::controller, 2}, -1}, {{Type::controller, 3}, 1000}};
    EXPECT_FALSE(map({0xb0, 7, 64}, midiMap));
    EXPECT_FALSE(map({0xb0, 1, 64}, midiMap));
    EXPECT_FALSE(map({0xb0, 2, 64}, midiMap));
    EXPECT_FALSE(map({0xb0, 3, 64}, midiMap));
    // Channel pressure classifies as type other with number 0, which is exactly this entry's key,
    // yet it must still give no change.
    EXPECT_FALSE(map({0xd0, 7}, {{{Type::other, 0}, Index::amount}}));
}
} // namespace

}  // namespace midi_mapping_tests
