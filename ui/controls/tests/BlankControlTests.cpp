// The blank control: the base control's gestures with the options the editor gives it, and its
// release through any of its bases.

#include "ui/controls/ZebBlankControl.h"
#include "ui/controls/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace blank_control_tests {

namespace
{
constexpr int left = juce::ModifierKeys::leftButtonModifier;
// Soft start time: milliseconds with a tap factor of 1000. Amount: no tap factor.
constexpr unsigned softStart = 14;
constexpr unsigned amount = 1;

std::unique_ptr<juce::ZebBlankControl> makeBlank(ControlHost& host, unsigned index)
{
    const ParameterSpec& spec = parameterSpecs.at(index);
    auto control = std::make_unique<juce::ZebBlankControl>(host.parameter(index), index,
                                                           juce::ZebBlankControl::optionsFor(spec),
                                                           juce::ZebControl::tapOptionsFor(spec), host.environment());
    control->refreshEnabledState();
    ControlHost::showParameterValue(*control, host.parameter(index));
    return control;
}

// Sends a press and its release at the same host time, so a test that needs an interval between
// clicks advances the clock itself. The click count goes into both events.
void click(ControlHost& host, juce::ZebControl& control, int clicks = 1)
{
    control.mouseDown(host.mouse(control, left, clicks));
    control.mouseUp(host.mouse(control, 0, clicks));
}
} // namespace

TEST(BlankControl, WithATapFactorClicksAndTheTKeyTap)
{
    // The control is built on the host's parameter and environment, so the host is declared first
    // and destroyed last.
    ControlHost host;
    const auto control = makeBlank(host, softStart);
    ASSERT_NE(control->getTapState(), nullptr);
    host.focused = control.get();

    click(host, *control);
    host.clock += 500;
    click(host, *control);
    EXPECT_EQ(host.parameter(softStart).getPlainValue(), 500.0f);

    // The long pause separates the key taps from the clicks before: the result must be 800, from
    // these two taps alone, with neither the 5000 nor the earlier 500 mixed in.
    host.clock += 5000;
    EXPECT_TRUE(control->handleTypedCharacter('t'));
    host.clock += 800;
    EXPECT_TRUE(control->handleTypedCharacter('t'));
    EXPECT_EQ(host.parameter(softStart).getPlainValue(), 800.0f);
}

TEST(BlankControl, WithoutATapFactorAClickChangesNothingAndADoubleClickResets)
{
    ControlHost host;
    const auto control = makeBlank(host, amount);
    EXPECT_EQ(control->getTapState(), nullptr);
    juce::ZebAudioParameter& parameter = host.parameter(amount);
    const float defaultValue = parameter.getDefaultValue();
    // Lies at least 0.4 from the default in normalised terms, so an unchanged value cannot pass
    // for a reset: a default of 0.6 gives 0.1, one of 0.5 gives 0.9.
    const float other = defaultValue > 0.5f ? 0.1f : 0.9f;
    parameter.setValueNotifyingHost(other);
    ControlHost::showParameterValue(*control, parameter);

    click(host, *control);
    EXPECT_EQ(parameter.getValue(), other);
    host.clock += 100;
    // The event carries the count of 2 that makes this a double click; the single click before it
    // stands for its first half.
    click(host, *control, 2);
    EXPECT_FLOAT_EQ(parameter.getValue(), defaultValue);
    // The reset is one change gesture.
    EXPECT_EQ(host.recorder.openGestures(static_cast<int>(amount)), 0);
    EXPECT_GE(host.recorder.count(GestureRecorder::Event::begin, static_cast<int>(amount)), 1);
}

TEST(BlankControl, DeletingThroughAnyBaseReleasesEverythingOnce)
{
    ControlHost host;
    using Release = std::function<void(juce::ZebBlankControl*)>;
    // Each entry deletes the same object through another static type. The cast may shift the
    // pointer, so this works only while every one of these bases has a virtual destructor.
    const std::vector<std::pair<const char*, Release>> bases = {
        {"control", [](juce::ZebBlankControl* c) { delete static_cast<juce::ZebControl*>(c); }},
        {"component", [](juce::ZebBlankControl* c) { delete static_cast<juce::Component*>(c); }},
        {"tooltip client", [](juce::ZebBlankControl* c) { delete static_cast<juce::ZebTooltipClient*>(c); }},
        {"key handler", [](juce::ZebBlankControl* c) { delete static_cast<juce::ZebKeyHandler*>(c); }},
        {"focus ring", [](juce::ZebBlankControl* c) { delete static_cast<juce::ZebFocusRing*>(c); }},
    };
    for (const auto& [name, release] : bases)
    {
        SCOPED_TRACE(name);
        std::unique_ptr<juce::ZebBlankControl> control = makeBlank(host, softStart);
        // Weak pointers watch the shared data without keeping it alive; they expire only when the
        // last owner has let go, so a reference left behind by the deletion shows up below.
        const std::weak_ptr<juce::ZebFocusRing::Data> ring = control->focusRingData;
        const std::weak_ptr<juce::ZebSkiaComponent::Scaffold> scaffold = control->scaffold;
        // A press left open: the release ends its gesture for the host.
        control->mouseDown(host.mouse(*control, left));
        // Ownership leaves the unique_ptr before the delete, otherwise its destructor would delete
        // the control a second time at the end of the round.
        release(control.release());
        EXPECT_TRUE(ring.expired());
        EXPECT_TRUE(scaffold.expired());
        EXPECT_EQ(host.recorder.openGestures(static_cast<int>(softStart)), 0);
    }
}

}  // namespace blank_control_tests
