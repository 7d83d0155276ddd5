// The wrapper on the audio thread allocates nothing, also while quality switches run.
#include "engine/tests/PublicDSPHarness.h"
#include "product/ParameterIndex.h"
#include "product/ParameterRangeSpec.h"
#include "signals/ZebSignals.h"
#include "vector/tests/AllocationProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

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
// thread's allocations count.
TEST(WrapperRealTime, AudioThreadAllocatesNothing)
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
        AllocationProbe::Counter allocations(AllocationProbe::Threads::constructing);
        unsigned int block = 0;
        for (; block < 3000 || (counter.swaps < 4 && std::chrono::steady_clock::now() < limit); ++block)
        {
            if (block % 7 == 0)
            {
                const unsigned int index = unsigned(unit01(random) * parameterCount) % parameterCount;
                const ParameterRangeSpec& range = parameterRangeSpecs[index];
                wrapper->setParameter(index, float(range.minimum + (range.maximum - range.minimum) * unit01(random)), true);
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
