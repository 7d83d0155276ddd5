// The unit's frame: sizes by sample rate, the two parameter hooks, construction errors, what a
// reset keeps and what it makes immediate, blocks of zero length.
#include "product/ParameterIndex.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace engine_frame_tests {

using namespace engine_test;
namespace P = ParameterIndex;

namespace
{
struct SizeCase
{
    double sampleRate;
    unsigned int maxDelay;
};

class EngineSizes : public testing::TestWithParam<SizeCase>
{
};

// maxDelay = ⌈fs · 0.093/344 · (π/4 + sin π/4)⌉, the delay at a 90-degree speaker angle.
TEST_P(EngineSizes, DelayLineHoldsTheWidestInterauralDelayPlusABlock)
{
    // The block is added to the line because a read at the maximum delay must still reach the
    // first frame of a full block. At 48 kHz that makes 20 + 256 = 276 frames.
    const SizeCase c = GetParam();
    const auto unit = makeUnit(c.sampleRate, 256);
    EXPECT_EQ(unit->crossfeed().maxDelay(), c.maxDelay);
    EXPECT_EQ(unit->crossfeed().delayLine().capacity(), c.maxDelay + 256);
    EXPECT_EQ(unit->crossfeed().delayLine().numChannels(), 2u);
    EXPECT_EQ(unit->getLatencySamples(), 0) << "normal quality has no latency";
}

// Before rounding up, the widest delays are 17.79, 19.37 and 38.74 samples. Rounding down would
// leave the line too short for the widest angle.
INSTANTIATE_TEST_SUITE_P(Rates, EngineSizes,
                         testing::Values(SizeCase{44100, 18}, SizeCase{48000, 20}, SizeCase{96000, 39}));

TEST(EngineHooks, SnappingQuantisesAndNormalisingMapsToTheUnitRange)
{
    const auto unit = makeUnit(48000, 64);
    // Snapping both rounds and limits: 0.25 goes up to the next tenth, 999.6 to the whole number,
    // and 20 is held at the upper end of 12.
    EXPECT_FLOAT_EQ(unit->snapValue(P::bassGain, 0.25f), 0.3f);
    EXPECT_FLOAT_EQ(unit->snapValue(P::bassFreq, 999.6f), 1000.0f);
    EXPECT_FLOAT_EQ(unit->snapValue(P::outputGain, 20.0f), 12.0f);
    EXPECT_FLOAT_EQ(unit->normaliseValue(P::amount, 75.0f), 0.5f);
    EXPECT_FLOAT_EQ(unit->normaliseValue(P::trebleFreq, 20000.0f), 1.0f);
    EXPECT_EQ(unit->normaliseValue(24, 10.0f), 0.0f);
    // Snapped on the way in: a value that snaps to the current one changes nothing.
    unit->endBlock();
    // In steps of a tenth 0.04 snaps to 0, the gain the unit already has. endBlock runs first so
    // that a flag still raised from setting up the unit cannot be taken for a change made here.
    unit->setParameter(P::bassGain, 0.04f, true);
    EXPECT_FALSE(unit->parameters[P::bassGain].changed);
}

// Each configuration departs from an accepted one. A single input channel is allowed, as the next
// test shows, so in the first case it is the single output channel that is refused; the others
// have a factor of 2 and a block size of 0.
TEST(EngineConstruction, RefusesLayoutsAndFactorsItCannotProcess)
{
    KRNAbstractDSP::HostConfig mono = hostConfig(48000, 64);
    mono.numInputChannels = 1;
    mono.numOutputChannels = 1;
    EXPECT_THROW(KRN0001DSP(mono, 0), std::runtime_error);
    EXPECT_THROW(KRN0001DSP(hostConfig(48000, 64), 2), std::runtime_error);
    EXPECT_THROW(KRN0001DSP(hostConfig(48000, 0), 0), std::runtime_error);
}

TEST(EngineConstruction, MonoInputFeedsBothChannels)
{
    KRNAbstractDSP::HostConfig config = hostConfig(48000, 64);
    // The output count stays as hostConfig gives it, which is why out needs two channels below
    // while in has one.
    config.numInputChannels = 1;
    KRN0001DSP unit(config, 0);
    unit.reset();
    // With the crossfeed off the direct path has a gain of 1 and the cross path 0, so the output
    // can be compared exactly.
    unit.setParameter(P::amount, 0.0f, true);
    KRNArrayM<float> in(1, 64), out(2, 64), aux(1, 64);
    // A ramp gives each frame its own value, so a shifted or repeated sample would be noticed.
    for (unsigned int i = 0; i < 64; ++i)
        in[0][i] = 0.001f * float(i);
    unit.beginBlock();
    unit.process(in, out, aux, 64, false);
    unit.endBlock();
    for (unsigned int i = 0; i < 64; ++i)
    {
        EXPECT_EQ(out[0][i], in[0][i]);
        EXPECT_EQ(out[1][i], in[0][i]);
    }
}

TEST(EngineConstruction, DoubleSamplesAreNotProcessed)
{
    const auto unit = makeUnit(48000, 64);
    KRNArrayM<double> block(2, 64);
    EXPECT_THROW(unit->process(block, block, block, 64, false), std::runtime_error);
}

// A constant input at 0 dB output gain, then −6 dB: the level ramps, except in the first
// block after a reset, where it jumps. (No level compensation, which would shape the level.)
TEST(EngineReset, FirstTargetsAfterAResetAreTakenAtOnce)
{
    auto unit = makeUnit(48000, 64);
    unit->setParameter(P::amount, 0.0f, true);
    unit->setParameter(P::compensation, 0.0f, true);
    const Stereo in{std::vector<float>(640, 0.5f), std::vector<float>(640, 0.5f)};
    // Plays at 0 dB first, so that the next change no longer falls into the first block, where
    // targets are taken at once.
    render(*unit, in, 64);

    // 0.5 · 0.5012, about 0.2506.
    const float minus6 = float(0.5 * std::exp(-6.0 * 0.11512925464970228));
    Stereo ramped = render(*unit, in, 64, [](KRN0001DSP& u, std::size_t offset) {
        // Only the call at offset 0 sets the gain, so the change arrives before the first block
        // and the later blocks run without another.
        if (offset == 0)
            u.setParameter(P::outputGain, -6.0f, true);
    });
    EXPECT_GT(ramped.left[0], minus6 + 0.01f) << "a change after the first block ramps";

    // The gain has to be back at 0 dB before the reset. Left at −6 dB, the next render would
    // change nothing and its first sample would prove no jump.
    unit->setParameter(P::outputGain, 0.0f, true);
    render(*unit, {std::vector<float>(64, 0.5f), std::vector<float>(64, 0.5f)}, 64);
    unit->reset();
    Stereo jumped = render(*unit, in, 64, [](KRN0001DSP& u, std::size_t offset) {
        if (offset == 0)
            u.setParameter(P::outputGain, -6.0f, true);
    });
    EXPECT_FLOAT_EQ(jumped.left[0], minus6);
    // The last of the 640 frames is checked as well, so the level must have jumped to its target
    // and stayed there.
    EXPECT_FLOAT_EQ(jumped.right[639], minus6);
}

TEST(EngineReset, SwitchStatesAndTheLevelSurviveAReset)
{
    auto unit = makeUnit(48000, 64);
    unit->setParameter(P::amount, 0.0f, true);
    unit->setParameter(P::mono, 1.0f, true);
    unit->setParameter(P::outputGain, -12.0f, true);
    const Stereo in{noise(256, 0.5, 3), noise(256, 0.5, 4)};
    // This is the unit's first render, so its settings apply from the first sample; that makes it
    // comparable with the render after the reset, for which no parameter is set again.
    const Stereo before = render(*unit, in, 64);
    unit->reset();
    const Stereo after = render(*unit, in, 64);
    EXPECT_TRUE(unit->switches().heard().mono);
    EXPECT_DOUBLE_EQ(unit->responseCurve().levelDb(), -12.0);
    for (std::size_t i = 0; i < in.size(); ++i)
    {
        EXPECT_FLOAT_EQ(after.left[i], before.left[i]);
        // The two inputs are different noise, so equal outputs show that mono is still on.
        EXPECT_FLOAT_EQ(after.right[i], after.left[i]);
    }
}

// The parameter is a list because some cases set several values together, such as the mode and its
// angle.
class ResetSetting : public testing::TestWithParam<std::vector<Setting>>
{
};

// A unit that has played, been reset and then given a setting sounds from the first sample as
// a new unit given the same setting: every smoothed value, crossfade and filter takes its first
// target after a reset at once.
TEST_P(ResetSetting, IsHeardFromTheFirstSampleAsInANewUnit)
{
    // Different noise in the two channels makes flip, balance, mono and the mid and side gains
    // audible; with equal channels several of them would change nothing.
    const Stereo in{noise(1280, 0.5, 13), noise(1280, 0.5, 14)};
    auto used = makeUnit(48000, 64);
    // Playing with the initial settings leaves filters, smoothed values and the delay line full of
    // old state, which the reset then has to clear.
    render(*used, in, 64);
    used->reset();
    auto fresh = makeUnit(48000, 64);
    // Both units get the same values in the same order, and neither renders until all are set, so
    // their past is the only difference.
    for (const Setting& s : GetParam())
    {
        used->setParameter(s.index, s.value, true);
        fresh->setParameter(s.index, s.value, true);
    }
    const Stereo afterReset = render(*used, in, 64);
    const Stereo reference = render(*fresh, in, 64);
    for (std::size_t i = 0; i < in.size(); ++i)
    {
        ASSERT_NEAR(afterReset.left[i], reference.left[i], 1e-7) << i;
        ASSERT_NEAR(afterReset.right[i], reference.right[i], 1e-7) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, ResetSetting,
                         testing::Values(std::vector<Setting>{{P::amount, 40}}, std::vector<Setting>{{P::amount, 150}},
                                         std::vector<Setting>{{P::crossfeedRealism, 1}, {P::angle, 30}},
                                         std::vector<Setting>{{P::angle, 75}},
                                         std::vector<Setting>{{P::bassGain, 10}, {P::trebleGain, -6}},
                                         std::vector<Setting>{{P::midGain, -6}, {P::sideGain, -96}},
                                         std::vector<Setting>{{P::lrBalance, 60}},
                                         std::vector<Setting>{{P::mono, 1}, {P::flipLR, 1}},
                                         std::vector<Setting>{{P::outputGain, -12}, {P::safeGain, 1}},
                                         std::vector<Setting>{{P::dim, 1}, {P::compensation, 200}}));

TEST(EngineReset, ResetSilencesTheCrossPathDelayLine)
{
    auto unit = makeUnit(48000, 64);
    // This mode delays the cross path by whole samples, so its line still holds the end of the
    // noise when the reset comes.
    unit->setParameter(P::crossfeedRealism, 1.0f, true);
    // Noise, then silence after a reset: nothing of the noise comes out.
    render(*unit, {noise(640, 0.5, 5), noise(640, 0.5, 6)}, 64);
    unit->reset();
    const Stereo out = render(*unit, {silence(640), silence(640)}, 64);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        // Compared with exactly 0, since a sample left in the line or in a filter would come out
        // as a small but nonzero value.
        ASSERT_EQ(out.left[i], 0.0f) << i;
        ASSERT_EQ(out.right[i], 0.0f) << i;
    }
}

TEST(EngineBlocks, AnEmptyBlockWritesNothingAndKeepsTheChanges)
{
    auto unit = makeUnit(48000, 64);
    KRNArrayM<float> in(2, 64), out(2, 64), aux(2, 64);
    // A marker: it stays 7 only if the call with 0 frames leaves the output alone.
    out[0][0] = 7.0f;
    unit->setParameter(P::amount, 0.0f, true);
    unit->setParameter(P::flipLR, 1.0f, true);
    // The whole begin, process and end sequence runs, so the new settings must outlast an endBlock
    // that follows no frames.
    unit->beginBlock();
    unit->process(in, out, aux, 0, false);
    unit->endBlock();
    EXPECT_EQ(out[0][0], 7.0f);
    const Stereo stereo{noise(64, 0.5, 8), noise(64, 0.5, 9)};
    // The first block with frames still counts as the first one, so the flip applies from sample
    // 0. With the crossfeed off it is an exact swap; a crossfade would mix both channels at the
    // start and fail the comparison.
    const Stereo flipped = render(*unit, stereo, 64);
    for (std::size_t i = 0; i < 64; ++i)
        EXPECT_EQ(flipped.left[i], stereo.right[i]) << "the flip set before the empty block is heard at once";
}
} // namespace

}  // namespace engine_frame_tests
