/*
 * Feeds a CPU meter hand-made begin and end times, so that the expected load is exact and no test
 * has to wait. A block's load is the time it took divided by the time its samples last. The meter
 * counts only once armed, and a mean of -1 stands for no measurement yet.
 */
#include "plugin/ZebCPUUsage.h"

#include <gtest/gtest.h>

namespace cpu_usage_tests {

namespace
{
using namespace std::chrono_literals;

const ZebCPUUsage::Clock::time_point t0{};

// One measured block of 480 samples at 48 kHz (10 ms of audio) that took `took`.
void measure(ZebCPUUsage& meter, std::chrono::nanoseconds took)
{
    meter.begin(t0);
    meter.end(t0 + took, 480, 48000.0);
}
} // namespace

TEST(CPUUsage, MeasuresNothingUntilArmed)
{
    ZebCPUUsage meter;
    measure(meter, 5ms);
    EXPECT_EQ(meter.mean.load(), -1.0f);
}

TEST(CPUUsage, IsTheRunningMeanOfEachBlocksShareOfRealTime)
{
    ZebCPUUsage meter;
    meter.armed = true;
    measure(meter, 1ms); // 10 % of 10 ms
    EXPECT_NEAR(meter.mean.load(), 10.0f, 1e-4f);
    measure(meter, 3ms); // 30 %
    EXPECT_NEAR(meter.mean.load(), 20.0f, 1e-4f);
    measure(meter, 5ms); // 50 %
    EXPECT_NEAR(meter.mean.load(), 30.0f, 1e-4f);
}

TEST(CPUUsage, AMeanResetByTheWindowStartsANewAverage)
{
    ZebCPUUsage meter;
    meter.armed = true;
    measure(meter, 9ms);
    // Without this the result would be 55, the mean of 90 and 20; with it the 2 ms block counts
    // alone.
    meter.mean = -1.0f;
    measure(meter, 2ms);
    EXPECT_NEAR(meter.mean.load(), 20.0f, 1e-4f);
}

TEST(CPUUsage, AnEndWithoutABeginChangesNothing)
{
    ZebCPUUsage meter;
    meter.armed = true;
    meter.end(t0 + 1ms, 480, 48000.0);
    EXPECT_EQ(meter.mean.load(), -1.0f);
}

}  // namespace cpu_usage_tests
