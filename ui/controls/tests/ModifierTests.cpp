// The modifier keys on Linux: Ctrl is the fine-step Command, Alt the Option, only the right button
// opens the popup menu; the step granularity over modifiers and the Granularity preference, and
// the step each granularity takes.

#include "ui/controls/ZebModifiers.h"
#include "ui/controls/ZebValueStepping.h"

#include <gtest/gtest.h>

#include <vector>

namespace modifier_tests {

// Each row puts the same JUCE flags through two checks: keyboardModifiers() must drop the mouse
// button bits and keep the keys, while isPopupMenu() looks at the button. So Ctrl with the left
// button gives command and no popup, and the right button alone gives 0 and a popup.
TEST(Modifiers, LinuxFlagsMapOntoTheRulesFlagsAndOnlyTheRightButtonIsAPopupClick)
{
    using M = juce::ModifierKeys;
    struct Case
    {
        int juceFlags;
        int expected;
        bool popup;
    };
    const std::vector<Case> cases = {
        {M::rightButtonModifier, 0, true},
        {M::ctrlModifier | M::leftButtonModifier, juce::ZebModifier::command, false},
        {M::ctrlModifier | M::rightButtonModifier, juce::ZebModifier::command, true},
        {M::altModifier | M::leftButtonModifier, juce::ZebModifier::alt, false},
        {M::shiftModifier | M::altModifier, juce::ZebModifier::shift | juce::ZebModifier::alt, false},
        {M::shiftModifier | M::ctrlModifier | M::middleButtonModifier,
         juce::ZebModifier::shift | juce::ZebModifier::command, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "juce flags " << c.juceFlags);
        EXPECT_EQ(juce::keyboardModifiers(M(c.juceFlags)), c.expected);
        EXPECT_EQ(M(c.juceFlags).isPopupMenu(), c.popup);
    }
}

// Bass Gain steps 0.1 fine, 0.5 normal and 3 dB coarse.
constexpr unsigned bassGain = 3;
// In the rows below Ctrl alone picks fine under either preference, Shift alone swaps normal and
// coarse, and Alt alone or two keys together leave the choice to the preference. Shift with Ctrl
// under Standard is therefore normal, and Ctrl with Alt under Coarse is coarse.
TEST(Modifiers, GranularityOverModifiersAndThePreferenceChoosesTheStep)
{
    using M = juce::ModifierKeys;
    struct Case
    {
        int juceFlags;
        bool coarsePreference;
        StepGranularity expected;
        float stepFromZero;
    };
    const std::vector<Case> cases = {
        {0, false, StepGranularity::normal, 0.5f},
        {M::shiftModifier, false, StepGranularity::coarse, 3.0f},
        {M::ctrlModifier, false, StepGranularity::fine, 0.1f},
        {M::altModifier, false, StepGranularity::normal, 0.5f},
        {M::shiftModifier | M::ctrlModifier, false, StepGranularity::normal, 0.5f},
        {M::ctrlModifier | M::leftButtonModifier, false, StepGranularity::fine, 0.1f},
        {0, true, StepGranularity::coarse, 3.0f},
        {M::shiftModifier, true, StepGranularity::normal, 0.5f},
        {M::shiftModifier | M::rightButtonModifier, true, StepGranularity::normal, 0.5f},
        {M::ctrlModifier, true, StepGranularity::fine, 0.1f},
        {M::ctrlModifier | M::altModifier, true, StepGranularity::coarse, 3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "juce flags " << c.juceFlags
                                        << (c.coarsePreference ? ", Coarse" : ", Standard"));
        // The flags pass through keyboardModifiers() first, so a button bit in a row must not
        // alter the granularity: Ctrl with the left button is fine, just like Ctrl alone.
        const StepGranularity granularity = juce::granularityForModifiers(juce::keyboardModifiers(M(c.juceFlags)),
                                                                          c.coarsePreference);
        EXPECT_EQ(granularity, c.expected);
        // The fourth argument is the direction. From zero, up and down must mirror each other:
        // coarse lands on 3 and -3, fine on 0.1 and -0.1.
        EXPECT_FLOAT_EQ(nextSteppedValue(bassGain, granularity, false, true, 0.0f), c.stepFromZero);
        EXPECT_FLOAT_EQ(nextSteppedValue(bassGain, granularity, false, false, 0.0f), -c.stepFromZero);
    }
}

}  // namespace modifier_tests
