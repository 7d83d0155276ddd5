// The wrapper on the audio thread allocates nothing and never waits for its work thread, also
// while quality switches run.
#include "engine/tests/HeldJob.h"
#include "engine/tests/PublicDSPHarness.h"
#include "product/ParameterIndex.h"
#include "product/ParameterRangeSpec.h"
#include "signals/ZebSignals.h"
#include "testing/AllocationProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace wrapper_real_time_tests {

using namespace engine_test;

namespace
{
struct SwapCounter : ZebSignals::Trackable
{
    void onSwap() { ++swaps; }
    unsigned int swaps = 0;
};
} // namespace

// Every parameter moves now and then, "Master On/Off" and "HQ Mode" toggle, playback starts and
// stops, blocks vary in length; the work thread builds and releases units meanwhile. Only this
// thread's allocations, releases and locks count.
TEST(WrapperRealTime, AudioThreadNeitherAllocatesNorLocks)
{
    if (!AllocationProbe::canCount())
        GTEST_SKIP() << "allocations cannot be counted in this build";
    for (bool highQuality : {false, true})
    {
        auto wrapper = makeWrapper(highQuality);
        SwapCounter counter;
        wrapper->latencyChanged.connect(&SwapCounter::onSwap, &counter);
        const Stereo input = stereoNoise(kWrapperBlock, 21);
        KRNArrayM<float> in(2, kWrapperBlock), out(2, kWrapperBlock);
        std::copy_n(input.left.begin(), kWrapperBlock, in[0]);
        std::copy_n(input.right.begin(), kWrapperBlock, in[1]);
        std::mt19937 random(8);
        std::uniform_real_distribution<double> unit01(0.0, 1.0);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);

        // Before the first block a switch builds at once on the calling thread.
        wrapper->process(in, out, kWrapperBlock, false);
        const AllocationProbe::RealTimeScope realTime;
        AllocationProbe::Counter allocations(AllocationProbe::Threads::constructing);
        unsigned int block = 0;
        for (; block < 3000 || (counter.swaps < 4 && std::chrono::steady_clock::now() < limit); ++block)
        {
            if (block % 7 == 0)
            {
                const unsigned int index = unsigned(unit01(random) * parameterCount) % parameterCount;
                const ParameterRangeSpec& range = parameterRangeSpecs[index];
                wrapper->setParameter(index, float(range.minimum + (range.maximum - range.minimum) * unit01(random)),
                                      true);
            }
            if (block % 300 == 0)
                wrapper->setParameter(ParameterIndex::hqMode, float((block / 300) % 2), false);
            if (block % 110 == 0)
                wrapper->setParameter(ParameterIndex::masterOnOff, float((block / 110) % 2), false);
            wrapper->setPlaying(block % 500 > 50);
            wrapper->process(in, out, kWrapperBlock - block % 3, false);
        }
        EXPECT_EQ(allocations.count(), 0u) << (highQuality ? "high quality" : "normal quality");
        EXPECT_GE(counter.swaps, 4u);
    }
}

// A long job holds the work thread when a switch needs it. Built in normal quality, the spare is
// swapped in and only the release waits for the thread; built in high quality, the build does.
// Blocks go on meanwhile (were one to wait, the held job would still be running when they
// end). Once the thread is free, the next blocks complete the switch, or reset does at once.
TEST(WrapperRealTime, ABusyWorkThreadDelaysTheSwitchButNeverABlock)
{
    for (bool highQuality : {false, true})
        for (bool viaReset : {false, true})
        {
            SCOPED_TRACE(std::string(highQuality ? "high quality" : "normal quality") + (viaReset ? ", reset" : ""));
            auto wrapper = makeWrapper(highQuality);
            const ReleaseWatch oldUnit(wrapper->activeUnit());
            render(*wrapper, stereoNoise(4 * kWrapperBlock, 2));
            HeldJob held;
            KRNPublicDSPTestAccess::workThread(*wrapper).post(held.job());
            held.started.wait();

            wrapper->setParameter(ParameterIndex::hqMode, highQuality ? 0.0f : 1.0f, false);
            // Far beyond the 50 ms fade.
            render(*wrapper, stereoNoise(40 * kWrapperBlock, 3));
            EXPECT_FALSE(held.finished);
            EXPECT_TRUE(wrapper->isSwitching());
            // The spare is swapped in; a unit still to be built is not.
            EXPECT_TRUE(wrapper->isHighQuality());
            EXPECT_EQ(oldUnit.releasedOn(), std::thread::id());

            held.open();
            if (viaReset)
            {
                wrapper->reset();
                EXPECT_EQ(wrapper->isHighQuality(), !highQuality);
                // Reset waits for the waiting release; not for one after a swap it makes itself.
                if (!highQuality)
                {
                    EXPECT_FALSE(wrapper->isSwitching());
                }
            }
            ASSERT_TRUE(processUntil(*wrapper, [&] { return !wrapper->isSwitching(); }));
            EXPECT_FALSE(held.timedOut);
            EXPECT_EQ(wrapper->isHighQuality(), !highQuality);
            EXPECT_NE(oldUnit.releasedOn(), std::thread::id());
            EXPECT_NE(oldUnit.releasedOn(), std::this_thread::get_id());
        }
}

}  // namespace wrapper_real_time_tests
