// Typed entry: the grammar each entry kind accepts while typing, the value a finished text
// stands for (numbers, "k", note names, tempo fractions, ratios, value tables, patterns), the
// commit through a keyboard gesture, typed choice numbers with their wait for a second digit,
// and the editing keys.

#include "ui/controls/tests/ControlTestSupport.h"

#include "product/ParameterSpec.h"
#include "ui/controls/ZebEntryGrammar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace typed_entry_tests {

namespace
{
using Kind = juce::ZebControl::EntryKind;
using Event = GestureRecorder::Event;
// These indices select both the spec in parameterSpecs and the host's parameter, so the expected
// values below depend on the units, ranges and tables of those entries.
constexpr unsigned amount = 1, realism = 11, bassFreq = 12, trebleFreq = 13, softStart = 14, midGain = 20;

// Lets the tests feed characters and key presses straight into a control, without a window or real
// keyboard events.
class EntryControl : public juce::ZebControl
{
public:
    EntryControl(ControlHost& host, unsigned index, Kind kind)
        : juce::ZebControl(host.parameter(index), index, {kind}, {}, host.environment())
    {
        refreshEnabledState();
        // Building a control also gives it the host's focus, so in the table tests each row's new
        // control takes the focus over from the row before.
        host.focused = this;
    }

    // The qualified call goes to ZebKeyHandler's own two-argument handler without virtual
    // dispatch. The component argument is ignored: the control passes itself as the origin of the
    // key.
    bool press(const juce::KeyPress& key, juce::Component*) { return juce::ZebKeyHandler::keyPressed(key, this); }

    void type(const std::string& text)
    {
        // The result of each character is dropped on purpose: a refused character leaves the
        // buffer as it was and typing goes on with the next. Each byte becomes one character, so
        // the texts have to be plain ASCII.
        for (const char c : text)
            handleTypedCharacter(static_cast<juce::juce_wchar>(c));
    }
};

// Equal temperament from A4 = 440 Hz, MIDI note numbering (C4 = 60).
double equalTempered(int note)
{
    // Twelve semitones double the frequency. Note 60 lies nine below A4, which gives 440 *
    // 2^(-9/12), about 261.63 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::optional<float> parse(unsigned index, const char* text, KRNChecked<double> tempo = {})
{
    const ParameterSpec& spec = parameterSpecs[index];
    // Derived from the unit and not set per row, so a row that passes a tempo for a parameter in
    // another unit still has its fraction read as a ratio.
    const bool tempoSyncable = spec.unitKind == ParameterUnitKind::milliseconds;
    return juce::parseEntryValue(spec, text, tempoSyncable, tempo);
}
} // namespace

TEST(TypedEntry, TextsStandForTheirValues)
{
    struct Case
    {
        unsigned index;
        const char* text;
        // Left empty there is no tempo; {120.0, false} carries a number that is marked as not
        // valid and must not be used.
        KRNChecked<double> tempo;
        // Empty when the text must be refused as having no value.
        std::optional<double> expected;
    };
    // A whole note lasts 240 / 120 = 2 seconds, so an eighth is 250 ms and its triplet two thirds
    // of that, about 166.67 ms. In the same way a quarter is 500 ms and a dotted one 750 ms.
    const double eighthAt120 = 0.125 * 240.0 / 120.0 * 1000.0;
    // Octave n starts at note 12 * (n + 1): C4 is 60 and Bb3 is 48 + 10 = 58. An accidental can
    // push a note out of its octave, so B#10 is 132 + 12 = 144 and Cb-1 is 0 - 1 = -1, and both
    // are refused.
    const std::vector<Case> cases{
        {midGain, "-12.5", {}, -12.5},
        {trebleFreq, "2.5k", {}, 2500.0},
        {trebleFreq, "2.5K", {}, 2500.0},
        {bassFreq, "A4", {}, equalTempered(69)},
        {bassFreq, "C4", {}, equalTempered(60)},
        {bassFreq, "C#4", {}, equalTempered(61)},
        {bassFreq, "Bb3", {}, equalTempered(58)},
        {bassFreq, "a", {}, equalTempered(69)},   // no octave: octave 4
        {bassFreq, "C11", {}, equalTempered(60)}, // an octave beyond 10 keeps octave 4
        {bassFreq, "C-1", {}, equalTempered(0)},  // note 0
        {bassFreq, "B#10", {}, std::nullopt},     // note 144
        {bassFreq, "Cb-1", {}, std::nullopt},     // note -1
        {softStart, "1/4", 120.0, 500.0},
        {softStart, "1/4D", 120.0, 750.0},
        {softStart, "1/8T", 120.0, eighthAt120 * 2.0 / 3.0},
        {softStart, "1/4", {}, 0.25},             // no host tempo: a ratio
        {softStart, "1/4", {120.0, false}, 0.25}, // a tempo the host no longer tells
        {softStart, "1/4", 0.0, 0.25},            // a tempo of 0
        {amount, "3/4", {}, 0.75},
        {amount, "3/4", 120.0, 0.75}, // not tempo-syncable
        {amount, "k", {}, std::nullopt},
        {amount, ".", {}, std::nullopt},
        {amount, "-", {}, std::nullopt},
        {amount, "7.", {}, 7.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(parameterSpecs[c.index].displayName) + " \"" + c.text + "\"");
        const std::optional<float> value = parse(c.index, c.text, c.tempo);
        // An assertion and not an expectation, because the value is dereferenced below. The first
        // row that fails here ends the whole test.
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (c.expected)
        {
            // The tolerance is relative, since the result is a float: 2500 may be off by 0.0025. A
            // row expecting 0 would have no tolerance at all.
            EXPECT_NEAR(*value, *c.expected, std::abs(*c.expected) * 1e-6);
        }
    }
}

TEST(TypedEntry, PatternsComeFirstAndValueTablesGiveTheNearestEntrysIndex)
{
    // A copy, so that the patterns and the table set here don't reach the shared parameterSpecs.
    ParameterSpec spec = parameterSpecs[amount];
    spec.entryPatterns = {"lo.*", "hi.*"};
    // "high" matches the second pattern, and the value is that pattern's index, 1.
    EXPECT_EQ(juce::parseEntryValue(spec, "high", false, {}), 1.0f);
    // A text that matches no pattern is still read as a number.
    EXPECT_EQ(juce::parseEntryValue(spec, "12", false, {}), 12.0f);

    spec.entryPatterns.clear();
    // The result is an index into this table, not the entry itself: 7 is nearer to 8 than to 4 and
    // gives 3. Texts outside the table's range give the spec's own minimum or maximum.
    spec.valueTable = {1.0f, 2.0f, 4.0f, 8.0f};
    struct Case
    {
        const char* text;
        float expected;
    };
    for (const Case c : std::vector<Case>{{"2", 1.0f},
                                          {"3", 1.0f}, // halfway: the lower entry
                                          {"3.5", 2.0f},
                                          {"7", 3.0f},
                                          {"0.5", spec.minimum},
                                          {"9", spec.maximum}})
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(juce::parseEntryValue(spec, c.text, false, {}), c.expected);
    }
}

TEST(TypedEntry, OnlyTextsOfTheKindsGrammarCanBeTyped)
{
    ControlHost host;
    struct Case
    {
        unsigned index;
        Kind kind;
        const char* keys;
        // What is left once the refused characters have been dropped.
        const char* buffer;
    };
    // Each character is judged against the buffer so far. In "-1-2k3" the second minus is refused
    // because it isn't at the start, and the 3 because nothing may follow the k, which leaves
    // "-12k". In "1./2" the slash is refused after the point, yet the 2 still fits.
    const std::vector<Case> cases{
        {amount, Kind::number, "1..2", "1.2"},
        {amount, Kind::number, "-1-2k3", "-12k"},
        {amount, Kind::number, "1/4", "14"}, // fractions only where tempo counts
        {softStart, Kind::number, "1/8T4", "1/8T"},
        {softStart, Kind::number, "1./2", "1.2"},
        {bassFreq, Kind::numberOrNote, "Bb-3x", "Bb-3"},
        {bassFreq, Kind::numberOrNote, "H4", "4"},
        {bassFreq, Kind::numberOrNote, "2.5k", "2.5k"},
        {amount, Kind::ratio, "3/-4.", "3/4"},
        {amount, Kind::none, "12", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("\"") + c.keys + "\"");
        // A fresh control for each row starts with an empty buffer, while the host and its
        // parameters are shared.
        EntryControl control(host, c.index, c.kind);
        control.type(c.keys);
        EXPECT_EQ(control.getEntryText(), juce::String(c.buffer));
    }
}

TEST(TypedEntry, ReturnCommitsTheValueInOneKeyboardGesture)
{
    ControlHost host;
    struct Case
    {
        unsigned index;
        Kind kind;
        const char* keys;
        float expected;
    };
    for (const Case& c : std::vector<Case>{{midGain, Kind::number, "-12.5", -12.5f},
                                           {trebleFreq, Kind::numberOrNote, "2.5k", 2500.0f},
                                           {bassFreq, Kind::numberOrNote, "A4", 440.0f},
                                           {softStart, Kind::number, "1/4D", 750.0f}})
    {
        SCOPED_TRACE(c.keys);
        EntryControl control(host, c.index, c.kind);
        // Needed by the "1/4D" row: at 120 a quarter is 500 ms, and the dot makes it 750 ms.
        control.hostTempo = 120.0;
        control.type(c.keys);
        // The recorder belongs to the shared host. Clearing it here makes the counts below cover
        // the commit alone.
        host.recorder.events.clear();
        EXPECT_TRUE(control.press(host.key(juce::KeyPress::returnKey), &control));
        EXPECT_FLOAT_EQ(host.parameter(c.index).getPlainValue(), c.expected);
        EXPECT_TRUE(control.getEntryText().isEmpty());
        EXPECT_EQ(host.recorder.count(Event::begin, static_cast<int>(c.index)), 1);
        // Together with the single begin above, this shows that the gesture was also closed.
        EXPECT_EQ(host.recorder.openGestures(static_cast<int>(c.index)), 0);
    }
}

TEST(TypedEntry, ATextWithoutValueIsRefusedAndClearedAndEscapeCancels)
{
    ControlHost host;
    EntryControl control(host, midGain, Kind::number);
    const float before = host.parameter(midGain).getPlainValue();
    // The typing grammar has to let unfinished texts through, so "-k" can be typed although it
    // stands for no number. The refusal comes at the commit.
    control.type("-k");
    EXPECT_EQ(control.getEntryText(), juce::String("-k"));
    EXPECT_FALSE(control.commitTypedEntry());
    EXPECT_TRUE(control.getEntryText().isEmpty());

    control.type("-3");
    EXPECT_TRUE(control.press(host.key(juce::KeyPress::escapeKey), &control));
    EXPECT_TRUE(control.getEntryText().isEmpty());
    EXPECT_EQ(host.parameter(midGain).getPlainValue(), before);
    // Covers both halves of the test: neither the refused commit nor the cancelled entry may send
    // anything to the host.
    EXPECT_TRUE(host.recorder.events.empty());
}

TEST(TypedEntry, BackspaceRemovesTheLastCharacterAndBlankOrBacktickPassOnAnEmptyBuffer)
{
    ControlHost host;
    EntryControl control(host, midGain, Kind::number);
    juce::String seen;
    control.type("12");
    host.focused = &control;
    EXPECT_TRUE(control.press(host.key(juce::KeyPress::backspaceKey), &control));
    EXPECT_EQ(control.getEntryText(), juce::String("1"));
    EXPECT_TRUE(control.press(host.key(juce::KeyPress::backspaceKey), &control));
    EXPECT_TRUE(control.getEntryText().isEmpty());
    // Nothing left to delete: the key passes on.
    EXPECT_FALSE(control.press(host.key(juce::KeyPress::backspaceKey), &control));

    // False means the key was not used and passes on to others.
    EXPECT_FALSE(control.handleTypedCharacter(' '));
    EXPECT_TRUE(control.handleTypedCharacter('`')); // moves the focus back
    control.type("4");
    EXPECT_TRUE(control.handleTypedCharacter('`')); // now an ordinary character, refused
    // With text in the buffer a blank is used up without being added, so it no longer passes on.
    EXPECT_TRUE(control.handleTypedCharacter(' '));
    EXPECT_EQ(control.getEntryText(), juce::String("4"));
}

TEST(TypedEntry, AChoiceDigitCommitsAtOnceWhenNoSecondDigitCanFollow)
{
    ControlHost host;
    EntryControl control(host, realism, Kind::integerIndex);
    // Takes whatever was started while the control was built, so that the exact comparison in the
    // first row sees the commit's flash alone.
    takeStartedAnimations(control);
    struct Case
    {
        char digit;
        float index;
    };
    // Typed numbers count from 1 and values from 0, so '2' gives 1. The result is held within the
    // choices: '0' gives 0 and '9' gives 2. The '1' row repeats the value already set and still
    // expects a gesture and a flash.
    for (const Case c : std::vector<Case>{{'2', 1.0f}, {'3', 2.0f}, {'0', 0.0f}, {'1', 0.0f}, {'9', 2.0f}})
    {
        SCOPED_TRACE(c.digit);
        host.recorder.events.clear();
        EXPECT_TRUE(control.handleTypedCharacter(c.digit));
        EXPECT_EQ(host.parameter(realism).getPlainValue(), c.index);
        EXPECT_TRUE(control.getEntryText().isEmpty());
        EXPECT_FALSE(control.isIntegerEntryPending());
        EXPECT_EQ(takeStartedAnimations(control), 1u << juce::ZebControl::commitFlash);
        EXPECT_EQ(host.recorder.count(Event::begin, realism), 1);
        EXPECT_EQ(host.recorder.openGestures(realism), 0);
    }
    // Letters are no choice numbers.
    EXPECT_FALSE(control.handleTypedCharacter('x'));
}

TEST(TypedEntry, ARefusedChoiceGivesTheNearestAcceptedOneTheUpperOnATie)
{
    ControlHost host;
    EntryControl control(host, realism, Kind::integerIndex);
    // '2' asks for value 1, which is refused. Values 0 and 2 are equally near, and the upper one
    // wins.
    host.parameter(realism).setExcludedValues({1.0f});
    control.handleTypedCharacter('2');
    EXPECT_EQ(host.parameter(realism).getPlainValue(), 2.0f);

    host.parameter(realism).setExcludedValues({0.0f, 1.0f});
    host.parameter(realism).setValue(1.0f);
    // '1' asks for 0. Both 0 and 1 are refused, so the search has to go on past its direct
    // neighbour to 2.
    control.handleTypedCharacter('1');
    EXPECT_EQ(host.parameter(realism).getPlainValue(), 2.0f);

    // Every choice refused: nothing is applied, the entry still ends.
    host.parameter(realism).setExcludedValues({0.0f, 1.0f, 2.0f});
    host.recorder.events.clear();
    // The digit counts as handled even though no value could be applied.
    EXPECT_TRUE(control.handleTypedCharacter('1'));
    EXPECT_TRUE(host.recorder.events.empty());
    EXPECT_TRUE(control.getEntryText().isEmpty());
}

TEST(TypedEntry, WithTwoDigitChoicesTheEntryCommits250MsAfterItsLastDigit)
{
    ControlHost host;
    // A parameter whose largest index is above 9 takes choice numbers of two digits.
    EntryControl control(host, amount, Kind::integerIndex);
    const float before = host.parameter(amount).getPlainValue();

    control.handleTypedCharacter('1');
    EXPECT_TRUE(control.isIntegerEntryPending());
    host.clock += 200;
    // A waiting choice number reports false here, unlike a typed plain number, which reports true
    // until it is committed.
    EXPECT_FALSE(control.advanceTypedEntry());
    control.handleTypedCharacter('2'); // restarts the wait
    host.clock += 200;
    control.advanceTypedEntry();
    EXPECT_EQ(control.getEntryText(), juce::String("12"));
    host.clock += 50;
    // Exactly 250 ms after the second digit the entry still waits; the commit needs more than
    // that, which the extra millisecond below supplies.
    control.advanceTypedEntry();
    EXPECT_EQ(host.parameter(amount).getPlainValue(), before);
    host.clock += 1;
    control.advanceTypedEntry();
    // The typed 12 counts from 1, so the value is 11.
    EXPECT_EQ(host.parameter(amount).getPlainValue(), 11.0f);
    EXPECT_FALSE(control.isIntegerEntryPending());
    EXPECT_TRUE(control.getEntryText().isEmpty());
    EXPECT_EQ(host.recorder.openGestures(amount), 0);
}

TEST(TypedEntry, TypedNumbersKeepTheCaretBlinkingUntilCommitted)
{
    ControlHost host;
    EntryControl control(host, midGain, Kind::number);
    EXPECT_FALSE(control.advanceTypedEntry());
    control.type("3");
    // The return value says whether the entry still needs to be advanced for its caret; an empty
    // buffer needs nothing.
    EXPECT_TRUE(control.advanceTypedEntry());
    control.commitTypedEntry();
    EXPECT_FALSE(control.advanceTypedEntry());
}

}  // namespace typed_entry_tests
