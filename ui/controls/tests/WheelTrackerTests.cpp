// Wheel and trackpad events turned into movements: ignored events, the trackpad's gathering and
// thresholds, scaling by granularity, inertia and direction.

#include "ui/controls/ZebWheelTracker.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace wheel_tracker_tests {

namespace
{
// The empty braces clear the remaining fields, so an event is neither reversed nor inertial until
// a test says so.
juce::MouseWheelDetails wheel(float dx, float dy, bool smooth = false)
{
    juce::MouseWheelDetails details{};
    details.deltaX = dx;
    details.deltaY = dy;
    details.isSmooth = smooth;
    return details;
}

// One X11 wheel click, as juce reports it.
constexpr float click = 50.0f / 256.0f;

// Runs take() without inversion and without a pressed button. An empty result means that the event
// caused no movement, either because it was ignored or because it is still being gathered.
std::optional<float> distance(juce::ZebWheelTracker& tracker, std::int64_t time, const juce::MouseWheelDetails& details,
                              StepGranularity granularity = StepGranularity::normal, bool wide = false)
{
    const auto motion = tracker.take(time, details, granularity, false, false, wide);
    return motion ? std::optional(motion->distance) : std::nullopt;
}
} // namespace

TEST(WheelTracker, EventsInTheSameMillisecondOrDuringAPressAreIgnored)
{
    juce::ZebWheelTracker tracker;
    // A click of 50/256 = 0.1953 comes out as 5, which is a scale of 25.6 per unit for wheel
    // events.
    EXPECT_EQ(distance(tracker, 1000, wheel(0, click)), 5.0f);
    EXPECT_EQ(distance(tracker, 1000, wheel(0, click)), std::nullopt);
    EXPECT_FALSE(tracker.take(1001, wheel(0, click), StepGranularity::normal, false, true, false));
    // The event refused during the press carried this same time and yet this one counts, so a
    // refused press event must not be recorded as the last one.
    EXPECT_EQ(distance(tracker, 1001, wheel(0, click)), 5.0f);
}

// A movement of 1/256 of a unit gathers 0.5 on the trackpad scale (512 x 0.25).
TEST(WheelTracker, TrackpadMovementGathersUntilItsThresholdAndRestartsAfterAPauseOf151Ms)
{
    struct Case
    {
        const char* name;
        bool wide;
        float deltaY;
        std::optional<float> expected;
    };
    // Deltas are multiplied by 128 and the thresholds are inclusive: 0.5 normally, 3 for a wide
    // selector. 0.0039 gives 0.4992 and 0.0234 gives 2.9952, both just short.
    const std::vector<Case> cases = {
        {"at the threshold", false, 0.5f / 128.0f, 0.5f},
        {"below the threshold", false, 0.0039f, std::nullopt},
        {"wide selector at its threshold", true, 3.0f / 128.0f, 3.0f},
        {"wide selector below", true, 0.0234f, std::nullopt},
        {"wide selector downwards", true, -3.0f / 128.0f, -3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new tracker for each case, so that neither gathered movement nor the last event time
        // carries over.
        juce::ZebWheelTracker tracker;
        EXPECT_EQ(distance(tracker, 1000, wheel(0, c.deltaY, true), StepGranularity::normal, c.wide), c.expected);
    }

    juce::ZebWheelTracker gathering;
    EXPECT_EQ(distance(gathering, 1000, wheel(0, 0.0039f, true)), std::nullopt);
    // A pause of exactly 150 ms still continues the gathering: 0.4992 + 0.4992 = 0.9984 passes the
    // threshold, and the whole sum is reported.
    EXPECT_FLOAT_EQ(distance(gathering, 1150, wheel(0, 0.0039f, true)).value_or(0), 2 * 0.0039f * 128);

    juce::ZebWheelTracker restarting;
    EXPECT_EQ(distance(restarting, 1000, wheel(0, 0.0039f, true)), std::nullopt);
    // After 151 ms the first 0.4992 is dropped, but this event itself starts the new sum. That is
    // why the next one, 49 ms later, reports two movements and not one or three.
    EXPECT_EQ(distance(restarting, 1151, wheel(0, 0.0039f, true)), std::nullopt);
    EXPECT_FLOAT_EQ(distance(restarting, 1200, wheel(0, 0.0039f, true)).value_or(0), 2 * 0.0039f * 128);
}

TEST(WheelTracker, AWheelEventWithoutMovementDropsTheGatheredTrackpadMovement)
{
    juce::ZebWheelTracker tracker;
    EXPECT_EQ(distance(tracker, 1000, wheel(0, 0.0039f, true)), std::nullopt);
    EXPECT_EQ(distance(tracker, 1010, wheel(0, 0)), std::nullopt);
    // Had the first movement been kept, the sum would be 0.9984 and would pass. The events are 10
    // ms apart, so the pause rule can't be what dropped it.
    EXPECT_EQ(distance(tracker, 1020, wheel(0, 0.0039f, true)), std::nullopt);
}

TEST(WheelTracker, MovementScalesWithGranularityAndInertiaAndFollowsTheDirections)
{
    struct Case
    {
        const char* name;
        juce::MouseWheelDetails details;
        StepGranularity granularity;
        bool invert;
        float expected;
    };
    auto reversed = wheel(0, click);
    reversed.isReversed = true;
    auto inertial = wheel(0, click);
    inertial.isInertial = true;
    // Each factor works on the 5 of one click: a quarter is 1.25, a half 2.5, and two sign changes
    // cancel out. The larger axis is chosen by size without its sign, so -2 clicks beat +1 and
    // give -10. A horizontal wheel has its sign turned, a horizontal trackpad movement does not.
    const std::vector<Case> cases = {
        {"one click", wheel(0, click), StepGranularity::normal, false, 5.0f},
        {"coarse moves as normal", wheel(0, click), StepGranularity::coarse, false, 5.0f},
        {"fine moves a quarter", wheel(0, click), StepGranularity::fine, false, 1.25f},
        {"inertial moves half", inertial, StepGranularity::normal, false, 2.5f},
        {"reversed", reversed, StepGranularity::normal, false, -5.0f},
        {"inverted", wheel(0, click), StepGranularity::normal, true, -5.0f},
        {"reversed and inverted", reversed, StepGranularity::normal, true, 5.0f},
        {"horizontal wheel to the right moves down", wheel(click, 0), StepGranularity::normal, false, -5.0f},
        {"horizontal wheel to the left moves up", wheel(-click, 0), StepGranularity::normal, false, 5.0f},
        {"the larger axis wins", wheel(click, -2 * click), StepGranularity::normal, false, -10.0f},
        {"trackpad to the right moves up", wheel(0.5f / 128.0f, 0, true), StepGranularity::normal, false, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        juce::ZebWheelTracker tracker;
        const auto motion = tracker.take(1000, c.details, c.granularity, c.invert, false, false);
        ASSERT_TRUE(motion);
        EXPECT_FLOAT_EQ(motion->distance, c.expected);
        // The motion passes on whether it came from a trackpad, also for horizontal movement.
        EXPECT_EQ(motion->smooth, c.details.isSmooth);
    }
}

TEST(WheelTracker, AStepIsDueMoreThan150MsAfterTheLast)
{
    juce::ZebWheelTracker tracker;
    tracker.recordStep(1000);
    // The limit itself is not enough: 150 ms after the step is too early, 151 ms is due. The
    // gathering of trackpad movement has its boundary at the same place.
    EXPECT_FALSE(tracker.isStepDue(1150));
    EXPECT_TRUE(tracker.isStepDue(1151));
}

}  // namespace wheel_tracker_tests
