// Presses, drags, the wheel and the keys on controls that are not on screen, with the change
// gestures the host hears of them; the Linux modifier keys; gestures a destroyed control held open.

#include "ui/controls/tests/ControlTestSupport.h"

#include "product/ParameterMapping.h"
#include "ui/controls/ZebModifiers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace control_gesture_tests {

namespace
{
using M = juce::ModifierKeys;
using Event = GestureRecorder::Event;
constexpr unsigned amount = 1, bassGain = 3, mono = 5, balance = 9;
constexpr int left = M::leftButtonModifier;

class PlainControl : public juce::ZebControl
{
public:
    PlainControl(ControlHost& host, unsigned index, Options options = {})
        : juce::ZebControl(host.parameter(index), index, options, {}, host.environment())
    {
        refreshEnabledState();
    }
    using juce::ZebControl::pressed;
};

// Records the presses a control passes on.
class Parent : public juce::Component
{
public:
    void mouseDown(const juce::MouseEvent&) override { ++presses; }
    int presses = 0;
};

float plain(ControlHost& host, unsigned index)
{
    return host.parameter(index).getPlainValue();
}

juce::MouseWheelDetails wheel(float dx, float dy, bool smooth = false)
{
    juce::MouseWheelDetails details{};
    details.deltaX = dx;
    details.deltaY = dy;
    details.isSmooth = smooth;
    return details;
}

constexpr float click = 50.0f / 256.0f; // one X11 wheel click
} // namespace

TEST(ControlGestures, DoubleClickResetsInSingleClickModeAndTakesTheFocusInDoubleClickMode)
{
    ControlHost host;
    PlainControl control(host, bassGain);
    control.setFromDisplayValue(false, 6.0f);
    host.recorder.events.clear();

    EXPECT_TRUE(control.handleMouseDown(host.mouse(control, left, 2)));
    EXPECT_FLOAT_EQ(plain(host, bassGain), 0.0f);
    EXPECT_EQ(host.recorder.count(Event::begin, bassGain), 1);
    EXPECT_EQ(host.recorder.count(Event::end, bassGain), 1);
    EXPECT_EQ(host.focused, nullptr);

    control.setFromDisplayValue(false, 6.0f);
    control.keyEntryMode = juce::ZebControl::KeyEntryMode::doubleClick;
    EXPECT_TRUE(control.handleMouseDown(host.mouse(control, left, 2)));
    EXPECT_EQ(host.focused, &control);
    EXPECT_FLOAT_EQ(plain(host, bassGain), 6.0f);

    // A single click keeps the focus on the focused control, and takes it from any other.
    EXPECT_FALSE(control.handleMouseDown(host.mouse(control, left, 1)));
    EXPECT_EQ(host.focused, &control);
    control.mouseUp(host.mouse(control, left, 1));
    PlainControl switchControl(host, mono);
    switchControl.keyEntryMode = juce::ZebControl::KeyEntryMode::doubleClick;
    EXPECT_FALSE(switchControl.handleMouseDown(host.mouse(switchControl, left, 1)));
    EXPECT_EQ(host.focused, nullptr);

    // A switch is not reset by a double click.
    switchControl.keyEntryMode = juce::ZebControl::KeyEntryMode::singleClick;
    switchControl.setFromDisplayValue(false, 1.0f);
    host.recorder.events.clear();
    switchControl.handleMouseDown(host.mouse(switchControl, left, 2));
    EXPECT_FLOAT_EQ(plain(host, mono), 1.0f);
    EXPECT_EQ(host.recorder.count(Event::begin, mono), 0);
}

TEST(ControlGestures, AltClickResetsAndShiftAltClickNegatesABipolarValue)
{
    ControlHost host;
    struct Case
    {
        const char* name;
        unsigned index;
        int modifiers;
        float before;
        std::optional<float> after; // nothing: the click is not taken
    };
    const std::vector<Case> cases = {
        {"Alt resets", bassGain, M::altModifier, 6.0f, 0.0f},
        {"Shift+Alt negates", bassGain, M::shiftModifier | M::altModifier, 6.0f, -6.0f},
        {"Ctrl+Alt on bipolar is not taken", bassGain, M::ctrlModifier | M::altModifier, 6.0f, std::nullopt},
        {"Shift alone is not taken", bassGain, M::shiftModifier, 6.0f, std::nullopt},
        {"Shift+Alt on unipolar resets", amount, M::shiftModifier | M::altModifier, 40.0f, 100.0f},
        {"Ctrl+Alt on unipolar resets", amount, M::ctrlModifier | M::altModifier, 40.0f, 100.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainControl control(host, c.index);
        control.setFromDisplayValue(false, c.before);
        ControlHost::showParameterValue(control, host.parameter(c.index));
        host.recorder.events.clear();
        EXPECT_EQ(control.handleModifierClick(M(c.modifiers | left)), c.after.has_value());
        EXPECT_FLOAT_EQ(plain(host, c.index), c.after.value_or(c.before));
        EXPECT_EQ(host.recorder.count(Event::begin, static_cast<int>(c.index)), c.after ? 1 : 0);
        EXPECT_EQ(host.recorder.openGestures(static_cast<int>(c.index)), 0);
    }
}

// On Linux only the right button opens the popup menu: Ctrl with the left button is a fine drag,
// Ctrl with the wheel a fine step, and the arrows and Backspace of juce's KeyPress reach their
// actions.
TEST(ControlGestures, LinuxModifiersReachTheirActions)
{
    ControlHost host;
    Parent parent;
    PlainControl control(host, amount, {juce::ZebControl::EntryKind::number});
    parent.addChildComponent(control);
    const float start = host.parameter(amount).getNormalisedValue(); // 100 %

    struct PressCase
    {
        int modifiers;
        bool popup;
        StepGranularity granularity;
        float afterOnePixelUp; // %
    };
    const std::vector<PressCase> presses = {
        {M::rightButtonModifier, true, StepGranularity::normal, 100.0f},
        {M::ctrlModifier | M::rightButtonModifier, true, StepGranularity::fine, 100.0f},
        {M::ctrlModifier | left, false, StepGranularity::fine, 102.0f},
        {left, false, StepGranularity::normal, 102.0f},
        {M::shiftModifier | left, false, StepGranularity::coarse, 100.0f},
    };
    for (const PressCase& c : presses)
    {
        SCOPED_TRACE(testing::Message() << "modifiers " << c.modifiers);
        const int pressesBefore = parent.presses;
        const juce::MouseEvent press = host.mouse(control, c.modifiers);
        EXPECT_EQ(control.handleMouseDown(press), c.popup);
        EXPECT_EQ(parent.presses - pressesBefore, c.popup ? 1 : 0);
        EXPECT_EQ(control.pressed, !c.popup);
        EXPECT_EQ(control.granularityForModifiers(press.mods), c.granularity);
        if (!c.popup)
            control.valueFromDrag(control.granularityForModifiers(press.mods), start, 0.0f, -1.0f);
        EXPECT_FLOAT_EQ(plain(host, amount), c.afterOnePixelUp);
        control.mouseUp(press);
        control.setFromDisplayValue(false, 100.0f);
    }

    // One wheel click moves 5 pixels of the 78-pixel value area (9.6 %), a quarter of that with Ctrl.
    control.wheelEnabled = true;
    host.focused = &control;
    control.mouseWheelMove(host.mouse(control, 0), wheel(0, -click));
    EXPECT_FLOAT_EQ(plain(host, amount), 90.0f);
    host.clock += 10;
    control.mouseWheelMove(host.mouse(control, M::ctrlModifier), wheel(0, -click));
    EXPECT_FLOAT_EQ(plain(host, amount), 88.0f);

    ControlHost::showParameterValue(control, host.parameter(amount));
    auto& keys = static_cast<juce::KeyListener&>(control);
    EXPECT_TRUE(keys.keyPressed(host.key(juce::KeyPress::upKey), &control));
    EXPECT_FLOAT_EQ(plain(host, amount), 89.0f);
    EXPECT_TRUE(keys.keyPressed(host.key(juce::KeyPress::leftKey, M::shiftModifier), &control));
    EXPECT_FLOAT_EQ(plain(host, amount), 75.0f);

    control.setEntryText("12");
    EXPECT_TRUE(keys.keyPressed(host.key(juce::KeyPress::backspaceKey), &control));
    EXPECT_EQ(control.getEntryText(), "1");

    // Keys reach a control only while it (or a child of it) has the focus.
    host.focused = nullptr;
    EXPECT_FALSE(keys.keyPressed(host.key(juce::KeyPress::downKey), &control));
    EXPECT_FLOAT_EQ(plain(host, amount), 75.0f);
    parent.removeChildComponent(&control);
}

TEST(ControlGestures, WheelEventsAreIgnoredInTheSameMillisecondAndHorizontalWheelsCountTheOtherWay)
{
    ControlHost host;
    PlainControl control(host, balance);
    control.wheelEnabled = true;
    host.focused = &control;

    // Balance is dragged along x over 200 pixels: a click of 5 pixels moves 5 of its 200 steps.
    control.mouseWheelMove(host.mouse(control, 0), wheel(0, click));
    EXPECT_FLOAT_EQ(plain(host, balance), 5.0f);
    control.mouseWheelMove(host.mouse(control, 0), wheel(0, click));
    EXPECT_FLOAT_EQ(plain(host, balance), 5.0f);
    host.clock += 1;
    control.mouseWheelMove(host.mouse(control, 0), wheel(click, 0));
    EXPECT_FLOAT_EQ(plain(host, balance), 0.0f);
    EXPECT_EQ(host.recorder.count(Event::begin, balance), 2);
    EXPECT_EQ(host.recorder.openGestures(balance), 0);

    // Not enabled for the wheel: nothing happens.
    control.wheelEnabled = false;
    host.clock += 1;
    control.mouseWheelMove(host.mouse(control, 0), wheel(0, click));
    EXPECT_FLOAT_EQ(plain(host, balance), 0.0f);
}

// A trackpad movement below one quantisation step falls back to one step once it gathered 0.5;
// movement gathered more than 150 ms earlier is dropped.
TEST(ControlGestures, TrackpadMovementStepsOnceItGathersItsThreshold)
{
    ControlHost host;
    PlainControl control(host, bassGain);
    control.wheelEnabled = true;
    host.focused = &control;
    const float below = 0.0039f; // 0.4992 of the 0.5 needed

    control.mouseWheelMove(host.mouse(control, 0), wheel(0, below, true));
    EXPECT_FLOAT_EQ(plain(host, bassGain), 0.0f);
    host.clock += 151;
    control.mouseWheelMove(host.mouse(control, 0), wheel(0, below, true));
    EXPECT_FLOAT_EQ(plain(host, bassGain), 0.0f);
    host.clock += 150;
    control.mouseWheelMove(host.mouse(control, 0), wheel(0, below, true));
    // 0.9984 pixels of the 78-pixel area is 0.38 dB: quantised to 0.5 dB by the drag.
    EXPECT_FLOAT_EQ(plain(host, bassGain), 0.5f);
    EXPECT_EQ(host.recorder.count(Event::begin, bassGain), 1);
    EXPECT_EQ(host.recorder.openGestures(bassGain), 0);
}

// Crossfeed Realism has the choices 0, 1 and 2.
TEST(ControlGestures, StepsOfAChoiceSkipRefusedValuesAndWrapOnlyWhenAsked)
{
    ControlHost host;
    constexpr unsigned realism = 11;
    host.parameter(realism).setExcludedValues({2.0f});
    juce::ZebControl::Options wrapping;
    wrapping.wrap = true;
    struct Case
    {
        const char* name;
        bool wrap;
        bool up;
        float from;
        float expected;
    };
    const std::vector<Case> cases = {
        {"refused up to the end: no change", false, true, 1.0f, 1.0f},
        {"wrapping past the refused value", true, true, 1.0f, 0.0f},
        {"wrapping down from the minimum over the refused value", true, false, 0.0f, 1.0f},
        {"down", false, false, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainControl control(host, realism, c.wrap ? wrapping : juce::ZebControl::Options{});
        control.setFromDisplayValue(false, c.from);
        ControlHost::showParameterValue(control, host.parameter(realism));
        host.recorder.events.clear();
        if (c.up)
            control.increment(M());
        else
            control.decrement(M());
        EXPECT_FLOAT_EQ(plain(host, realism), c.expected);
        EXPECT_EQ(host.recorder.count(Event::value, realism), c.expected == c.from ? 0 : 1);
    }
}

TEST(ControlGestures, ADragOfOneValueAreaHeightCoversTheWholeRange)
{
    ControlHost host;
    PlainControl control(host, amount);
    EXPECT_FLOAT_EQ(control.valueFromDrag(StepGranularity::fine, 0.0f, 0.0f, -78.0f), 1.0f);
    EXPECT_FLOAT_EQ(plain(host, amount), 150.0f);
    EXPECT_FLOAT_EQ(control.valueFromDrag(StepGranularity::fine, 1.0f, 0.0f, 78.0f), 0.0f);
    EXPECT_FLOAT_EQ(plain(host, amount), 0.0f);
}

TEST(ControlGestures, ChangingModifiersMidDragReanchorsOncePerChange)
{
    ControlHost host;
    PlainControl control(host, amount, {juce::ZebControl::EntryKind::none, false, true});
    control.handleMouseDown(host.mouse(control, left));
    EXPECT_FALSE(control.updateDragAnchor(M(left), true, {10, 40}));
    EXPECT_TRUE(control.updateDragAnchor(M(left | M::shiftModifier), true, {10, 30}));
    EXPECT_FALSE(control.updateDragAnchor(M(left | M::shiftModifier), true, {10, 20}));
    EXPECT_TRUE(control.updateDragAnchor(M(left | M::altModifier), true, {10, 20}));
    EXPECT_TRUE(control.updateDragAnchor(M(left), false, {10, 20}));
    control.mouseUp(host.mouse(control, left));
    EXPECT_TRUE(control.updateDragAnchor(M(left), true, {10, 20}));
    EXPECT_EQ(host.recorder.count(Event::begin, amount), 1);
    EXPECT_EQ(host.recorder.openGestures(amount), 0);
}

TEST(ControlGestures, LosingTheFocusDuringAHeldArrowKeyEndsTheKeyboardGestureOnce)
{
    ControlHost host;
    PlainControl control(host, amount);
    host.focused = &control;
    auto& keys = static_cast<juce::KeyListener&>(control);
    keys.keyPressed(host.key(juce::KeyPress::upKey), &control);
    keys.keyPressed(host.key(juce::KeyPress::upKey), &control); // auto-repeat: no second gesture
    EXPECT_EQ(host.recorder.count(Event::begin, amount), 1);
    EXPECT_EQ(host.recorder.openGestures(amount), 1);
    control.focusLost(juce::Component::focusChangedDirectly);
    control.focusLost(juce::Component::focusChangedDirectly);
    EXPECT_EQ(host.recorder.count(Event::end, amount), 1);

    // The release after the focus left ends nothing more.
    EXPECT_FALSE(keys.keyStateChanged(false, &control));
    EXPECT_EQ(host.recorder.count(Event::end, amount), 1);

    // The focus time is that of a focus taken by a click.
    host.clock = 123456;
    control.focusGained(juce::Component::focusChangedByMouseClick);
    host.clock = 200000;
    control.focusGained(juce::Component::focusChangedDirectly);
    EXPECT_EQ(control.getFocusTime(), 123456);
}

// A control destroyed in the middle of a press or of a held arrow key (the window closed) ends
// the gesture it opened: the host hears every begin matched by an end, and the next gesture on
// the parameter reaches it.
TEST(ControlGestures, AControlDestroyedDuringAGestureEndsItAndLaterGesturesStillReachTheHost)
{
    ControlHost host;
    juce::ZebControl::Options perPress;
    perPress.gesturePerPress = true;
    const std::function<void()> pressAndDestroy = [&] {
        auto control = std::make_unique<PlainControl>(host, amount, perPress);
        EXPECT_FALSE(control->handleMouseDown(host.mouse(*control, left)));
        control->valueFromDrag(StepGranularity::normal, 0.5f, 0.0f, -10.0f);
    };
    const std::function<void()> holdArrowAndDestroy = [&] {
        auto control = std::make_unique<PlainControl>(host, amount);
        host.focused = control.get();
        host.keysDown = {juce::KeyPress::downKey};
        auto& keys = static_cast<juce::KeyListener&>(*control);
        EXPECT_TRUE(keys.keyPressed(host.key(juce::KeyPress::downKey), control.get()));
        host.focused = nullptr;
    };
    for (const auto& interrupted : {pressAndDestroy, holdArrowAndDestroy})
    {
        host.recorder.events.clear();
        interrupted();
        EXPECT_EQ(host.recorder.count(Event::begin, amount), 1);
        EXPECT_EQ(host.recorder.count(Event::end, amount), 1);

        PlainControl next(host, amount);
        next.handleModifierClick(M(M::altModifier));
        EXPECT_EQ(host.recorder.count(Event::begin, amount), 2);
        EXPECT_EQ(host.recorder.openGestures(amount), 0);
    }
}

}  // namespace control_gesture_tests
