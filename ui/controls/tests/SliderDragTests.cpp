// Drags on the Amount slider (0..150 %, value rectangle 78 pixels high, fine and normal step 1 %):
// the three granularities, the fine drag's accumulation, re-anchoring when the modifiers change.

#include "ui/controls/tests/ControlTestSupport.h"

#include "product/ParameterQuantiser.h"
#include "ui/controls/ZebSlider.h"
#include "ui/controls/tests/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace slider_drag_tests {

namespace
{
constexpr int left = juce::ModifierKeys::leftButtonModifier;
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
constexpr unsigned amount = 1;
constexpr float height = 78.0f, range = 150.0f;

struct AmountSlider
{
    explicit AmountSlider(ControlHost& h) : host(h), slider(h.parameter(amount), amount, 0, 40, h.environment())
    {
        slider.setBounds(0, 36, 60, 129);
        slider.refreshEnabledState();
        settle();
    }

    // The editor's part: the slider shows the parameter's value and its thumb follows.
    void settle()
    {
        ControlHost::showParameterValue(slider, host.parameter(amount));
        settleValueAnimation(slider);
    }

    void set(float plain)
    {
        slider.setFromDisplayValue(false, plain);
        settle();
    }

    float plain() const { return host.parameter(amount).getPlainValue(); }
    float thumbCentreY() const { return slider.getThumb().y + slider.getThumb().height / 2.0f; }

    ControlHost& host;
    juce::ZebSlider slider;
};
} // namespace

TEST(SliderDrag, ANormalDragFollowsThePointerAlongTheValueRectangle)
{
    ControlHost host;
    AmountSlider s(host);
    s.set(0.0f);
    const juce::Point<float> down{30, s.thumbCentreY()};
    s.slider.mouseDown(host.press(s.slider, left, down));
    s.slider.mouseDrag(host.drag(s.slider, left, down, down.translated(0, -39)));
    EXPECT_FLOAT_EQ(s.plain(), 0.5f * range);
    s.slider.mouseDrag(host.drag(s.slider, left, down, down.translated(0, -10)));
    EXPECT_FLOAT_EQ(s.plain(), std::round(10.0f / height * range));
    s.slider.mouseUp(host.drag(s.slider, left, down, down.translated(0, -10)));
    EXPECT_EQ(host.recorder.openGestures(amount), 0);
}

// s = one fine step in pixels = 78 / 150; n = round(delta / max(2 s, 1)), half away from zero;
// the anchor moves only with a step, so smaller moves add up.
TEST(SliderDrag, AFineDragMovesInWholeStepsAndKeepsItsAnchorUntilAStepIsDue)
{
    ControlHost host;
    AmountSlider s(host);
    s.set(0.0f);
    const float pixelsPerStep = height / range;
    const float threshold = std::max(2.0f * pixelsPerStep, 1.0f);
    EXPECT_FLOAT_EQ(threshold, 1.04f);

    const juce::Point<float> down{30, s.thumbCentreY()};
    s.slider.mouseDown(host.press(s.slider, left | ctrl, down));
    float anchorY = down.y;
    float expected = 0.0f;
    for (const float y : {95.5f, 95.4f, 95.0f, 94.0f, 91.0f, 92.5f, 96.0f})
    {
        SCOPED_TRACE(testing::Message() << "y = " << y);
        s.slider.mouseDrag(host.drag(s.slider, left | ctrl, down, {30, y}));
        const std::int32_t n = roundHalfAwayFromZero((anchorY - y) / threshold);
        const float reached = std::clamp(expected + static_cast<float>(n), 0.0f, range);
        if (n != 0 && reached != expected)
        {
            expected = reached;
            anchorY = std::trunc(y);
        }
        EXPECT_FLOAT_EQ(s.plain(), expected);
    }
    s.slider.mouseUp(host.drag(s.slider, left | ctrl, down, {30, 96}));
}

TEST(SliderDrag, ChangedModifiersReanchorAtTheThumbAndSkipThatEvent)
{
    ControlHost host;
    AmountSlider s(host);
    s.set(0.0f);
    const juce::Point<float> down{30, s.thumbCentreY()};
    s.slider.mouseDown(host.press(s.slider, left, down));
    s.slider.mouseDrag(host.drag(s.slider, left, down, {30, 57}));
    EXPECT_FLOAT_EQ(s.plain(), 75.0f);
    s.settle();
    const float centre = s.thumbCentreY();
    EXPECT_FLOAT_EQ(centre, 57.0f);

    s.slider.mouseDrag(host.drag(s.slider, left | ctrl, down, {30, 40}));
    EXPECT_FLOAT_EQ(s.plain(), 75.0f) << "the event that brought Ctrl is skipped";
    s.slider.mouseDrag(host.drag(s.slider, left | ctrl, down, {30, 50}));
    const float n = static_cast<float>(roundHalfAwayFromZero((centre - 50.0f) / 1.04f));
    EXPECT_FLOAT_EQ(s.plain(), 75.0f + n);

    // Back to no modifier: skipped again, then a normal drag from the thumb at the new value
    // (the anchor in whole pixels).
    s.settle();
    const float before = s.plain();
    const float newAnchor = std::trunc(s.thumbCentreY());
    s.slider.mouseDrag(host.drag(s.slider, left, down, {30, 20}));
    EXPECT_FLOAT_EQ(s.plain(), before);
    s.slider.mouseDrag(host.drag(s.slider, left, down, {30, newAnchor - 13.0f}));
    EXPECT_FLOAT_EQ(s.plain(), std::round((before / range + 13.0f / height) * range));
}

TEST(SliderDrag, AfterAJumpToThePointerADragGoesOnWithoutAJump)
{
    ControlHost host;
    AmountSlider s(host);
    s.set(0.0f);
    const juce::Point<float> down{30, 26};
    s.slider.mouseDown(host.press(s.slider, left, down));
    const float jumped = std::round((96.0f - 26.0f) / height * range);
    EXPECT_FLOAT_EQ(s.plain(), jumped);

    // Not yet moved: nothing changes.
    s.slider.mouseDrag(host.drag(s.slider, left, down, down, false));
    EXPECT_FLOAT_EQ(s.plain(), jumped);
    s.slider.mouseDrag(host.drag(s.slider, left, down, {30, 20}));
    EXPECT_FLOAT_EQ(s.plain(), std::round((jumped / range + 6.0f / height) * range));
    s.slider.mouseUp(host.drag(s.slider, left, down, {30, 20}));
    EXPECT_EQ(host.recorder.count(GestureRecorder::Event::begin, amount), 1);
    EXPECT_EQ(host.recorder.openGestures(amount), 0);
}

TEST(SliderDrag, APressOnTheThumbKeepsTheValueAndDragsRelatively)
{
    ControlHost host;
    AmountSlider s(host);
    s.set(100.0f);
    const juce::Point<float> down{45, s.thumbCentreY() + 8.0f}; // inside the 40 x 20 thumb, off its centre
    s.slider.mouseDown(host.press(s.slider, left, down));
    EXPECT_FLOAT_EQ(s.plain(), 100.0f);
    s.slider.mouseDrag(host.drag(s.slider, left, down, down.translated(0, -7.8f)));
    EXPECT_FLOAT_EQ(s.plain(), 115.0f);
    s.slider.mouseUp(host.drag(s.slider, left, down, down.translated(0, -7.8f)));
}

// Style 10 shows its value text in the thumb only while Shift or Ctrl is held at the press or
// during the drag, or while a value is typed.
TEST(SliderDrag, TheTextThumbShowsItsTextWhileShiftOrCtrlDragsOrAValueIsTyped)
{
    ControlHost host;
    ParameterSpec spec = parameterSpecs[9];
    spec.controlStyle = 10;
    juce::ZebSlider slider(host.parameter(9), spec, 0, 45, host.environment());
    slider.setBounds(120, 250, 250, 80);
    slider.refreshEnabledState();
    slider.keyEntryMode = juce::ZebControl::KeyEntryMode::doubleClick;
    EXPECT_EQ(slider.getGeometry().thumbHeight, 45.0f);
    const juce::Point<float> far{40, 35};
    constexpr int shift = juce::ModifierKeys::shiftModifier;

    slider.mouseDown(host.press(slider, left, far));
    EXPECT_FALSE(slider.isShowingText());
    // The event that brings Shift only re-anchors the drag; the next one shows the text.
    slider.mouseDrag(host.drag(slider, left | shift, far, far.translated(3, 0)));
    EXPECT_FALSE(slider.isShowingText());
    slider.mouseDrag(host.drag(slider, left | shift, far, far.translated(4, 0)));
    EXPECT_TRUE(slider.isShowingText()) << "Shift brought in during the drag";
    slider.mouseUp(host.drag(slider, left | shift, far, far.translated(3, 0)));
    EXPECT_FALSE(slider.isShowingText()) << "released without the focus";

    slider.mouseDown(host.press(slider, left | ctrl, far));
    EXPECT_TRUE(slider.isShowingText());
    host.focused = &slider;
    slider.mouseUp(host.press(slider, left | ctrl, far));
    EXPECT_TRUE(slider.isShowingText()) << "kept while the slider holds the focus";
    slider.focusLost(juce::Component::focusChangedByMouseClick);
    EXPECT_FALSE(slider.isShowingText());

    slider.setEntryText("12");
    EXPECT_TRUE(slider.isShowingText());
    slider.setEntryText("");
    EXPECT_FALSE(slider.isShowingText());
}

// The thumb eases with factor e^(-5 / (60 x duration)) per frame: 50 ms while the pointer drags
// it, 100 ms after a value set from elsewhere.
TEST(SliderDrag, TheThumbEasesFasterUnderThePointerThanAfterAChangeFromElsewhere)
{
    ControlHost host;
    AmountSlider s(host);
    s.set(0.0f);
    SketchTransition& animation = s.slider.getPainter().animations.at(juce::ZebControl::valueAnimation);
    const auto firstFrame = [&](float from, float to, double milliseconds) {
        s.slider.updateFrame(true);
        EXPECT_EQ(animation.duration.load(), static_cast<float>(milliseconds));
        const double factor = std::exp(-5.0 / (60.0 * milliseconds / 1000.0));
        EXPECT_NEAR(s.thumbCentreY(), to + factor * (from - to), 1e-3);
    };

    // From elsewhere (automation, a preset): 75 % is 39 px up from 96.
    s.slider.setFromDisplayValue(false, 75.0f);
    ControlHost::showParameterValue(s.slider, host.parameter(amount));
    firstFrame(96.0f, 57.0f, 100.0);
    settleValueAnimation(s.slider);
    EXPECT_FLOAT_EQ(s.thumbCentreY(), 57.0f);

    const juce::Point<float> down{30, 57};
    s.slider.mouseDown(host.press(s.slider, left, down));
    s.slider.mouseDrag(host.drag(s.slider, left, down, {30, 18}));
    ControlHost::showParameterValue(s.slider, host.parameter(amount));
    firstFrame(57.0f, 18.0f, 50.0);
    s.slider.mouseUp(host.drag(s.slider, left, down, {30, 18}));
}

}  // namespace slider_drag_tests
