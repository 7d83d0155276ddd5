// The power crossfader: how requests become transitions, the first change after
// construction or reset, the fade's shape and length, a change and change back within one
// fade, and the dry path (delay, channel mapping).
#include "engine/KRNDryWetCrossfader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace crossfader_tests {

namespace
{
constexpr unsigned int blockSize = 64;
constexpr double sampleRate = 48000.0;

KRNAudioConfig faderConfig()
{
    return {blockSize, sampleRate, nullptr, 2};
}

// Updates until the running transition has ended; the number of updates it took.
int finishTransition(KRNCrossfaded<float, bool>& fader)
{
    int updates = 0;
    while (fader.inTransition() && updates < 1000)
    {
        fader.update(blockSize);
        ++updates;
    }
    return updates;
}

struct SwitchState
{
    bool current, requested, inTransition, pending;
    bool operator==(const SwitchState&) const = default;
};

SwitchState stateOf(const KRNCrossfaded<float, bool>& fader)
{
    return {fader.current(), fader.requested(), fader.inTransition(), fader.pending()};
}

// A fader that has lived through its first block, so changes fade.
struct SettledFader : KRNCrossfaded<float, bool>
{
    SettledFader() : KRNCrossfaded<float, bool>(faderConfig(), true, 50.0f) { update(blockSize); }
};

TEST(KRNCrossfaded, RequestsBecomeTransitionsAsTheStateTableSays)
{
    SettledFader fader;
    EXPECT_EQ(stateOf(fader), (SwitchState{true, true, false, false})) << "steady";
    fader.setState(true);
    EXPECT_EQ(stateOf(fader), (SwitchState{true, true, false, false})) << "the same state is no request";
    fader.setState(false);
    EXPECT_EQ(stateOf(fader), (SwitchState{true, false, false, true})) << "requested";
    fader.update(blockSize);
    EXPECT_EQ(stateOf(fader), (SwitchState{true, false, true, false})) << "fading";
    EXPECT_FALSE(fader.target());
    fader.setState(false);
    EXPECT_EQ(stateOf(fader), (SwitchState{true, false, true, false})) << "the target is no request";
    fader.setState(true);
    EXPECT_EQ(stateOf(fader), (SwitchState{true, true, true, true})) << "fading and requested";
    EXPECT_FALSE(fader.target()) << "the running transition keeps its target";
    finishTransition(fader);
    EXPECT_EQ(stateOf(fader), (SwitchState{false, true, false, true})) << "requested, from the old target";
    fader.update(blockSize);
    EXPECT_EQ(stateOf(fader), (SwitchState{false, true, true, false})) << "fading back";
    EXPECT_TRUE(fader.target());
    finishTransition(fader);
    EXPECT_EQ(stateOf(fader), (SwitchState{true, true, false, false})) << "steady again";
}

TEST(KRNCrossfaded, AChangeAndChangeBackStartsNoTransition)
{
    struct Case
    {
        const char* what;
        bool initial;
        bool duringFade;            // the requests come while a fade to !initial runs
        std::vector<bool> requests; // after that first change
        bool finalState;
    };
    const Case cases[] = {
        {"off and on before an update", true, false, {false, true}, true},
        {"on and off before an update", false, false, {true, false}, false},
        {"off, on, off within one fade", true, true, {true, false}, false},
        {"on, off, on within one fade", false, true, {false, true}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        KRNCrossfaded<float, bool> fader(faderConfig(), c.initial, 50.0f);
        fader.update(blockSize);
        if (c.duringFade)
        {
            fader.setState(!c.initial);
            fader.update(blockSize);
            ASSERT_TRUE(fader.progress().isRamping());
        }
        for (bool request : c.requests)
            fader.setState(request);
        finishTransition(fader);
        for (int block = 0; block < 3; ++block)
        {
            fader.update(blockSize);
            EXPECT_EQ(stateOf(fader), (SwitchState{c.finalState, c.finalState, false, false}));
            EXPECT_EQ(fader.progress().buffer()[0], 0.0f);
        }
    }
}

TEST(KRNCrossfaded, TheFirstChangeJumpsAndLaterOnesFade)
{
    KRNCrossfaded<float, bool> fader(faderConfig(), true, 50.0f);
    EXPECT_EQ(fader.fadeTimeMs(), 50.0f);
    fader.setState(false);
    fader.update(blockSize);
    EXPECT_TRUE(fader.inTransition());
    EXPECT_FALSE(fader.progress().isRamping());
    EXPECT_EQ(fader.progress().output(), 1.0f) << "carried out in the first block";
    fader.update(blockSize);
    EXPECT_EQ(stateOf(fader), (SwitchState{false, false, false, false})) << "completed by the next update";

    fader.setState(true);
    fader.update(blockSize);
    EXPECT_TRUE(fader.progress().isRamping());
    // 50 ms at 48 kHz are 37.5 blocks: the ramp ends in the 38th block, the next update
    // still sees it ramping, the one after ends the transition.
    EXPECT_EQ(finishTransition(fader), 39);
}

// The crossfader of a stereo wrapper output, driven block by block.
class CrossfaderRig
{
public:
    explicit CrossfaderRig(unsigned int maxDelay = 0) : mFader(2, blockSize, sampleRate, maxDelay) {}

    // One block: the dry input and the processed block as given, the state requested first.
    KRNArrayM<float> run(bool on, const KRNArrayM<float>& dry, const KRNArrayM<float>& wet, unsigned int delay = 0)
    {
        mFader.setState(on);
        mFader.pushDry(dry, blockSize);
        mFader.update(blockSize);
        KRNArrayM<float> heard = wet;
        mFader.process(heard, blockSize, delay);
        return heard;
    }

    KRNDryWetCrossfader& fader() { return mFader; }

private:
    KRNDryWetCrossfader mFader;
};

KRNArrayM<float> constant(unsigned int channels, float value)
{
    KRNArrayM<float> block(channels, blockSize);
    for (unsigned int c = 0; c < channels; ++c)
        std::fill(block[c], block[c] + blockSize, value);
    return block;
}

// Samples that run on from start across blocks, different per channel.
KRNArrayM<float> counting(unsigned int channels, float start)
{
    KRNArrayM<float> block(channels, blockSize);
    for (unsigned int c = 0; c < channels; ++c)
        for (unsigned int i = 0; i < blockSize; ++i)
            block[c][i] = start + float(i) + 0.25f * float(c);
    return block;
}

std::vector<float> channel(const KRNArrayM<float>& block, unsigned int c)
{
    return std::vector<float>(block[c], block[c] + blockSize);
}

TEST(KRNDryWetCrossfader, FadesLinearlyOverFiftyMilliseconds)
{
    // Processed 1, dry 0: while fading to off the heard block is 1 − x, with x the cubic
    // 3t² − 2t³ of a ramp from rest over N samples (t = k/N for the k-th sample).
    CrossfaderRig rig;
    const KRNArrayM<float> dry = constant(2, 0.0f), wet = constant(2, 1.0f);
    EXPECT_EQ(channel(rig.run(true, dry, wet), 0), channel(wet, 0)) << "on after construction";
    std::vector<float> heard;
    for (int block = 0; block < 40; ++block)
    {
        const KRNArrayM<float> out = rig.run(false, dry, wet);
        EXPECT_EQ(channel(out, 1), channel(out, 0));
        heard.insert(heard.end(), out[0], out[0] + blockSize);
    }
    const auto firstSilent = std::find(heard.begin(), heard.end(), 0.0f);
    const long n = long(firstSilent - heard.begin()) + 1;
    EXPECT_NEAR(double(n), 2400.0, 1.0) << "50 ms at 48 kHz";
    for (long k = 1; k <= n; ++k)
    {
        const double t = double(k) / double(n);
        ASSERT_NEAR(heard[std::size_t(k - 1)], 1.0 - (3.0 * t * t - 2.0 * t * t * t), 2e-6) << "sample " << k;
    }
    EXPECT_TRUE(std::all_of(firstSilent, heard.end(), [](float s) { return s == 0.0f; }));
    EXPECT_FALSE(rig.fader().fader().current());
}

TEST(KRNDryWetCrossfader, AChangeAndChangeBackWithinAFadeNeverJumps)
{
    // Off, on, off again while the first fade runs: the heard block fades to the dry signal
    // and stays there; it must not fade back toward the processed one and then jump.
    CrossfaderRig rig;
    const KRNArrayM<float> dry = constant(2, 0.0f), wet = constant(2, 1.0f);
    rig.run(true, dry, wet);
    rig.run(false, dry, wet);
    rig.fader().setState(true);
    rig.fader().setState(false);
    float previous = 1.0f;
    for (int block = 0; block < 200; ++block)
    {
        const KRNArrayM<float> out = rig.run(false, dry, wet);
        for (unsigned int i = 0; i < blockSize; ++i)
        {
            ASSERT_LE(out[0][i], previous) << "block " << block << ", sample " << i;
            previous = out[0][i];
        }
    }
    EXPECT_EQ(previous, 0.0f);
}

TEST(KRNDryWetCrossfader, TheFirstChangeIsHeardAtOnce)
{
    for (bool afterReset : {false, true})
    {
        SCOPED_TRACE(afterReset ? "after reset" : "after construction");
        CrossfaderRig rig;
        const KRNArrayM<float> dry = counting(2, 5.0f), wet = constant(2, 1.0f);
        if (afterReset)
        {
            rig.run(true, dry, wet);
            rig.run(true, dry, wet);
            rig.fader().reset();
        }
        EXPECT_EQ(channel(rig.run(false, dry, wet), 1), channel(dry, 1));
        EXPECT_EQ(channel(rig.run(false, dry, wet), 1), channel(dry, 1));
        EXPECT_FALSE(rig.fader().fader().inTransition());
        rig.run(true, dry, wet);
        EXPECT_TRUE(rig.fader().fader().progress().isRamping()) << "the second change fades";
    }
}

TEST(KRNDryWetCrossfader, OffIsTheDryInputDelayedByTheLatency)
{
    struct Case
    {
        unsigned int maxDelay;
        unsigned int delay;
    };
    for (const Case& c : {Case{0, 0}, Case{100, 0}, Case{100, 37}, Case{100, 100}})
    {
        SCOPED_TRACE(testing::Message() << "line " << c.maxDelay << ", delay " << c.delay);
        CrossfaderRig rig(c.maxDelay);
        const KRNArrayM<float> wet = constant(2, -1.0f);
        std::vector<float> pushed[2], heard[2];
        for (int block = 0; block < 8; ++block)
        {
            const KRNArrayM<float> dry = counting(2, 1.0f + float(block * blockSize));
            const KRNArrayM<float> out = rig.run(false, dry, wet, c.delay);
            for (unsigned int ch = 0; ch < 2; ++ch)
            {
                pushed[ch].insert(pushed[ch].end(), dry[ch], dry[ch] + blockSize);
                heard[ch].insert(heard[ch].end(), out[ch], out[ch] + blockSize);
            }
        }
        for (unsigned int ch = 0; ch < 2; ++ch)
        {
            std::vector<float> expected(c.delay, 0.0f);
            expected.insert(expected.end(), pushed[ch].begin(), pushed[ch].end() - c.delay);
            EXPECT_EQ(heard[ch], expected);
        }
    }
}

TEST(KRNDryWetCrossfader, AMonoInputFeedsBothDryChannels)
{
    for (unsigned int maxDelay : {0u, 16u})
    {
        SCOPED_TRACE(maxDelay);
        CrossfaderRig rig(maxDelay);
        const KRNArrayM<float> mono = counting(1, 3.0f), wet = constant(2, 1.0f);
        const KRNArrayM<float> out = rig.run(false, mono, wet, 0);
        EXPECT_EQ(channel(out, 0), channel(mono, 0));
        EXPECT_EQ(channel(out, 1), channel(mono, 0));
    }
}

TEST(KRNDryWetCrossfader, ResetSilencesTheDelayLine)
{
    CrossfaderRig rig(32);
    const KRNArrayM<float> wet = constant(2, 1.0f);
    rig.run(false, counting(2, 1.0f), wet, 32);
    rig.run(false, counting(2, 1.0f), wet, 32);
    rig.fader().reset();
    // Delayed by 32, the block starts with what came before it: silence, not the old input.
    const KRNArrayM<float> fresh = counting(2, 9.0f);
    std::vector<float> expected(32, 0.0f);
    expected.insert(expected.end(), fresh[0], fresh[0] + blockSize - 32);
    EXPECT_EQ(channel(rig.run(false, fresh, wet, 32), 0), expected);
}
} // namespace

}  // namespace crossfader_tests
