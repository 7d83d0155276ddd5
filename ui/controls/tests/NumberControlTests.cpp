// The number box: drags along its axis over at least 124 pixels, Ctrl drags in whole fine steps,
// the knob's size, the cursors, its entry kind and the focus ring.

#include "ui/controls/tests/ControlTestSupport.h"

#include "product/ParameterMapping.h"
#include "ui/controls/ZebNumberControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace number_control_tests {

namespace
{
using M = juce::ModifierKeys;
using Event = GestureRecorder::Event;
constexpr unsigned bassFreq = 12, softStart = 14, compensation = 16, midGain = 20, inputGain = 22;
constexpr int left = M::leftButtonModifier, ctrl = M::ctrlModifier;

// Holds one number box at a time on a shared host. The box is built from the host's parameter and
// environment, so it is declared after the host and destroyed before it.
class NumberFixture : public ::testing::Test
{
protected:
    // A second call in the same test destroys the previous box, so references from an earlier call
    // dangle; the host and its parameter values carry on.
    juce::ZebNumberControl& make(unsigned index)
    {
        control = std::make_unique<juce::ZebNumberControl>(host.parameter(index), index, host.environment());
        return *control;
    }

    // Reads the parameter and not the box, so the tests check what a gesture actually sent to the
    // host.
    float value() const { return host.parameter(control->getParameterIndex()).getPlainValue(); }

    // The parameter takes a normalised value, hence the conversion; the box is then shown the
    // result so that both start the next gesture from the same value.
    void setPlain(float plain)
    {
        const unsigned index = control->getParameterIndex();
        host.parameter(index).setValueNotifyingHost(normalisedValueFromPlain(index, plain));
        ControlHost::showParameterValue(*control, host.parameter(index));
    }

    void press(juce::Point<float> at, int modifiers = 0)
    {
        control->mouseDown(host.mouse(*control, left | modifiers, 1, at));
    }

    // The position is absolute in the box's coordinates, not a distance from the last move.
    void dragTo(juce::Point<float> at, int modifiers = 0)
    {
        control->mouseDrag(host.drag(*control, left | modifiers, at));
        ControlHost::showParameterValue(*control, host.parameter(control->getParameterIndex()));
    }

    void release(juce::Point<float> at) { control->mouseUp(host.drag(*control, 0, at)); }

    ControlHost host;
    std::unique_ptr<juce::ZebNumberControl> control;
};
} // namespace

TEST_F(NumberFixture, A124PixelDragCoversTheWholeRangeInOneGesture)
{
    make(compensation); // 0 … 200 %, a 64-pixel box dragged along x
    EXPECT_EQ(control->getDragLength(), 124.0f);
    setPlain(0);
    // Drops whatever was recorded before the press, so the count below covers the drag alone.
    host.recorder.events.clear();
    press({20, 20});
    struct Case
    {
        float x;
        float expected;
    };
    // 200 % over 124 pixels; the normal step is 1 %.
    for (const Case c : std::vector<Case>{{51, 50}, {82, 100}, {144, 200}, {300, 200}, {-200, 0}})
    {
        SCOPED_TRACE(c.x);
        // Distances count from the press at x = 20: 51 is 31 pixels, a quarter of 124, so 50 %.
        // 300 and -200 overshoot and must stop at the range's ends.
        dragTo({c.x, 20});
        EXPECT_EQ(value(), c.expected);
    }
    release({0, 20});
    // Five moves must still reach the host as a single gesture, closed by the release.
    EXPECT_EQ(host.recorder.count(Event::begin, compensation), 1);
    EXPECT_EQ(host.recorder.openGestures(compensation), 0);
}

TEST_F(NumberFixture, AVerticalBoxRisesWhenDraggedUpwards)
{
    make(inputGain); // -30 … 30 dB, dragged along y
    setPlain(0);
    press({20, 10});
    dragTo({20, 10 - 31}); // a quarter of 124 pixels: 15 dB up
    EXPECT_EQ(value(), 15.0f);
    dragTo({20, 10 + 31});
    EXPECT_EQ(value(), -15.0f);
    release({20, 41});
}

TEST_F(NumberFixture, ACtrlDragMovesWholeFineStepsAboutOnePerThreePixels)
{
    // In proportion to the distance, one pixel would skip about nine steps, so single steps could
    // not be reached without the Ctrl rule.
    make(midGain); // one 0.1 dB step covers 0.11 of the 124 pixels
    setPlain(0);
    press({40, 20}, ctrl);
    struct Case
    {
        float x;
        float expected;
    };
    // 1 pixel: nothing; 2 pixels: 2/3 is taken to one step and the drag re-anchors there; a
    // single move of 5 more pixels: two steps; back by 8: -8/3 is three steps down.
    for (const Case c : std::vector<Case>{{41, 0.0f}, {42, 0.1f}, {43, 0.1f}, {47, 0.3f}, {39, 0.0f}})
    {
        SCOPED_TRACE(c.x);
        // The move to 43 is a third of a step from the anchor at 42 and leaves it there, which is
        // why 47 counts as 5 pixels: 5/3 rounds to two steps, 0.1 to 0.3.
        dragTo({c.x, 20}, ctrl);
        EXPECT_FLOAT_EQ(value(), c.expected);
    }
    release({39, 20});
}

TEST_F(NumberFixture, TheKnobIs4PixelsAtTheEndsAnd2InTheMiddle)
{
    struct Case
    {
        float normalised, radius;
    };
    // The quarter point shows that the radius does not shrink linearly: a straight line from 4 to
    // 2 would give 3 there, not about 3.41.
    for (const Case c : std::vector<Case>{{0.0f, 4.0f}, {1.0f, 4.0f}, {0.5f, 2.0f}, {0.25f, 2.0f + std::sqrt(2.0f)}})
        EXPECT_FLOAT_EQ(juce::ZebNumberControl::knobRadius(c.normalised), c.radius);
}

TEST_F(NumberFixture, TheCursorFollowsTheAxisAndMidiLearn)
{
    EXPECT_EQ(make(compensation).getMouseCursor(), juce::MouseCursor(juce::MouseCursor::LeftRightResizeCursor));
    EXPECT_EQ(make(inputGain).getMouseCursor(), juce::MouseCursor(juce::MouseCursor::UpDownResizeCursor));
    // This runs on the Input Gain box, the one made last. ParentCursor hands the choice to the
    // parent component, so the resize arrow is gone while learning.
    control->midiLearnActive = true;
    control->midiLearnChanged();
    EXPECT_EQ(control->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::ParentCursor));
}

TEST_F(NumberFixture, FrequenciesTakeNoteNamesAndTheSoftStartTakesTaps)
{
    make(bassFreq);
    host.focused = control.get();
    for (const char c : std::string("A4"))
        control->handleTypedCharacter(c);
    EXPECT_TRUE(control->commitTypedEntry());
    EXPECT_EQ(value(), 440.0f);

    make(softStart);
    EXPECT_NE(control->getTapState(), nullptr);
    press({40, 20});
    release({40, 20});
    // Only the clock separates the two clicks, so the 400 ms between the taps becomes the value.
    host.clock += 400;
    press({40, 20});
    release({40, 20});
    EXPECT_EQ(value(), 400.0f);
}

TEST_F(NumberFixture, TheFocusRingSitsOnTheValueBox)
{
    struct Case
    {
        unsigned index;
        float outset;
    };
    for (const Case c : std::vector<Case>{{compensation, 3.0f}, {inputGain, 2.0f}})
    {
        const juce::ZebFocusRing::Data& ring = *make(c.index).focusRingData;
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ((CanvasRect{ring.x, ring.y, ring.width, ring.height}), parameterSpecs[c.index].valueArea);
        EXPECT_EQ(ring.outset, c.outset);
        EXPECT_TRUE(ring.ownRectangle);
    }
}

}  // namespace number_control_tests
