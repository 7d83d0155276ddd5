// A block's MIDI on the audio side: every event mapped in order, and the learn commit that maps
// the block's last unused event to the window's target.
#include "UndoTestSupport.h"

#include "plugin/ZebMidiMapping.h"
#include "product/ParameterIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace midi_learn_tests {

namespace
{
namespace Index = ParameterIndex;
using juce::ZebMidiMap;
using Type = juce::ZebMidiMessageType;

// Holds one block's events, the map and the processor whose parameters are driven. Events stay in
// the buffer once added, and a learn commit changes midiMap in place, so a test compares the map
// after the run.
class MidiBlock : public ::testing::Test
{
protected:
    void add(const juce::MidiMessage& message, int position) { midi.addEvent(message, position); }

    // Returns the entry the block learned, or nothing. The settings are the armed flag and the
    // target's parameter index. Old changes are cleared first, so the recorded ones belong to this
    // run alone.
    std::optional<juce::ZebMidiMapEntry> run(juce::ZebMidiLearnSettings learn, int numSamples = 512)
    {
        changes.clear();
        return juce::mapMidiBlock(midi, numSamples, learn, midiMap, processor.parameters,
                                  [this](const juce::ZebMidiParameterChange& change) { changes.push_back(change); });
    }

    static juce::MidiMessage controller(int number, int value)
    {
        return juce::MidiMessage::controllerEvent(1, number, value);
    }
    static juce::ZebAudioMidiMap mapOf(const ZebMidiMap& map) { return juce::ZebAudioMidiMap(map); }

    undotest::TestProcessor processor;
    juce::MidiBuffer midi;
    juce::ZebAudioMidiMap midiMap;
    std::vector<juce::ZebMidiParameterChange> changes;
};

TEST_F(MidiBlock, MappedEventsQueueTheirChangesInBlockOrder)
{
    midiMap = mapOf({{{Type::controller, 1}, Index::amount}, {{Type::controller, 2}, Index::angle}});
    add(controller(1, 127), 0);
    add(controller(5, 10), 50);
    add(controller(2, 0), 100);
    add(controller(1, 0), 700);
    // Controller 5 has no entry, so it queues no change, and with these settings it is not learned
    // either.
    EXPECT_FALSE(run({}));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].parameterIndex, Index::amount);
    EXPECT_EQ(changes[0].sampleOffset, 0);
    EXPECT_FLOAT_EQ(changes[0].normalisedValue, 1.0f);
    EXPECT_EQ(changes[1].parameterIndex, Index::angle);
    EXPECT_EQ(changes[1].sampleOffset, 100);
    // Position 700 lies past the 512-sample block, so the change is held at the last sample, 511.
    EXPECT_EQ(changes[2].sampleOffset, 511);
    EXPECT_FLOAT_EQ(changes[2].normalisedValue, 0.0f);
}

TEST_F(MidiBlock, LearnTakesTheLaterOfTwoControllersAndAppliesItAtOnce)
{
    add(controller(20, 127), 10);
    add(controller(21, 127), 30);
    // Both controllers are unmapped, and the one at sample 30 wins over the one at 10. The new
    // entry already applies to the event that was learned: value 127 gives 1.0 at offset 30, while
    // controller 20 leaves no change.
    const auto learned = run({true, static_cast<int>(Index::amount)});
    EXPECT_EQ(learned, (juce::ZebMidiMapEntry{Type::controller, 21, static_cast<std::int8_t>(Index::amount)}));
    EXPECT_EQ(midiMap, mapOf({{{Type::controller, 21}, Index::amount}}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].sampleOffset, 30);
    EXPECT_EQ(changes[0].parameterIndex, Index::amount);
    EXPECT_FLOAT_EQ(changes[0].normalisedValue, 1.0f);
}

TEST_F(MidiBlock, LearnRepointsAKeyAndKeepsTheOthers)
{
    midiMap = mapOf({{{Type::note, 60}, Index::mono}, {{Type::pitchBend, -1}, Index::angle}});
    // Key pressure on a switch is refused, so it counts as unused and is learned.
    add(juce::MidiMessage::aftertouchChange(1, 60, 90), 5);
    // Note 60 already points at mono. A key has one target, so learning replaces mono with dim
    // instead of adding a second entry, and the pitch bend entry is untouched.
    EXPECT_EQ(run({true, static_cast<int>(Index::dim)}),
              (juce::ZebMidiMapEntry{Type::note, 60, static_cast<std::int8_t>(Index::dim)}));
    EXPECT_EQ(midiMap, mapOf({{{Type::note, 60}, Index::dim}, {{Type::pitchBend, -1}, Index::angle}}));
    // Pressure does not move a switch, the new one included.
    EXPECT_TRUE(changes.empty());
}

TEST_F(MidiBlock, MappedEventsAreNotLearned)
{
    midiMap = mapOf({{{Type::controller, 1}, Index::amount}});
    add(controller(1, 64), 5);
    // The only event in the block moved amount, which makes it used. Learning is armed with a
    // valid target but finds no candidate, so angle gets no entry.
    EXPECT_FALSE(run({true, static_cast<int>(Index::angle)}));
    EXPECT_EQ(midiMap, mapOf({{{Type::controller, 1}, Index::amount}}));
    EXPECT_EQ(changes.size(), 1u);
}

// A single message together with learn settings under which it must not be learned.
struct NoLearnCase
{
    const char* name;
    juce::MidiMessage message;
    juce::ZebMidiLearnSettings learn;
};

class MidiBlockWithoutLearning : public MidiBlock, public ::testing::WithParamInterface<NoLearnCase>
{
};

TEST_P(MidiBlockWithoutLearning, TheMapStaysAsItWas)
{
    add(GetParam().message, 0);
    EXPECT_FALSE(run(GetParam().learn));
    // The fixture's map starts empty, so equality with a new map shows that nothing was added;
    // with no entry there is no change to queue either.
    EXPECT_EQ(midiMap, juce::ZebAudioMidiMap());
    EXPECT_TRUE(changes.empty());
}

// Learning is refused for three reasons: it is not armed; the target cannot be learned, being -1,
// hqMode or 24, one past the last index 23; or the message is channel pressure or a program
// change, which the map has no key for.
const std::vector<NoLearnCase> noLearnCases = {
    {"NotArmed", juce::MidiMessage::controllerEvent(1, 7, 64), {false, 1}},
    {"NoTarget", juce::MidiMessage::controllerEvent(1, 7, 64), {true, -1}},
    {"HqModeTarget", juce::MidiMessage::controllerEvent(1, 7, 64), {true, static_cast<int>(Index::hqMode)}},
    {"TargetBeyondTheParameters", juce::MidiMessage::controllerEvent(1, 7, 64), {true, 24}},
    {"ChannelPressure", juce::MidiMessage::channelPressureChange(1, 64), {true, 1}},
    {"ProgramChange", juce::MidiMessage::programChange(1, 3), {true, 1}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MidiBlockWithoutLearning, ::testing::ValuesIn(noLearnCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

}  // namespace midi_learn_tests
