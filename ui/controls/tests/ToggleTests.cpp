// The toggle on Safe Gain ("Off" at (18, 19, 33, 22), "On" at (57, 19, 33, 22) in the control)
// and on test descriptions: presses, the flip on release, drags, keys, tooltips, the highlight.

#include "ui/controls/tests/ControlTestSupport.h"

#include "ui/controls/ZebToggle.h"
#include "ui/controls/tests/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace toggle_tests {

namespace
{
using Event = GestureRecorder::Event;
constexpr int left = juce::ModifierKeys::leftButtonModifier;
// Both numbers serve as the index into parameterSpecs, as the id passed to host.parameter and as
// the key under which the recorder counts gestures.
constexpr unsigned safeGain = 17, realism = 11;
// The centres of the two buttons in the control's own coordinates: 18 + 33 / 2 = 34.5 and 57 + 33
// / 2 = 73.5 across, 19 + 22 / 2 = 30 down.
const juce::Point<float> offButton{34.5f, 30.0f}, onButton{73.5f, 30.0f};

// A toggle on the host's Safe Gain parameter, with helpers that settle the display after each
// input. It keeps only a reference to the host, so a test declares the ControlHost first and lets
// it outlive this object.
struct SafeGainToggle
{
    explicit SafeGainToggle(ControlHost& h)
        : host(h), toggle(h.parameter(safeGain), safeGain, parameterSpecs[safeGain].valueRects, h.environment())
    {
        toggle.setBounds(520, 288, 108, 72);
        toggle.refreshEnabledState();
    }

    // The editor's part: the toggle shows the parameter's value.
    void settle()
    {
        // The value has to be shown before the animation is settled, since showing it is what
        // starts the highlight moving.
        ControlHost::showParameterValue(toggle, host.parameter(safeGain));
        settleValueAnimation(toggle);
    }

    void press(juce::Point<float> at)
    {
        toggle.mouseDown(host.press(toggle, left, at));
        settle();
    }

    // The first point is where the press began and the second where the pointer is now. The flag
    // marks the release as the end of a drag, and by default it is a plain click.
    void release(juce::Point<float> from, juce::Point<float> at, bool dragged = false)
    {
        toggle.mouseUp(host.drag(toggle, left, from, at, dragged));
        settle();
    }

    // Reads the parameter and not the control, so the tests check what the toggle wrote rather
    // than what it displays.
    float plain() const { return host.parameter(safeGain).getPlainValue(); }

    ControlHost& host;
    juce::ZebToggle toggle;
};

// Realism's three values as one button each, laid out right to left: value 0 on the right.
ParameterSpec reversedRowSpec()
{
    // A copy, so the changes below leave the shared table entry as it is for other tests.
    ParameterSpec spec = parameterSpecs[realism];
    spec.controlKind = ParameterControlKind::toggle;
    spec.controlStyle = 1;
    spec.bounds = {0, 0, 120, 40};
    return spec;
}
// The index is the value: value 0 lies at x = 80, value 1 at 45 and value 2 at 10. All three share
// y = 10, so no button has a neighbour above or below it.
const std::vector<CanvasRect> reversedRow = {{80, 10, 30, 20}, {45, 10, 30, 20}, {10, 10, 30, 20}};
} // namespace

TEST(Toggle, APressOnAnotherValueSelectsItAtOnceAndOneOnTheSelectedValueWaitsForTheRelease)
{
    ControlHost host;
    SafeGainToggle t(host);
    ASSERT_EQ(t.plain(), 0.0f);
    // The click gives the control the focus just before its press.
    t.toggle.focusGained(juce::Component::focusChangedByMouseClick);
    // The clock has not moved since the focus arrived, so this click on the selected value counts
    // as the one that brought the focus, and its release must not flip the value.
    t.press(offButton);
    EXPECT_EQ(t.plain(), 0.0f);
    t.release(offButton, offButton);
    // Drops what the first click recorded, so the gesture checks below concern only the click on
    // the other value.
    host.recorder.events.clear();

    t.press(onButton);
    EXPECT_EQ(t.plain(), 1.0f) << "selected on the press";
    // The gesture stays open from the press to the release, although the value has already changed
    // on the press.
    EXPECT_EQ(host.recorder.openGestures(safeGain), 1);
    t.release(onButton, onButton);
    EXPECT_EQ(t.plain(), 1.0f);
    EXPECT_EQ(host.recorder.openGestures(safeGain), 0);
}

// The limit is exclusive: a click 50 ms after the focus leaves the value at 0, one at 51 ms flips
// it to 1. Each case builds its own host, so value and clock start afresh.
TEST(Toggle, AClickOnTheSelectedValueFlipsItOnlyOnceTheFocusIsOlderThanFiftyMilliseconds)
{
    struct Case
    {
        std::int64_t sinceFocus;
        float expected;
    };
    for (const Case& c : {Case{30, 0.0f}, Case{50, 0.0f}, Case{51, 1.0f}, Case{400, 1.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.sinceFocus << " ms after the focus");
        ControlHost host;
        SafeGainToggle t(host);
        t.toggle.focusGained(juce::Component::focusChangedByMouseClick);
        host.clock += c.sinceFocus;
        t.press(offButton);
        // A press on the selected value changes nothing whatever the age of the focus; the flip,
        // if there is one, comes with the release.
        EXPECT_EQ(t.plain(), 0.0f);
        t.release(offButton, offButton);
        EXPECT_EQ(t.plain(), c.expected);
    }
}

TEST(Toggle, DraggingAcrossTheButtonsSelectsTheOneUnderThePointerAndDoesNotFlipOnRelease)
{
    ControlHost host;
    SafeGainToggle t(host);
    t.toggle.focusGained(juce::Component::focusChangedByMouseClick);
    // Makes the focus old enough for a plain click to flip the value. The unchanged value after
    // the release is then due to the drag and not to the fifty-millisecond rule.
    host.clock += 500;
    t.press(offButton);
    t.toggle.mouseDrag(host.drag(t.toggle, left, offButton, onButton));
    t.settle();
    EXPECT_EQ(t.plain(), 1.0f);
    // Off ends at x = 18 + 33 = 51 and On begins at 57, so x = 54 hits neither button and the last
    // selected value has to stay.
    t.toggle.mouseDrag(host.drag(t.toggle, left, offButton, {54, 30})); // between the buttons
    t.settle();
    EXPECT_EQ(t.plain(), 1.0f);
    // The pointer is over On, which is already selected. A click there would flip back to 0, but a
    // release that ends a drag keeps 1.
    t.release(offButton, onButton, true);
    EXPECT_EQ(t.plain(), 1.0f);
    EXPECT_EQ(host.recorder.openGestures(safeGain), 0);
}

// With two values the direction of an arrow plays no part. Starting from 0 the six keys give 1, 0,
// 1, 0, 1, 0, so Up leads from 1 to 0 and Down from 0 to 1.
TEST(Toggle, ReturnAndEveryArrowFlipATwoValueToggleInsideKeyboardGestures)
{
    ControlHost host;
    SafeGainToggle t(host);
    host.focused = &t.toggle;
    float expected = 0.0f;
    for (const int code : {juce::KeyPress::returnKey, juce::KeyPress::upKey, juce::KeyPress::downKey,
                           juce::KeyPress::leftKey, juce::KeyPress::rightKey, juce::KeyPress::returnKey})
    {
        SCOPED_TRACE(testing::Message() << "key " << code);
        const juce::ZebKeyHandler::KeyRecord key{host.key(code), host.clock, host.clock, false, &t.toggle};
        EXPECT_TRUE(t.toggle.keyDown(key));
        t.settle();
        expected = 1.0f - expected;
        EXPECT_EQ(t.plain(), expected);
        // Key down opens the gesture and key up closes it, so exactly one is open while the key is
        // held.
        EXPECT_EQ(host.recorder.openGestures(safeGain), 1);
        EXPECT_TRUE(t.toggle.keyUp(key));
        EXPECT_EQ(host.recorder.openGestures(safeGain), 0);
    }
    // A key the toggle has no use for is reported as not handled.
    EXPECT_FALSE(t.toggle.keyUp({host.key('a'), host.clock, host.clock, false, &t.toggle}));
}

TEST(Toggle, ReturnWrapsAMultiValueToggleAndArrowsMoveToTheNeighbourOnScreen)
{
    ControlHost host;
    const ParameterSpec spec = reversedRowSpec();
    juce::ZebToggle toggle(host.parameter(realism), spec, reversedRow, host.environment());
    toggle.setBounds(0, 0, 120, 40);
    toggle.refreshEnabledState();
    host.focused = &toggle;
    const auto settle = [&] { ControlHost::showParameterValue(toggle, host.parameter(realism)); };
    // One full key stroke: the new value is shown between key down and key up, so the next stroke
    // starts from it. Returns the parameter's value after the stroke.
    const auto keyDown = [&](int code) {
        toggle.keyDown({host.key(code), host.clock, host.clock, false, &toggle});
        settle();
        toggle.keyUp({host.key(code), host.clock, host.clock, false, &toggle});
        return host.parameter(realism).getPlainValue();
    };

    EXPECT_EQ(keyDown(juce::KeyPress::returnKey), 1.0f);
    EXPECT_EQ(keyDown(juce::KeyPress::returnKey), 2.0f);
    EXPECT_EQ(keyDown(juce::KeyPress::returnKey), 0.0f) << "from the last value round to the first";

    struct Case
    {
        const char* name;
        float start;
        int key;
        float expected;
    };
    // On screen the values read 2, 1, 0 from left to right. Left and Right follow that picture, so
    // Right lowers the value, and they stop at the ends. Up and Down find no button in their
    // direction and step by value instead.
    const std::vector<Case> cases = {
        {"right from the middle goes to the value drawn on the right", 1, juce::KeyPress::rightKey, 0},
        {"left from the middle goes to the value drawn on the left", 1, juce::KeyPress::leftKey, 2},
        {"right at the right end stays", 0, juce::KeyPress::rightKey, 0},
        {"left at the right end", 0, juce::KeyPress::leftKey, 1},
        {"up with no neighbour above or below steps up", 1, juce::KeyPress::upKey, 2},
        {"down with no neighbour above or below steps down", 1, juce::KeyPress::downKey, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case sets its own start, so none depends on where the one before it ended.
        toggle.setFromDisplayValue(false, c.start);
        settle();
        EXPECT_EQ(keyDown(c.key), c.expected);
        // Holds also for the stroke at the end of the row that changes nothing: no gesture may
        // stay open.
        EXPECT_EQ(host.recorder.openGestures(realism), 0);
    }
}

TEST(Toggle, TheTooltipNamesTheHoveredValue)
{
    ControlHost host;
    SafeGainToggle t(host);
    t.toggle.tooltipsEnabled = true;
    t.toggle.mouseEnter(host.press(t.toggle, 0, onButton));
    t.toggle.mouseMove(host.press(t.toggle, 0, onButton));
    EXPECT_EQ(t.toggle.getTooltip(), "Safe Gain: On");
    t.toggle.mouseMove(host.press(t.toggle, 0, offButton));
    EXPECT_EQ(t.toggle.getTooltip(), "Safe Gain: Off");
    // The point (2, 2) lies inside the control but on neither button, so there is no value to
    // name.
    t.toggle.mouseMove(host.press(t.toggle, 0, {2, 2}));
    EXPECT_EQ(t.toggle.getTooltip(), "");
}

TEST(Toggle, TheHighlightCoversTheSelectedValueAndTheSwitchPressesAnywhereToAdvance)
{
    ControlHost host;
    SafeGainToggle t(host);
    EXPECT_TRUE(t.toggle.getLayout().twoButton);
    // The highlight uses the control's coordinates and equals the rectangle of the selected value,
    // here that of value 0.
    EXPECT_EQ(t.toggle.getHighlight(), (ZebRect{18, 19, 33, 22}));
    t.press(onButton);
    EXPECT_EQ(t.toggle.getHighlight(), (ZebRect{57, 19, 33, 22}));
    EXPECT_EQ(t.toggle.focusRingData->dashLengths, (std::array<float, 2>{4, 3}));

    // A second control on the same parameter, which the press above has left at 1. Its highlight
    // is therefore expected at the On rectangle.
    ParameterSpec spec = parameterSpecs[safeGain];
    spec.controlStyle = juce::ZebToggle::switchStyle;
    juce::ZebToggle knob(host.parameter(safeGain), spec, spec.valueRects, host.environment());
    knob.refreshEnabledState();
    ControlHost::showParameterValue(knob, host.parameter(safeGain));
    settleValueAnimation(knob);
    EXPECT_FALSE(knob.getLayout().twoButton);
    // The switch insets its highlight by 2.25 on every side, so the size shrinks by 4.5: a 28.5 by
    // 17.5 rectangle at (59.25, 21.25).
    EXPECT_EQ(knob.getHighlight(), (ZebRect{57 + 2.25f, 19 + 2.25f, 33 - 4.5f, 22 - 4.5f}));
    EXPECT_EQ(knob.focusRingData->dashLengths, (std::array<float, 2>{3, 2}));
    EXPECT_EQ(knob.focusRingData->outset, 2.0f);

    // On the switch a press beside the selected value moves on to the next one.
    knob.mouseDown(host.press(knob, left, {5, 5}));
    // The parameter was at 1, the last of the two values, so the next one is 0 again.
    EXPECT_EQ(host.parameter(safeGain).getPlainValue(), 0.0f);
    knob.mouseUp(host.press(knob, left, {5, 5}));
}

// One duration of following leaves e^-5 of the distance: per frame at 60 frames a second the
// factor is e^(-5 / (60 x duration)), and the run ends after duration x 60 frames, rounded up.
TEST(Toggle, TheHighlightSlidesToTheNewValueIn75Milliseconds)
{
    ControlHost host;
    SafeGainToggle t(host);
    // Sent directly and not through press(), whose settle() would run the animation to its end
    // before it could be followed frame by frame.
    t.toggle.mouseDown(host.press(t.toggle, left, onButton));
    ControlHost::showParameterValue(t.toggle, host.parameter(safeGain));
    SketchTransition& animation = t.toggle.getPainter().animations.at(juce::ZebControl::valueAnimation);
    EXPECT_EQ(animation.duration.load(), 75.0f);

    // 60 x 0.075 is 4.5 frames, so the factor is e^(-5 / 4.5), about 0.329. From 18 the highlight
    // goes to about 44.16, then 52.77, closing in on 57.
    const double factor = std::exp(-5.0 / (60.0 * 0.075));
    double x = 18.0;
    int frames = 0;
    // The frame limit ends the loop if the animation never stops, and the frame count below then
    // fails.
    while (animation.running.load() && frames < 100)
    {
        t.toggle.updateFrame(true);
        // Once progress reaches 1 the highlight is put exactly on the target, as following alone
        // would only come near it.
        x = animation.progress.load() < 1.0f ? 57.0 + factor * (x - 57.0) : 57.0;
        EXPECT_NEAR(t.toggle.getHighlight().x, x, 1e-3) << "frame " << frames;
        animation.advance();
        ++frames;
    }
    // 4.5 frames rounded up.
    EXPECT_EQ(frames, 5);
    // The last advance ends the run after the highlight was placed, so one more update is needed
    // to bring it to exactly 57.
    t.toggle.updateFrame(true);
    EXPECT_EQ(t.toggle.getHighlight().x, 57.0f);
    t.toggle.mouseUp(host.press(t.toggle, left, onButton));
}

}  // namespace toggle_tests
