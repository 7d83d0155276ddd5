// The wrapper's high-quality switch: fade, swap, signals, release, and what happens to requests
// that arrive during a switch and to a build that fails.
#include "engine/tests/HeldJob.h"
#include "engine/tests/PublicDSPHarness.h"
#include "product/ParameterIndex.h"
#include "signals/ZebSignals.h"
#include "testing/AllocationProbe.h"
#include "testing/Deadlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quality_switch_tests {

using namespace engine_test;

namespace
{
constexpr unsigned int kHq = ParameterIndex::hqMode;
constexpr std::size_t kFadeSamples = std::size_t(0.05 * kWrapperFs);

unsigned int unitLatency(bool highQuality)
{
    return unsigned(makeUnit(kWrapperFs, int(kWrapperBlock), highQuality)->getLatencySamples());
}

// The wrapper's signals as they fire: which, on which thread, at which block.
struct SignalLog : ZebSignals::Trackable
{
    struct Event
    {
        std::string name;
        std::thread::id thread;
        std::size_t offset;
    };

    explicit SignalLog(KRNPublicDSP& wrapper)
    {
        wrapper.latencyChanged.connect(&SignalLog::onLatency, this);
        wrapper.processingChanged.connect(&SignalLog::onProcessing, this);
    }
    void onLatency() { events.push_back({"latency", std::this_thread::get_id(), offset}); }
    void onProcessing() { events.push_back({"processing", std::this_thread::get_id(), offset}); }

    std::vector<Event> events;
    // The offset of the block being processed, kept by the test.
    std::size_t offset = 0;
};

// 200 Hz on the left, 300 Hz on the right: whole cycles of both in every kLevelWindow.
constexpr std::size_t kLevelWindow = 2400;

Stereo sines(std::size_t n)
{
    return {sine(n, 200.0, kWrapperFs, 0.5), sine(n, 300.0, kWrapperFs, 0.5)};
}

// The level of the left output over kLevelWindow samples from start.
double level(const Stereo& output, std::size_t start)
{
    return rms(output.left, start, kLevelWindow);
}

bool switchEnded(const KRNPublicDSP& wrapper)
{
    return !wrapper.isSwitching();
}

// A wrapper in normal quality without a spare, as after any switch: built in high quality and
// switched before its first block; reset waits for the release of the high-quality unit.
std::unique_ptr<KRNPublicDSP> wrapperWithoutSpare()
{
    auto wrapper = makeWrapper(true);
    wrapper->setParameter(kHq, 0.0f, false);
    wrapper->reset();
    return wrapper;
}

// The longest run of samples at exactly 0 on both channels.
std::size_t longestSilence(const Stereo& output)
{
    std::size_t longest = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i < output.size(); ++i)
    {
        run = output.left[i] == 0.0f && output.right[i] == 0.0f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}
} // namespace

TEST(QualitySwitch, DuringPlaybackFadesOutSwapsOnTheAudioThreadAndFadesBackIn)
{
    auto wrapper = makeWrapper(false);
    SignalLog log(*wrapper);
    const ReleaseWatch oldUnit(wrapper->activeUnit());
    const std::size_t requestAt = 20 * kWrapperBlock;
    const Stereo input = sines(80 * kWrapperBlock);
    const Stereo output = render(*wrapper, input, kWrapperBlock, [&](KRNPublicDSP& w, std::size_t offset) {
        log.offset = offset;
        if (offset == requestAt)
            w.setParameter(kHq, 1.0f, false);
    });

    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].name, "latency");
    EXPECT_EQ(log.events[1].name, "processing");
    for (const auto& event : log.events)
        EXPECT_EQ(event.thread, std::this_thread::get_id());
    // The swap waits for the 50 ms fade-out to reach silence, then the fade back in starts.
    const std::size_t swapAt = log.events[0].offset;
    EXPECT_EQ(log.events[1].offset, swapAt);
    EXPECT_GE(swapAt, requestAt + kFadeSamples);
    EXPECT_LE(swapAt, requestAt + kFadeSamples + 2 * kWrapperBlock);
    EXPECT_EQ(output.left[swapAt - 1], 0.0f);
    EXPECT_EQ(output.right[swapAt - 1], 0.0f);

    const double before = level(output, requestAt - kLevelWindow);
    const double during = rms(output.left, swapAt - kFadeSamples / 5, kFadeSamples / 5);
    const double after = level(output, swapAt + kFadeSamples + kWrapperBlock);
    EXPECT_LT(during, 0.1 * before);
    EXPECT_NEAR(decibels(after / before), 0.0, 0.1);
    // No click anywhere: no step larger than those of the steady signal.
    EXPECT_LT(largestStep(output.left), 1.05 * largestStep(output.left, 1, requestAt));

    EXPECT_TRUE(wrapper->isHighQuality());
    EXPECT_EQ(wrapper->latencySamples(), unitLatency(true));
    ASSERT_TRUE(processUntil(*wrapper, [&] { return switchEnded(*wrapper); }));
    EXPECT_NE(oldUnit.releasedOn(), std::thread::id());
    EXPECT_NE(oldUnit.releasedOn(), std::this_thread::get_id());
}

// Before the first block the switch is complete when setParameter returns, with no fade: the
// output is that of a wrapper built in high quality, to the bit.
TEST(QualitySwitch, BeforeTheFirstBlockIsImmediate)
{
    auto switched = makeWrapper(false);
    SignalLog log(*switched);
    switched->setParameter(kHq, 1.0f, false);
    EXPECT_TRUE(switched->isHighQuality());
    EXPECT_EQ(switched->latencySamples(), unitLatency(true));
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].thread, std::this_thread::get_id());

    auto built = makeWrapper(true);
    built->setParameter(kHq, 1.0f, false);
    const Stereo input = stereoNoise(30 * kWrapperBlock, 12);
    const Stereo expected = render(*built, input);
    const Stereo output = render(*switched, input);
    EXPECT_EQ(output.left, expected.left);
    EXPECT_EQ(output.right, expected.right);
}

// Once the audio thread has announced a block, even the first after a reset, the switch it asks
// for builds on the work thread: the audio thread neither allocates nor waits for it.
TEST(QualitySwitch, AnAnnouncedBlockLeavesTheBuildToTheWorkThread)
{
    auto wrapper = wrapperWithoutSpare();
    render(*wrapper, stereoNoise(4 * kWrapperBlock, 2));
    wrapper->reset();
    {
        const AllocationProbe::RealTimeScope realTime;
        wrapper->announceBlock();
        wrapper->setParameter(kHq, 1.0f, false);
    }
    EXPECT_FALSE(wrapper->isHighQuality());
    EXPECT_TRUE(wrapper->isSwitching());
    ASSERT_TRUE(processUntil(*wrapper, [&] { return switchEnded(*wrapper); }));
    EXPECT_TRUE(wrapper->isHighQuality());
}

// Hosts hand "HQ Mode" over again unchanged when they load a session and when automation starts
// playing. The spare of a wrapper built in normal quality stays, so the next real switch needs
// no build: with the work thread held, it still swaps as soon as the fade-out ends.
TEST(QualitySwitch, UnchangedValuesKeepTheSpare)
{
    auto wrapper = makeWrapper(false);
    SignalLog log(*wrapper);
    wrapper->setParameter(kHq, 0.0f, false);
    render(*wrapper, stereoNoise(4 * kWrapperBlock, 2));
    wrapper->setParameter(kHq, 0.0f, false);
    wrapper->setParameter(kHq, 0.0f, false);
    render(*wrapper, stereoNoise(4 * kWrapperBlock, 3));
    EXPECT_TRUE(wrapper->hasReadyUnit());
    EXPECT_FALSE(wrapper->isSwitching());
    EXPECT_TRUE(log.events.empty());

    HeldJob held;
    KRNPublicDSPTestAccess::workThread(*wrapper).post(held.job());
    held.started.wait();
    const std::size_t requestAt = 4 * kWrapperBlock;
    render(*wrapper, stereoNoise(40 * kWrapperBlock, 4), kWrapperBlock, [&](KRNPublicDSP& w, std::size_t offset) {
        log.offset = offset;
        if (offset == requestAt)
            w.setParameter(kHq, 1.0f, false);
    });
    EXPECT_TRUE(wrapper->isHighQuality());
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_LE(log.events[0].offset, requestAt + kFadeSamples + 2 * kWrapperBlock);
    held.open();
    ASSERT_TRUE(processUntil(*wrapper, [&] { return switchEnded(*wrapper); }));
    EXPECT_FALSE(held.timedOut);
}

// Without the spare a switch builds its unit on the work thread.
TEST(QualitySwitch, WithoutTheSpareASwitchBuildsOnTheWorkThread)
{
    auto wrapper = wrapperWithoutSpare();
    render(*wrapper, stereoNoise(4 * kWrapperBlock, 2));
    EXPECT_FALSE(wrapper->hasReadyUnit());
    wrapper->setParameter(kHq, 1.0f, false);
    EXPECT_TRUE(wrapper->isSwitching());
    EXPECT_FALSE(wrapper->hasReadyUnit());
    ASSERT_TRUE(processUntil(*wrapper, [&] { return wrapper->isHighQuality() && switchEnded(*wrapper); }));
    EXPECT_EQ(wrapper->latencySamples(), unitLatency(true));
}

// A host rendering offline runs ahead of the work thread, however long the build takes: the
// block after the request waits for it, so the switch sounds exactly as a real-time switch to
// the ready spare does, fade out, the same silence and fade in, on every run. The build is held
// until the render has gone far past the fade or, when the render waits for it as it should,
// for a moment.
TEST(QualitySwitch, AnOfflineRenderSoundsAsInRealTime)
{
    const Stereo input = sines(60 * kWrapperBlock);
    const std::size_t requestAt = 20 * kWrapperBlock;
    const std::size_t farPastTheFade = requestAt + 3 * kFadeSamples;
    std::promise<void> passedTheFade;
    const WrapperHook request = [&](KRNPublicDSP& w, std::size_t offset) {
        if (offset == requestAt)
            w.setParameter(kHq, 1.0f, false);
        if (offset == farPastTheFade)
            passedTheFade.set_value();
    };
    auto live = makeWrapper(false);
    const Stereo expected = render(*live, input, kWrapperBlock, request);
    const std::size_t expectedSilence = longestSilence(expected);
    ASSERT_GT(expectedSilence, 0u);

    for (int run = 0; run < 3; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        passedTheFade = {};
        auto wrapper = wrapperWithoutSpare();
        wrapper->setNonRealtime(true);
        HeldJob held;
        KRNPublicDSPTestAccess::workThread(*wrapper).post(held.job());
        held.started.wait();
        std::thread opener([&, passed = passedTheFade.get_future()] {
            passed.wait_for(std::chrono::milliseconds(200));
            held.open();
        });
        const Stereo output = render(*wrapper, input, kWrapperBlock, request);
        opener.join();
        EXPECT_FALSE(held.timedOut);
        EXPECT_EQ(longestSilence(output), expectedSilence);
        EXPECT_EQ(output.left, expected.left);
        EXPECT_EQ(output.right, expected.right);
    }
}

// "HQ Mode" turned on and off again while the first switch runs: the second change is not
// lost, so the engine ends in the quality the parameter names, with that latency.
TEST(QualitySwitch, ChangeDuringASwitchIsTakenUpWhenItEnds)
{
    for (const std::size_t changeBackBlocks : {std::size_t{2}, kFadeSamples / kWrapperBlock + 2})
    {
        auto wrapper = makeWrapper(false);
        SignalLog log(*wrapper);
        const std::size_t requestAt = 8 * kWrapperBlock;
        render(*wrapper, stereoNoise(40 * kWrapperBlock, 5), kWrapperBlock, [&](KRNPublicDSP& w, std::size_t offset) {
            if (offset == requestAt)
                w.setParameter(kHq, 1.0f, false);
            if (offset == requestAt + changeBackBlocks * kWrapperBlock)
                w.setParameter(kHq, 0.0f, false);
        });
        ASSERT_TRUE(processUntil(*wrapper, [&] { return !wrapper->isHighQuality() && switchEnded(*wrapper); }))
            << "change back after " << changeBackBlocks << " blocks";
        EXPECT_EQ(log.events.size(), 4u);
        EXPECT_EQ(wrapper->activeUnit().parameters[kHq].value, 0.0f);
        EXPECT_EQ(wrapper->latencySamples(), unitLatency(false));
    }
}

// A unit build that runs out of memory abandons the switch: the active unit fades back in,
// nothing is reported, and the next request switches as usual.
TEST(QualitySwitch, FailedBuildFadesTheActiveUnitBackIn)
{
    if (!AllocationProbe::canInjectFailures())
        GTEST_SKIP() << "allocation failures cannot be injected in this build";
    // Without the spare the switch has to build its unit.
    auto wrapper = wrapperWithoutSpare();
    SignalLog log(*wrapper);
    // Up to 20 s of sound: the build fails whenever the work thread gets to it.
    const Stereo input = sines(std::size_t(20 * kWrapperFs));
    const std::size_t requestAt = 10 * kWrapperBlock;
    bool requested = false;
    std::size_t blocksSinceEnd = 0;
    const auto fadedBackIn = [&] {
        blocksSinceEnd = requested && switchEnded(*wrapper) ? blocksSinceEnd + 1 : 0;
        return blocksSinceEnd * kWrapperBlock > kFadeSamples + 2 * kLevelWindow;
    };
    const Stereo output = renderUntil(*wrapper, input, fadedBackIn, [&](KRNPublicDSP& w, std::size_t offset) {
        if (offset == requestAt)
        {
            AllocationProbe::failAt(1);
            w.setParameter(kHq, 1.0f, false);
            requested = true;
        }
        // A starved work thread could otherwise reach the build only after the whole input; the
        // blocks wait for it as a host's late callback would.
        if (offset == requestAt + kWrapperBlock)
        {
            ASSERT_TRUE(pollUntil([] { return AllocationProbe::failureTaken(); })) << "the build never ran";
        }
    });
    AllocationProbe::failAt(0);

    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(wrapper->isHighQuality());
    EXPECT_FALSE(wrapper->isSwitching());
    EXPECT_EQ(wrapper->latencySamples(), unitLatency(false));
    const double before = level(output, requestAt - kLevelWindow);
    ASSERT_LT(output.size(), input.size());
    const double end = level(output, output.size() - kLevelWindow);
    EXPECT_NEAR(decibels(end / before), 0.0, 0.1);
    EXPECT_LT(largestStep(output.left), 1.05 * largestStep(output.left, 1, requestAt));

    // "HQ Mode" still reads on: handing it over again retries the switch.
    wrapper->setParameter(kHq, 1.0f, false);
    ASSERT_TRUE(processUntil(*wrapper, [&] { return wrapper->isHighQuality() && switchEnded(*wrapper); }));
    EXPECT_EQ(log.events.size(), 2u);
}

// The same before the first block, where the build runs on the calling thread.
TEST(QualitySwitch, FailedBuildBeforeTheFirstBlockKeepsTheActiveUnit)
{
    if (!AllocationProbe::canInjectFailures())
        GTEST_SKIP() << "allocation failures cannot be injected in this build";
    auto wrapper = makeWrapper(true);
    AllocationProbe::failAt(1);
    wrapper->setParameter(kHq, 0.0f, false);
    AllocationProbe::failAt(0);
    EXPECT_TRUE(wrapper->isHighQuality());
    EXPECT_FALSE(wrapper->isSwitching());

    auto reference = makeWrapper(true);
    const Stereo input = stereoNoise(10 * kWrapperBlock, 7);
    EXPECT_EQ(render(*wrapper, input).left, render(*reference, input).left);
}

// A reset while the output fades toward a ready unit swaps at once; the next block is heard at
// full level.
TEST(QualitySwitch, ResetDuringTheFadeOutSwapsAtOnce)
{
    auto wrapper = makeWrapper(false);
    SignalLog log(*wrapper);
    const Stereo input = sines(24 * kWrapperBlock);
    const Stereo steady = render(*wrapper, input);
    wrapper->setParameter(kHq, 1.0f, false);
    render(*wrapper, sines(2 * kWrapperBlock));
    EXPECT_TRUE(log.events.empty());

    wrapper->reset();
    EXPECT_TRUE(wrapper->isHighQuality());
    EXPECT_EQ(log.events.size(), 2u);
    // The first sound leaves the freshly reset unit after its latency.
    const Stereo output = render(*wrapper, input);
    const unsigned int latency = wrapper->latencySamples();
    EXPECT_NEAR(decibels(level(output, latency) / level(steady, steady.size() - kLevelWindow)), 0.0, 0.1);
}

// With the processing off the dry signal fades out and back in around the swap, and is delayed
// by the new unit's latency from then on.
TEST(QualitySwitch, WithTheProcessingOffTheDryPathFollowsTheNewLatency)
{
    auto wrapper = makeWrapper(false);
    SignalLog log(*wrapper);
    const Stereo input = stereoNoise(60 * kWrapperBlock, 14);
    const std::size_t requestAt = 10 * kWrapperBlock;
    const Stereo output = render(*wrapper, input, kWrapperBlock, [&](KRNPublicDSP& w, std::size_t offset) {
        log.offset = offset;
        if (offset == 0)
            w.setParameter(ParameterIndex::masterOnOff, 0.0f, false);
        if (offset == requestAt)
            w.setParameter(kHq, 1.0f, false);
    });
    ASSERT_EQ(log.events.size(), 2u);
    const std::size_t swapAt = log.events[0].offset;
    const unsigned int latency = wrapper->latencySamples();
    EXPECT_EQ(latency, unitLatency(true));
    EXPECT_EQ(output.left[swapAt - 1], 0.0f);
    for (std::size_t i = swapAt + kFadeSamples + kWrapperBlock; i < input.size(); ++i)
        ASSERT_EQ(output.left[i], input.left[i - latency]) << "sample " << i;
}

}  // namespace quality_switch_tests
