// Tap tempo: intervals between taps smoothed over the series and turned into the parameter's
// unit, the series' timeout, its restarts on a change of source and on focus loss, and taps by
// clicks.

#include "ui/controls/tests/ControlTestSupport.h"

#include "product/ParameterSpec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tap_tempo_tests {

namespace
{
using Event = GestureRecorder::Event;
using Tap = juce::ZebControl::TapState;
constexpr unsigned softStart = 14;
constexpr int left = juce::ModifierKeys::leftButtonModifier;

class TapControl : public juce::ZebControl
{
public:
    TapControl(ControlHost& host, bool clicksTap = true)
        : juce::ZebControl(host.parameter(softStart), softStart, {Kind::number, false, true}, {true, clicksTap},
                           host.environment())
    {
        refreshEnabledState();
    }
    using Kind = juce::ZebControl::EntryKind;
};

float softStartMs(ControlHost& host)
{
    return host.parameter(softStart).getPlainValue();
}
} // namespace

TEST(TapTempo, TheOldEstimateWeighsThreeTenthsAfterOneIntervalAndMoreOverLongerSeries)
{
    struct Case
    {
        double elapsed, smoothed, weight;
    };
    for (const Case c : std::vector<Case>{{0.5, 0.5, 0.3},
                                          {1.0, 0.5, std::sqrt(0.3)},
                                          {2.0, 0.5, std::pow(0.3, 0.25)},
                                          {9.0, 0.5, std::pow(0.3, 0.125)}}) // at most 4 s count
    {
        SCOPED_TRACE(c.elapsed);
        EXPECT_NEAR(Tap::smoothingWeight(c.elapsed, c.smoothed), c.weight, 1e-12);
    }
}

TEST(TapTempo, TapsHalfASecondApartSet500MsAndLaterTapsAreSmoothed)
{
    ControlHost host;
    TapControl control(host);
    takeStartedAnimations(control);
    control.tapTempo(Tap::key, 10000.0);
    EXPECT_EQ(softStartMs(host), 250.0f); // the first tap only arms
    EXPECT_TRUE(host.recorder.events.empty());

    control.tapTempo(Tap::key, 10500.0);
    EXPECT_EQ(softStartMs(host), 500.0f);
    EXPECT_EQ(takeStartedAnimations(control), 1u << juce::ZebControl::tapFlash);
    EXPECT_EQ(host.recorder.count(Event::begin, softStart), 1);
    EXPECT_EQ(host.recorder.openGestures(softStart), 0);

    // A third tap 0.6 s later: the estimate moves from 0.5 s towards 0.6 s, keeping 0.3^(0.5/1.1)
    // of the old one (1.1 s of the series hold about 2.2 intervals).
    control.tapTempo(Tap::key, 11100.0);
    const double keep = std::pow(0.3, 0.5 / 1.1);
    const double expected = 0.6 + (0.5 - 0.6) * keep;
    EXPECT_EQ(softStartMs(host), std::round(expected * 1000.0));
}

TEST(TapTempo, ASeriesEndsAfterTheMaximumIntervalOnAChangeOfSourceAndOnFocusLoss)
{
    ControlHost host;
    TapControl control(host);
    // Milliseconds up to 1000 with the factor 1000: 1.2 × 1 s.
    ASSERT_DOUBLE_EQ(control.getTapState()->maximumInterval, 1.2);

    control.tapTempo(Tap::key, 0.0);
    control.tapTempo(Tap::key, 1250.0); // too long: a new series
    EXPECT_EQ(softStartMs(host), 250.0f);
    control.tapTempo(Tap::key, 2400.0);
    EXPECT_EQ(softStartMs(host), 1000.0f); // 1.15 s, held to the range

    control.tapTempo(Tap::click, 2900.0); // another source: a new series
    EXPECT_EQ(softStartMs(host), 1000.0f);
    control.tapTempo(Tap::click, 3200.0);
    EXPECT_EQ(softStartMs(host), 300.0f);

    control.focusLost(juce::Component::focusChangedDirectly);
    control.tapTempo(Tap::click, 3500.0);
    EXPECT_EQ(softStartMs(host), 300.0f);
    control.tapTempo(Tap::click, 3900.0);
    EXPECT_EQ(softStartMs(host), 400.0f);
}

TEST(TapTempo, TheTKeyAndStillClicksTap)
{
    ControlHost host;
    TapControl control(host);
    host.focused = &control;
    EXPECT_TRUE(control.handleTypedCharacter('t'));
    host.clock += 700;
    EXPECT_TRUE(control.handleTypedCharacter('T'));
    EXPECT_EQ(softStartMs(host), 700.0f);

    // Clicks tap at their press time, unless the mouse moved or Alt is held.
    host.clock += 5000;
    control.mouseDown(host.mouse(control, left));
    control.mouseUp(host.mouse(control, 0));
    host.clock += 400;
    control.mouseDown(host.mouse(control, left));
    host.clock += 300; // a slow release does not count
    control.mouseUp(host.mouse(control, 0));
    EXPECT_EQ(softStartMs(host), 400.0f);
    host.clock += 600;
    control.mouseDown(host.mouse(control, left));
    control.mouseUp(host.mouse(control, juce::ModifierKeys::altModifier));
    EXPECT_EQ(softStartMs(host), 400.0f);
}

TEST(TapTempo, WithoutTapTempoTIsAnOrdinaryCharacter)
{
    ControlHost host;
    juce::ZebControl control(host.parameter(softStart), softStart, {juce::ZebControl::EntryKind::number}, {},
                             host.environment());
    EXPECT_EQ(control.getTapState(), nullptr);
    // The grammar of tempo fractions takes "t" as a triplet mark; alone it stands for no value.
    EXPECT_TRUE(control.handleTypedCharacter('t'));
    EXPECT_EQ(control.getEntryText(), juce::String("t"));
    EXPECT_FALSE(control.commitTypedEntry());
    EXPECT_EQ(softStartMs(host), 250.0f);
}

}  // namespace tap_tempo_tests
