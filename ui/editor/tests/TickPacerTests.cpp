#include "ui/editor/ZebTickPacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace tick_pacer_tests {

namespace
{
constexpr std::int64_t second = 1'000'000'000;

// The times of the frames that tick, for frames at the given times.
std::vector<std::int64_t> tickTimes(ZebTickPacer& pacer, const std::vector<std::int64_t>& frames)
{
    std::vector<std::int64_t> ticks;
    for (const std::int64_t frame : frames)
        if (pacer.frame(frame))
            ticks.push_back(frame);
    return ticks;
}

std::vector<std::int64_t> framesAt(double hertz, double seconds, std::int64_t start = 0,
                                   const std::function<std::int64_t(int)>& jitter = {})
{
    std::vector<std::int64_t> frames;
    const int count = static_cast<int>(hertz * seconds);
    for (int i = 0; i < count; ++i)
        frames.push_back(start + static_cast<std::int64_t>(i * 1e9 / hertz) + (jitter ? jitter(i) : 0));
    return frames;
}

TEST(TickPacer, TicksOnEveryFrameUpTo62AndAHalfHertzAndOncePer16MillisecondsAboveIt)
{
    struct Case
    {
        double displayHertz;
        double ticksPerSecond;
    };
    // A display without a rate of its own runs at 100 Hz in juce; 62.5 ticks a second is one per
    // 16 ms.
    const Case cases[] = {{24.0, 24.0}, {50.0, 50.0},   {59.94, 59.94}, {60.0, 60.0},  {75.0, 62.5},
                          {100.0, 62.5}, {120.0, 62.5}, {144.0, 62.5},  {240.0, 62.5}, {360.0, 62.5}};
    for (const Case& c : cases)
    {
        ZebTickPacer pacer;
        const std::vector<std::int64_t> frames = framesAt(c.displayHertz, 10.0);
        const std::vector<std::int64_t> ticks = tickTimes(pacer, frames);
        EXPECT_NEAR(static_cast<double>(ticks.size()) / 10.0, c.ticksPerSecond, 0.2) << c.displayHertz << " Hz";
        // On a slow display every frame ticks; on a fast one no two ticks lie further apart than a
        // step and a frame.
        const auto framePeriod = static_cast<std::int64_t>(1e9 / c.displayHertz) + 1;
        const std::int64_t longest =
            c.displayHertz <= 62.5 ? framePeriod : ZebTickPacer::periodNanoseconds + framePeriod;
        for (std::size_t i = 1; i < ticks.size(); ++i)
            ASSERT_LE(ticks[i] - ticks[i - 1], longest) << c.displayHertz << " Hz, tick " << i;
    }
}

TEST(TickPacer, A60HertzDisplayWhoseFramesWanderTicksOnEveryFrame)
{
    ZebTickPacer pacer;
    // Frames up to 3 ms early or late, as a loaded message thread delivers them.
    const std::vector<std::int64_t> frames =
        framesAt(60.0, 10.0, 0, [](int i) { return static_cast<std::int64_t>((i * 7919 % 7) - 3) * 1'000'000; });
    const std::vector<std::int64_t> ticks = tickTimes(pacer, frames);
    // The first second settles what a wandering frame owes; after it every frame ticks.
    const std::int64_t settledFrom = frames[60];
    std::size_t settledTicks = 0;
    for (const std::int64_t tick : ticks)
        settledTicks += tick >= settledFrom ? 1 : 0;
    EXPECT_EQ(settledTicks, frames.size() - 60);
}

TEST(TickPacer, AfterAPauseTheFramesDoNotCatchUpWithABurstOfTicks)
{
    ZebTickPacer pacer;
    tickTimes(pacer, framesAt(100.0, 1.0));
    // Half a second without frames (a busy machine), then 100 Hz again for 160 ms.
    const std::vector<std::int64_t> ticks = tickTimes(pacer, framesAt(100.0, 0.16, 3 * second / 2));
    EXPECT_EQ(ticks.front(), 3 * second / 2) << "the first frame after the pause ticks";
    EXPECT_LE(ticks.size(), 12U) << "16 frames after a pause tick at most one more step than 160 ms hold";
}

TEST(TickPacer, TheFirstFrameAndTheFirstAfterARestartTick)
{
    ZebTickPacer pacer;
    EXPECT_TRUE(pacer.frame(5 * second));
    EXPECT_FALSE(pacer.frame(5 * second + 1'000'000));
    pacer.restart();
    EXPECT_TRUE(pacer.frame(5 * second + 2'000'000));
    // A clock read out of order counts as no time passing.
    EXPECT_FALSE(pacer.frame(4 * second));
}
} // namespace

}  // namespace tick_pacer_tests
