// The processing-unit base: what it derives from the host configuration, the change flags
// of parameters and transport, when the reset hook runs, and the latency.
#include "dsp/KRNAbstractDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace abstract_dsp_tests {

namespace
{
using State = KRNAbstractDSP::ParameterState;

// One input and two output channels, so that a test can tell the input configuration from the
// output one. Block size and rate are parameters because the tests also pass values that must be
// refused.
KRNAbstractDSP::HostConfig stereoHost(int blockSize = 512, double sampleRate = 44100.0)
{
    KRNAbstractDSP::HostConfig host;
    host.maxBlockSize = blockSize;
    host.sampleRate = sampleRate;
    host.numInputChannels = 1;
    host.numOutputChannels = 2;
    host.inputLayoutIndex = 0;
    host.outputLayoutIndex = 1;
    return host;
}

// Snaps to whole numbers, as a unit's quantiser would for a step of 1.
float roundToWhole(unsigned int, float value)
{
    return std::round(value);
}

// The smallest concrete unit: it processes nothing, and it turns the protected reset hook into a
// counter and a callback that a test can replace. It asks the base for two extra values and three
// meter streams, numbers the construction test checks again.
class TestUnit : public KRNAbstractDSP
{
public:
    explicit TestUnit(const HostConfig& host = stereoHost(), unsigned int oversampling = 0,
                      ValueHook snap = roundToWhole)
        : KRNAbstractDSP(host, oversampling, parameterRangeSpecs, parameterCount, 2, 3, std::move(snap), nullptr)
    {
    }

    void process(const KRNArrayM<float>&, KRNArrayM<float>&, const KRNArrayM<float>&, unsigned int, bool) override {}

    int resetHookCalls = 0;
    // Starts as an empty lambda, not an empty std::function, because resetHook calls it
    // unconditionally and an empty function would throw.
    std::function<void()> onResetHook = [] {};

protected:
    void resetHook() override
    {
        ++resetHookCalls;
        onResetHook();
    }
};

// A resettable object that reports its resets.
class ReportingObject : public KRNAudioBase
{
public:
    // Being constructed with one of a unit's configurations is all that connects this object to
    // the unit's reset; no test registers it by hand.
    ReportingObject(const KRNAudioConfig& config, std::function<void()> onReset)
        : KRNAudioBase(config), mOnReset(std::move(onReset))
    {
    }
    void reset() override { mOnReset(); }

private:
    std::function<void()> mOnReset;
};

TEST(KRNAbstractDSP, DerivesBlockSizeAndSampleRateFromTheOversampling)
{
    struct Case
    {
        unsigned int oversampling;
        int blockSize;
        double sampleRate;
        bool oversampled;
    };
    // Factors 0 and 1 both keep the host's block size and rate, yet 1 already counts as
    // oversampled. Factor 2 doubles both: 512 becomes 1024 and 44100 becomes 88200. The host
    // values must stay at 512 and 44100 in every case.
    for (const Case& c : {Case{0, 512, 44100.0, false}, Case{1, 512, 44100.0, true}, Case{2, 1024, 88200.0, true}})
    {
        SCOPED_TRACE(c.oversampling);
        const TestUnit unit(stereoHost(), c.oversampling);
        EXPECT_EQ(unit.blockSize, c.blockSize);
        EXPECT_EQ(unit.sampleRate, c.sampleRate);
        EXPECT_EQ(unit.hostBlockSize, 512);
        EXPECT_EQ(unit.hostSampleRate, 44100.0);
        EXPECT_EQ(unit.oversampled, c.oversampled);
        EXPECT_EQ(unit.audioConfig.blockSize, unsigned(c.blockSize));
        EXPECT_EQ(unit.audioConfig.sampleRate, c.sampleRate);
        EXPECT_EQ(unit.hostRateConfig.blockSize, 512u);
        EXPECT_EQ(unit.hostRateConfig.sampleRate, 44100.0);
    }
}

TEST(KRNAbstractDSP, BuildsItsConfigurationsParametersAndHub)
{
    TestUnit unit;
    EXPECT_EQ(unit.audioConfig.numChannels, 2u);
    EXPECT_EQ(unit.inputConfig.numChannels, 1u);
    EXPECT_EQ(unit.monoConfig.numChannels, 1u);
    EXPECT_EQ(unit.stereoConfig.numChannels, 2u);
    EXPECT_EQ(unit.hostRateConfig.numChannels, 2u);
    // All five configurations share the unit's one resetter, so an object is reset whichever of
    // them it was built from.
    for (const KRNAudioConfig* config :
         {&unit.audioConfig, &unit.inputConfig, &unit.monoConfig, &unit.stereoConfig, &unit.hostRateConfig})
        EXPECT_EQ(config->resetter, unit.resetter);

    ASSERT_EQ(unit.parameters.size(), parameterCount);
    for (unsigned int i = 0; i < parameterCount; ++i)
    {
        const State& state = unit.parameters[i];
        EXPECT_EQ(state.value, parameterRangeSpecs[i].defaultValue);
        EXPECT_EQ(state.previous, parameterRangeSpecs[i].defaultValue);
        // Changed without a direction: the first block has to take up every parameter, although no
        // value has moved.
        EXPECT_TRUE(state.changed);
        EXPECT_FALSE(state.wentUp || state.wentDown);
    }
    EXPECT_EQ(unit.extraValues, (std::vector<std::uint32_t>{0, 0}));
    ASSERT_NE(unit.meterHub, nullptr);
    EXPECT_EQ(unit.meterHub->numStreams(), 3u);
    EXPECT_EQ(unit.getLatencySamples(), 0);
    EXPECT_FALSE(unit.ownLatencySet);

    // The first block sees the transport and the meter activity as changed.
    EXPECT_TRUE(unit.transport.tempoChanged);
    // Marked as changed while the value is still false, so code that looks for a start must test
    // wentUp and not changed.
    EXPECT_TRUE(unit.transport.playing.changed);
    EXPECT_FALSE(unit.transport.playing.value);
    EXPECT_TRUE(unit.transport.meterActive.changed);
    EXPECT_FALSE(unit.transport.suppressStartReset);
}

TEST(KRNAbstractDSP, RejectsWhatItCannotBeBuiltFor)
{
    EXPECT_THROW(TestUnit(stereoHost(0)), std::runtime_error);
    EXPECT_THROW(TestUnit(stereoHost(-64)), std::runtime_error);
    EXPECT_THROW(TestUnit(stereoHost(512, 0.0)), std::runtime_error);
    // Three range specs for a unit that declares four parameters: the constructor must refuse a
    // table that is too short.
    const std::vector<ParameterRangeSpec> tooFew(3);
    struct ShortTable : KRNAbstractDSP
    {
        explicit ShortTable(std::span<const ParameterRangeSpec> ranges)
            : KRNAbstractDSP(stereoHost(), 0, ranges, 4, 0, 3, nullptr, nullptr)
        {
        }
        void process(const KRNArrayM<float>&, KRNArrayM<float>&, const KRNArrayM<float>&, unsigned int, bool) override
        {
        }
    };
    EXPECT_THROW(ShortTable{tooFew}, std::runtime_error);
}

TEST(KRNAbstractDSP, ParameterChangesSetTheirFlagsUntilTheBlockEnds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::vector<float> values; // set in turn on parameter 1 ("amt", default 100)
        float previous;
        bool changed, up, down;
    };
    // Direction flags accumulate over the block, while previous holds only the value before the
    // last change. For 120 then 90 from 100, both directions are set and previous is 120. Going to
    // 120 and back to 100 still counts as changed, although the block ends where it began. A NaN
    // fails both order comparisons, so it sets changed alone.
    const Case cases[] = {
        {"equal value", {100}, 100, false, false, false},
        {"up", {120}, 100, true, true, false},
        {"down", {80}, 100, true, false, true},
        {"up then down", {120, 90}, 120, true, true, true},
        {"up then back", {120, 100}, 120, true, true, true},
        {"NaN", {nan}, 100, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestUnit unit;
        // Clears the changed flag that every parameter carries from construction; without this the
        // equal value case would find it set.
        unit.endBlock();
        for (float v : c.values)
            unit.setParameter(1, v, false);
        const State& state = unit.parameters[1];
        const float last = c.values.back();
        EXPECT_TRUE(state.value == last || (std::isnan(last) && std::isnan(state.value)));
        EXPECT_EQ(state.previous, c.previous);
        EXPECT_EQ(state.changed, c.changed);
        EXPECT_EQ(state.wentUp, c.up);
        EXPECT_EQ(state.wentDown, c.down);

        unit.endBlock();
        EXPECT_FALSE(state.changed || state.wentUp || state.wentDown);
        // After endBlock previous is a copy of value, but a NaN does not compare equal even to its
        // copy, hence the second condition.
        EXPECT_TRUE(state.previous == state.value || std::isnan(last));
    }
}

TEST(KRNAbstractDSP, ANaNIsStoredAgainEachTime)
{
    // The endBlock between the two calls clears the first change, so the flag checked at the end
    // can come only from storing the second NaN over the first.
    TestUnit unit;
    unit.setParameter(1, std::numeric_limits<float>::quiet_NaN(), false);
    unit.endBlock();
    unit.setParameter(1, std::numeric_limits<float>::quiet_NaN(), false);
    EXPECT_TRUE(unit.parameters[1].changed);
    EXPECT_FALSE(unit.parameters[1].wentUp || unit.parameters[1].wentDown);
}

TEST(KRNAbstractDSP, SnappingDecidesTheStoredValue)
{
    TestUnit unit;
    unit.endBlock();
    // The hook rounds 100.3 to 100 before the comparison with the stored value, so nothing
    // changes. The same input without snapping is stored as it is, and 120.6 with snapping becomes
    // 121.
    unit.setParameter(1, 100.3f, true); // snaps to the current value
    EXPECT_FALSE(unit.parameters[1].changed);
    unit.setParameter(1, 100.3f, false);
    EXPECT_EQ(unit.parameters[1].value, 100.3f);
    unit.setParameter(1, 120.6f, true);
    EXPECT_EQ(unit.parameters[1].value, 121.0f);
    EXPECT_EQ(unit.parameters[1].previous, 100.3f);

    // An empty hook matters only when snapping is asked for. The call then throws before anything
    // is stored, so the value and its flag stay as they were.
    TestUnit withoutHook(stereoHost(), 0, nullptr);
    withoutHook.endBlock();
    EXPECT_THROW(withoutHook.setParameter(1, 50.0f, true), std::bad_function_call);
    EXPECT_EQ(withoutHook.parameters[1].value, 100.0f);
    EXPECT_FALSE(withoutHook.parameters[1].changed);
    // The index equal to the count is the first one past the last parameter.
    EXPECT_THROW(withoutHook.setParameter(parameterCount, 1.0f, false), std::out_of_range);
}

TEST(KRNAbstractDSP, PlaybackStartRunsTheResetHookUnlessSuppressed)
{
    struct Case
    {
        const char* what;
        std::vector<bool> playing; // one block per entry: setPlaying, beginBlock, endBlock
        bool suppress;
        int resetHookCalls;
    };
    // The hook follows the move from stopped to playing and not the changed flag. A first block
    // that is stopped is marked as changed but runs no hook, while a first block that plays counts
    // as a start. Stopping runs nothing, and a second start after a stop runs the hook again.
    const Case cases[] = {
        {"first block, stopped", {false}, false, 0},
        {"first block, playing", {true}, false, 1},
        {"start after a stopped block", {false, true}, false, 1},
        {"start, suppressed", {false, true}, true, 0},
        {"start then stop", {false, true, false}, false, 1},
        {"playing on", {false, true, true, true}, false, 1},
        {"start twice", {false, true, false, true}, false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestUnit unit;
        unit.setSuppressStartReset(c.suppress);
        for (bool playing : c.playing)
        {
            // The playing state is set before beginBlock so that the start belongs to this block.
            // The endBlock that follows clears it, which is why playing on through three blocks
            // still gives one call.
            unit.setPlaying(playing);
            unit.beginBlock();
            unit.endBlock();
        }
        EXPECT_EQ(unit.resetHookCalls, c.resetHookCalls);
    }
}

TEST(KRNAbstractDSP, PlayingFlagsTellStartAndStopUntilTheBlockEnds)
{
    TestUnit unit;
    unit.endBlock();
    EXPECT_FALSE(unit.transport.playing.changed);
    // Start and stop within one block leave the value at false, where it began, yet both
    // directions stay visible and previous is true, the state before the last call. A unit can
    // therefore notice a start that was already over when the block ran.
    unit.setPlaying(true);
    unit.setPlaying(false);
    const auto& playing = unit.transport.playing;
    EXPECT_TRUE(playing.changed && playing.wentUp && playing.wentDown);
    EXPECT_TRUE(playing.previous);
    unit.endBlock();
    EXPECT_FALSE(playing.changed || playing.wentUp || playing.wentDown || playing.previous);
    unit.setPlaying(false);
    EXPECT_FALSE(playing.changed);
}

// Unlike a parameter's flags, tempoChanged does not accumulate: each update overwrites it with the
// result of its own comparison. A second call with 120 thus withdraws the change that the first
// one reported.
TEST(KRNAbstractDSP, OnlyTheLastTempoUpdateOfABlockCounts)
{
    TestUnit unit;
    unit.endBlock();
    unit.setPpqPositionAndTempo(4.0, 120.0);
    EXPECT_TRUE(unit.transport.tempoChanged);
    unit.setPpqPositionAndTempo(5.0, 120.0);
    EXPECT_FALSE(unit.transport.tempoChanged);
    EXPECT_EQ(unit.transport.ppqPosition, 5.0);
    unit.setPpqPositionAndTempo(6.0, std::numeric_limits<double>::quiet_NaN());
    // The repeated NaN differs from the stored NaN, so the tempo still counts as changed.
    unit.setPpqPositionAndTempo(6.0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(unit.transport.tempoChanged);
    unit.endBlock();
    EXPECT_FALSE(unit.transport.tempoChanged);
}

TEST(KRNAbstractDSP, BeginBlockTakesUpTheMeterHubsActivity)
{
    TestUnit unit;
    // One complete block uses up the changed flag set at construction, so that what follows shows
    // only the hub's own switching.
    unit.beginBlock();
    unit.endBlock();
    const auto& active = unit.transport.meterActive;
    EXPECT_FALSE(active.value || active.changed);

    // The hub has not been reopened and still refuses pushes, but addListener alone makes it
    // active, and activity is what the transport tracks. The unit sees it only at the next
    // beginBlock.
    unit.meterHub->addListener(
        0, [](const MeterData&) {}, 2, 512);
    unit.beginBlock();
    EXPECT_TRUE(active.value && active.changed && active.wentUp && !active.wentDown);
    unit.endBlock();
    unit.meterHub->detachListeners();
    unit.beginBlock();
    EXPECT_TRUE(!active.value && active.changed && active.wentDown && active.previous);
}

TEST(KRNAbstractDSP, ResetReachesRegisteredObjectsThenTheHookThenChildren)
{
    std::vector<std::string> log;
    TestUnit parent;
    auto child = std::make_shared<TestUnit>();
    parent.children.push_back(child);
    parent.onResetHook = [&] { log.emplace_back("parent hook"); };
    child->onResetHook = [&] { log.emplace_back("child hook"); };
    // The two objects are built from different configurations on purpose: they must still be reset
    // in the order of their construction, ahead of the unit's own hook and its children.
    const ReportingObject first(parent.audioConfig, [&] { log.emplace_back("first object"); });
    const ReportingObject second(parent.monoConfig, [&] { log.emplace_back("second object"); });
    parent.reset();
    // The second reset must repeat the whole sequence, which shows that a reset does not use up
    // the registrations.
    parent.reset();
    const std::vector<std::string> once{"first object", "second object", "parent hook", "child hook"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(log, twice);
}

TEST(KRNAbstractDSP, ChildrenFollowTheTransportAndAddTheirLatency)
{
    TestUnit parent;
    auto child = std::make_shared<TestUnit>();
    parent.children.push_back(child);
    parent.ownLatency = 64;
    child->ownLatency = 16;
    // The unit's own 64 samples plus the child's 16 make 80.
    EXPECT_EQ(parent.getLatencySamples(), 80);

    parent.setPpqPositionAndTempo(2.0, 90.0);
    parent.setTimeInSeconds(1.5);
    parent.setFrameRate(7);
    parent.setSuppressStartReset(true);
    EXPECT_EQ(child->transport.ppqPosition, 2.0);
    EXPECT_EQ(child->transport.bpm, 90.0);
    EXPECT_EQ(child->transport.timeInSeconds, 1.5);
    EXPECT_EQ(child->transport.frameRate, 7);
    EXPECT_TRUE(child->transport.suppressStartReset);

    // Lifted on the parent before playback starts; the child received the suppression above and
    // would otherwise skip the hook that is counted next.
    parent.setSuppressStartReset(false);
    parent.setPlaying(true);
    parent.beginBlock();
    EXPECT_EQ(child->resetHookCalls, 1);
    // Only the parent is told that the block has ended, so the child's cleared flag shows that
    // endBlock is passed down.
    parent.endBlock();
    EXPECT_FALSE(child->transport.playing.changed);
}

TEST(KRNAbstractDSP, ProcessingDoubleSamplesIsNotImplemented)
{
    TestUnit unit;
    KRNArrayM<double> block(2, 16);
    try
    {
        // The cast is needed because TestUnit overrides only the float overload, and that
        // declaration hides the base's double one from a call on the unit itself.
        static_cast<KRNAbstractDSP&>(unit).process(block, block, block, 16, false);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Unimplemented 64-bit process function!");
    }
}
} // namespace

}  // namespace abstract_dsp_tests
