// The animation record: per-frame steps and smoothing factors by duration, how runs start, end,
// repeat and report their end.

#include "ui/controls/SketchTransition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sketch_transition_tests {

namespace
{
struct FinishCounter : ZebSignals::Trackable
{
    void count() { ++finishes; }
    int finishes = 0;
};

// A record whose owner has had its first frame, so that starts animate.
void settle(SketchTransition& transition)
{
    transition.frameUpdate();
}

int advancesToEnd(SketchTransition& transition)
{
    int advances = 0;
    while (transition.progress.load() < 1.0f && advances < 1000)
    {
        transition.advance();
        ++advances;
    }
    return advances;
}
} // namespace

TEST(SketchTransition, StepSmoothingAndFrameCountFollowTheDuration)
{
    struct Case
    {
        float duration;
        float smoothing;
        int advances;
    };
    const std::vector<Case> cases = {
        {150, 0.5737534f, 9}, {100, 0.4345982f, 7}, {75, 0.3291930f, 5},   {50, 0.1888756f, 4},
        {90, 0.3961644f, 6},  {125, 0.5134171f, 8}, {500, 0.8464817f, 31}, {1000, 0.9200444f, 61},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.duration);
        // In single precision, in this order, as the painters compute it.
        const float step = 1.0f / (60.0f * c.duration * 0.001f);
        const float smoothing = std::pow(std::exp(-5.0f), step);
        EXPECT_NEAR(smoothing, c.smoothing, 2e-7f);
        int expectedAdvances = 0;
        for (float p = 0.0f; p < 1.0f; p += step)
            ++expectedAdvances;
        EXPECT_EQ(expectedAdvances, c.advances);

        SketchTransition transition;
        transition.setDuration(c.duration);
        EXPECT_FLOAT_EQ(transition.step.load(), step);
        EXPECT_NEAR(transition.smoothing.load(), smoothing, 2e-7f);
        settle(transition);
        transition.start();
        EXPECT_EQ(transition.progress.load(), 0.0f);
        EXPECT_EQ(advancesToEnd(transition), c.advances);
        EXPECT_TRUE(transition.finished.load());
    }
    EXPECT_NEAR(SketchTransition().step.load(), 1.0f / 9.0f, 1e-7f);
    // 1/6 in float falls short of 1 after six additions: the seventh reaches it.
    EXPECT_FLOAT_EQ(1.0f / (60.0f * 100.0f * 0.001f), 0.16666666f);
}

TEST(SketchTransition, ADurationSetAgainKeepsItsRatesAndFollowingCoversAllButEToTheMinusFive)
{
    SketchTransition transition;
    transition.step.store(0.5f);
    transition.setDuration(150.0f);
    EXPECT_EQ(transition.step.load(), 0.5f);
    transition.setDuration(100.0f);
    EXPECT_NEAR(transition.step.load(), 1.0f / 6.0f, 1e-7f);

    transition.setDuration(500.0f);
    settle(transition);
    transition.start();
    float value = 1.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        value = transition.follow(value, 0.0f);
        transition.advance();
    }
    EXPECT_NEAR(value, std::exp(-5.0f), 1e-4f);
    // Thirty steps of 1/30 in float stay below 1: the 31st advance ends the run, and the value
    // snaps to its target.
    EXPECT_GT(transition.follow(value, 0.0f), 0.0f);
    transition.advance();
    EXPECT_EQ(transition.follow(value, 0.0f), 0.0f);
}

TEST(SketchTransition, StartsBeforeTheFirstFrameOrWithoutAnimationJumpToTheEnd)
{
    FinishCounter counter;
    SketchTransition early;
    early.finishedSignal.connect(&FinishCounter::count, &counter);
    early.start();
    EXPECT_TRUE(early.running.load());
    EXPECT_EQ(early.progress.load(), 1.0f);
    early.advance();
    EXPECT_TRUE(early.finished.load());
    // Started and ended before the owner's frame: it runs once more.
    EXPECT_TRUE(early.running.load());
    EXPECT_EQ(counter.finishes, 0);
    early.frameUpdate();
    EXPECT_EQ(counter.finishes, 1);
    EXPECT_FALSE(early.finished.load());
    early.advance();
    EXPECT_FALSE(early.running.load());
    early.frameUpdate();
    EXPECT_EQ(counter.finishes, 2);
    early.frameUpdate();
    EXPECT_EQ(counter.finishes, 2);

    SketchTransition jumping;
    jumping.animateFromStart = false;
    settle(jumping);
    jumping.start();
    EXPECT_EQ(jumping.progress.load(), 1.0f);
}

TEST(SketchTransition, RepeatsRunUntilTheLimitOrUntilSkippedToTheEnd)
{
    SketchTransition limited;
    limited.setDuration(50.0f); // 4 advances a cycle
    limited.repeatLimit = 2;
    settle(limited);
    limited.start();
    settle(limited);
    int advances = 0;
    while (limited.running.load() && advances < 100)
    {
        limited.advance();
        ++advances;
    }
    EXPECT_EQ(advances, 12);
    EXPECT_EQ(limited.repeatCount, 0);

    // A limit the counter never reaches: the pulse runs until it is told to end.
    SketchTransition pulse;
    pulse.setDuration(1000.0f);
    pulse.repeatLimit = 1;
    pulse.repeatStep = 0;
    settle(pulse);
    pulse.start();
    settle(pulse);
    for (int frame = 0; frame < 1000; ++frame)
        pulse.advance();
    EXPECT_TRUE(pulse.running.load());
    EXPECT_FALSE(pulse.finished.load());
    pulse.skipToEnd.store(true);
    pulse.advance();
    EXPECT_EQ(pulse.progress.load(), 1.0f);
    EXPECT_FALSE(pulse.running.load());
    EXPECT_TRUE(pulse.finished.load());
    EXPECT_FALSE(pulse.skipToEnd.load());
}

}  // namespace sketch_transition_tests
