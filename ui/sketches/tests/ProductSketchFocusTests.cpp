// What the product sketch shows for the control with keyboard focus: the Sidebar's goniometer, or
// the equalisation or compensation curve in a view of fitting range; the crossfeed diagram
// highlighted while Amount has focus and following the amount.

#include "product/ParameterIndex.h"
#include "product/ParameterMapping.h"
#include "ui/sketches/KRN0001ZebSketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace product_sketch_focus_tests {

namespace
{
using namespace ParameterIndex;

// A sketch without a hub (no engine yet), fed frames as the host does.
struct FocusedSketch
{
    FocusedSketch()
    {
        // Every parameter gets its mid position so that none is left unset, then both gains go to
        // 0 dB. A test that sets nothing more therefore has a flat equalisation.
        for (unsigned i = 0; i < ZebSketchAbstract::numParameters; ++i)
            set(i, plainValueFromNormalised(i, 0.5f));
        set(bassGain, 0.0f);
        set(trebleGain, 0.0f);
        // An index of -1 stands for no focused control, so each test starts from the unfocused
        // view.
        frame(-1);
    }

    // Stores a plain value as the host would, normalised. Nothing reaches the sketch until the
    // next frame() call, so several values can be set and then land together.
    void set(unsigned index, float plain)
    {
        const float normalised = normalisedValueFromPlain(index, plain);
        // Both halves of the pair get the same value.
        pairs[index].store({normalised, normalised});
        newValues = true;
    }

    // One frame with the given focused control; values set since the last frame land at once.
    void frame(int focused)
    {
        sketch.takeParameterValues(newValues, pairs);
        newValues = false;
        // Steps the transition to its end within this one frame, so tests can compare final values
        // rather than smoothed ones on the way. The values were already handed over above, hence
        // false in the repeated calls.
        while (sketch.transition.running.load())
        {
            sketch.advanceTransition();
            sketch.takeParameterValues(false, pairs);
        }
        // Focus changes only after the values have settled, and update() then sees both together.
        sketch.focusedControl = focused;
        sketch.update(ZebSketchAbstract::frameStep);
    }

    static bool hidden(const KRNSketch& widget)
    {
        // Together with shown() this is strict: a widget with some layers hidden and some visible
        // is neither hidden nor shown, so a half-switched view fails both checks.
        return std::all_of(widget.layers.begin(), widget.layers.end(), [](const auto& l) { return l.hidden; });
    }
    static bool shown(const KRNSketch& widget)
    {
        return std::none_of(widget.layers.begin(), widget.layers.end(), [](const auto& l) { return l.hidden; });
    }
    // Checks both widgets, because the two share the Sidebar and exactly one of them may be
    // visible.
    bool showsGoniometer() const { return shown(*sketch.goniometer) && hidden(*sketch.frequencyResponse); }
    bool showsCurve() const { return hidden(*sketch.goniometer) && shown(*sketch.frequencyResponse); }

    KRN0001ZebSketch sketch{{}, defaultSketchAudioParams(), nullptr};
    ZebSketchAbstract::ParameterPairs pairs;
    bool newValues = true;
};
} // namespace

TEST(ProductSketchFocus, EqualisationAndCompensationControlsBringTheirCurveAndOthersTheGoniometer)
{
    struct Case
    {
        int focused;
        bool curve;
    };
    // The order matters, as one sketch runs through all the cases: it moves from curve to
    // goniometer and back, and also from one curve control straight to another (trebleGain to
    // bassFreq, trebleFreq to outputGain).
    const std::vector<Case> cases{{bassGain, true},     {amount, false},     {trebleGain, true}, {bassFreq, true},
                                  {-1, false},          {trebleFreq, true},  {outputGain, true}, {angle, false},
                                  {compensation, true}, {masterOnOff, false}};
    FocusedSketch focus;
    ASSERT_TRUE(focus.showsGoniometer());
    for (const Case& c : cases)
    {
        focus.frame(c.focused);
        EXPECT_EQ(focus.showsCurve(), c.curve) << "focus on " << c.focused;
        EXPECT_EQ(focus.showsGoniometer(), !c.curve) << "focus on " << c.focused;
    }
}

TEST(ProductSketchFocus, TheEqualisationViewSpansTheLargerGainPlusOneDecibelAndAtLeastFourAndAHalf)
{
    struct Case
    {
        float bass;
        float treble;
        float range;
    };
    // The sign of a gain does not matter: -15 and 3 give 15 + 1 = 16, and 2 and -6 give 6 + 1 = 7.
    // Two zero gains would give only 1, so the minimum of 4.5 applies.
    for (const Case c : {Case{0.0f, 0.0f, 4.5f}, Case{-15.0f, 3.0f, 16.0f}, Case{2.0f, -6.0f, 7.0f}})
    {
        // A new sketch for each case keeps one case's range from carrying over to the next.
        FocusedSketch focus;
        focus.set(bassGain, c.bass);
        focus.set(trebleGain, c.treble);
        focus.frame(trebleGain);
        EXPECT_EQ(focus.sketch.frequencyResponse->dbRange.lo, -c.range) << c.bass << " " << c.treble;
        EXPECT_EQ(focus.sketch.frequencyResponse->dbRange.hi, c.range) << c.bass << " " << c.treble;
    }
}

TEST(ProductSketchFocus, AFlatEqualisationIsAHorizontalLineAtHalfHeight)
{
    FocusedSketch focus;
    focus.frame(bassGain);
    const KRNFreqResp& view = *focus.sketch.frequencyResponse;
    ASSERT_TRUE(view.curveValid);
    // The view's range is symmetrical about 0 dB, here -4.5 to 4.5, so 0 dB falls at half the
    // height.
    const float half = view.layout->bounds.height / 2.0f;
    for (unsigned i = 0; i < view.drawnCount; ++i)
        ASSERT_NEAR(view.yValues[i], half, 1e-4f) << i;
}

TEST(ProductSketchFocus, MovingFocusToTheCompensationRecomputesItsCurveWithoutAChange)
{
    FocusedSketch focus;
    focus.set(outputGain, -30.0f);
    focus.set(compensation, 100.0f);
    focus.frame(bassFreq);
    // The values settled while the focus was elsewhere; the move alone brings their curve.
    focus.frame(bassFreq);
    // The range is still that of the flat equalisation, although the output gain is already at -30
    // dB.
    ASSERT_EQ(focus.sketch.frequencyResponse->dbRange.hi, 4.5f);
    focus.frame(outputGain);
    // An independent calculation on the view's own frequencies and the engine's sample rate, so
    // its range can be compared exactly with the one shown.
    SidebarCurves reference(focus.sketch.frequencyResponse->frequencies.data(),
                            focus.sketch.frequencyResponse->pointCount, defaultSketchAudioParams().innerSampleRate);
    // Dim and its level were never set by this test, so they are read back from the sketch instead
    // of being repeated as numbers.
    const KRNRange<float> expected = reference.computeCompensation(-30.0f, focus.sketch.plainSmoothed[dim],
                                                                   focus.sketch.plainSmoothed[dimLevel], 100.0f);
    EXPECT_EQ(focus.sketch.frequencyResponse->dbRange.lo, expected.lo);
    EXPECT_EQ(focus.sketch.frequencyResponse->dbRange.hi, expected.hi);
    // At -30 dB the compensation lifts the bass by more than the equalisation view's 4.5 dB.
    EXPECT_GT(expected.hi, 4.5f);
    EXPECT_TRUE(focus.showsCurve());
}

TEST(ProductSketchFocus, TheCrossfeedDiagramIsHighlightedWhileAmountHasFocusAndFollowsTheAmount)
{
    FocusedSketch focus;
    EXPECT_FALSE(focus.sketch.crossfeedDiagram->highlighted);
    focus.frame(amount);
    EXPECT_TRUE(focus.sketch.crossfeedDiagram->highlighted);
    focus.set(amount, 80.0f);
    focus.frame(amount);
    // The diagram takes the amount as a fraction: 80 becomes 0.8.
    EXPECT_FLOAT_EQ(focus.sketch.crossfeedDiagram->amount, 0.8f);
    focus.frame(bassGain);
    EXPECT_FALSE(focus.sketch.crossfeedDiagram->highlighted);
}

}  // namespace product_sketch_focus_tests
