// Mono, flip, polarity, balance and the mid/side gains on the output, exactly as their formulas
// say; switch changes crossfade without a step; the first change after a reset is immediate.
#include "product/ParameterIndex.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace stereo_control_tests {

using namespace engine_test;
namespace P = ParameterIndex;

namespace
{
constexpr double kFs = 48000.0;
constexpr unsigned int kBlock = 64;

struct ControlCase
{
    std::string name;
    std::vector<Setting> settings;
    // The expected output samples from the input samples.
    std::function<double(double l, double r)> left;
    std::function<double(double l, double r)> right;
};

class StereoControl : public testing::TestWithParam<ControlCase>
{
};

// Crossfeed off, so the block reaches the controls as it came in.
TEST_P(StereoControl, OutputFollowsTheControlsFormulaFromTheFirstSample)
{
    const ControlCase& c = GetParam();
    auto unit = makeUnit(kFs, kBlock);
    unit->setParameter(P::amount, 0.0f, true);
    for (const Setting& s : c.settings)
        unit->setParameter(s.index, s.value, true);
    const Stereo in{noise(2000, 0.5, 1), noise(2000, 0.5, 2)};
    const Stereo out = render(*unit, in, kBlock);
    for (std::size_t i = 0; i < in.size(); ++i)
    {
        ASSERT_NEAR(out.left[i], c.left(in.left[i], in.right[i]), 2e-7) << "left sample " << i;
        ASSERT_NEAR(out.right[i], c.right(in.left[i], in.right[i]), 2e-7) << "right sample " << i;
    }
}

double half(double x)
{
    return 0.5 * x;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, StereoControl,
    testing::Values(
        ControlCase{"mono",
                    {{P::mono, 1}},
                    [](double l, double r) { return half(l + r); },
                    [](double l, double r) { return half(l + r); }},
        ControlCase{"flip", {{P::flipLR, 1}}, [](double, double r) { return r; }, [](double l, double) { return l; }},
        ControlCase{
            "polarity", {{P::polarity, 1}}, [](double l, double) { return l; }, [](double, double r) { return -r; }},
        ControlCase{"polarityAndMono",
                    {{P::polarity, 1}, {P::mono, 1}},
                    [](double l, double r) { return half(l - r); },
                    [](double l, double r) { return half(l - r); }},
        ControlCase{"flipAndMono",
                    {{P::flipLR, 1}, {P::mono, 1}},
                    [](double l, double r) { return half(l + r); },
                    [](double l, double r) { return half(l + r); }},
        ControlCase{"flipAndPolarity",
                    {{P::flipLR, 1}, {P::polarity, 1}},
                    [](double, double r) { return r; },
                    [](double l, double) { return -l; }},
        ControlCase{"balanceFullRight",
                    {{P::lrBalance, 100}},
                    [](double, double) { return 0.0; },
                    [](double, double r) { return r; }},
        ControlCase{"balanceFullLeft",
                    {{P::lrBalance, -100}},
                    [](double l, double) { return l; },
                    [](double, double) { return 0.0; }},
        ControlCase{"balanceHalfRight",
                    {{P::lrBalance, 50}},
                    [](double l, double) { return 0.25 * l; },
                    [](double, double r) { return r; }},
        ControlCase{"midSilenced",
                    {{P::midGain, -96}},
                    [](double l, double r) { return half(l - r); },
                    [](double l, double r) { return half(r - l); }},
        ControlCase{"sideSilenced",
                    {{P::sideGain, -96}},
                    [](double l, double r) { return half(l + r); },
                    [](double l, double r) { return half(l + r); }},
        ControlCase{"midAndSideAtMinus6dB",
                    {{P::midGain, -6}, {P::sideGain, -6}},
                    [](double l, double) { return std::pow(10.0, -6.0 / 20.0) * l; },
                    [](double, double r) { return std::pow(10.0, -6.0 / 20.0) * r; }}),
    [](const testing::TestParamInfo<ControlCase>& info) { return info.param.name; });

// A settled sine on both channels (different frequencies), a change in the middle.
struct SwitchCase
{
    std::string name;
    unsigned int index;
    float from;
    float to;
};

class SwitchCrossfade : public testing::TestWithParam<SwitchCase>
{
};

TEST_P(SwitchCrossfade, ChangesFadeWithoutAStep)
{
    const SwitchCase& c = GetParam();
    const double amplitude = 0.5;
    const std::size_t length = 24000, change = 4800;
    const Stereo in{sine(length, 440.0, kFs, amplitude), sine(length, 660.0, kFs, amplitude, 1.0)};
    auto unit = makeUnit(kFs, kBlock);
    unit->setParameter(P::amount, 0.0f, true);
    unit->setParameter(c.index, c.from, true);
    const Stereo out = render(*unit, in, kBlock, [&](KRN0001DSP& u, std::size_t offset) {
        if (offset == change)
            u.setParameter(c.index, c.to, true);
    });
    // The steepest step of the input is 2π·660/48000 of its amplitude; the fade adds at most
    // the difference of the two versions (≤ 2 × amplitude) times the fade's steepest slope,
    // 1.5 / 7200 per sample for the cubic 3t² − 2t³ over 0.15 s.
    const double inputStep = 2.0 * kPi * 660.0 / kFs * amplitude;
    const double bound = inputStep + 2.0 * amplitude * 1.5 / 7200.0 + 1e-6;
    EXPECT_LT(largestStep(out.left), bound);
    EXPECT_LT(largestStep(out.right), bound);

    // After the fade the output is the new setting's, which a unit set to it from the start
    // gives as well.
    auto settled = makeUnit(kFs, kBlock);
    settled->setParameter(P::amount, 0.0f, true);
    settled->setParameter(c.index, c.to, true);
    const Stereo reference = render(*settled, in, kBlock);
    // The switches fade over 0.15 s, the balance moves by 4 per second.
    const std::size_t fadeEnd = change + 12000 + 2 * kBlock;
    for (std::size_t i = fadeEnd; i < length; ++i)
    {
        ASSERT_FLOAT_EQ(out.left[i], reference.left[i]) << i;
        ASSERT_FLOAT_EQ(out.right[i], reference.right[i]) << i;
    }
    // Halfway through, the output is neither version alone.
    const std::size_t middle = change + 1800;
    EXPECT_GT(std::fabs(out.left[middle] - reference.left[middle]) +
                  std::fabs(out.right[middle] - reference.right[middle]),
              1e-3);
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchCrossfade,
                         testing::Values(SwitchCase{"monoOn", P::mono, 0, 1}, SwitchCase{"monoOff", P::mono, 1, 0},
                                         SwitchCase{"flipOn", P::flipLR, 0, 1},
                                         SwitchCase{"polarityOn", P::polarity, 0, 1},
                                         SwitchCase{"balanceToLeft", P::lrBalance, 0, -100},
                                         SwitchCase{"midDown", P::midGain, 0, -96},
                                         SwitchCase{"sideDown", P::sideGain, 0, -96}),
                         [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST(SwitchCrossfade, AChangeDuringAFadeStartsTheNextFadeAfterIt)
{
    auto unit = makeUnit(kFs, kBlock);
    unit->setParameter(P::amount, 0.0f, true);
    const Stereo in{sine(30000, 440.0, kFs, 0.5), sine(30000, 660.0, kFs, 0.5)};
    std::vector<std::pair<bool, bool>> states;
    render(*unit, in, kBlock, [&](KRN0001DSP& u, std::size_t offset) {
        if (offset == 6400)
            u.setParameter(P::mono, 1.0f, true);
        if (offset == 6400 + 64 * 10)
            u.setParameter(P::mono, 0.0f, true);
        states.emplace_back(u.switches().heard().mono, u.switches().isFading());
    });
    // Block 100 starts the fade to mono; it ends after ⌈7200/64⌉ blocks, the second fade
    // (back to stereo) starts in the block after and lasts as long.
    const std::size_t first = 100, blocks = (7200 + 63) / 64;
    EXPECT_FALSE(states[first].second);
    EXPECT_TRUE(states[first + 1].second);
    EXPECT_TRUE(states[first + blocks].second);
    EXPECT_TRUE(states[first + blocks + 1].first) << "mono heard after the first fade";
    EXPECT_TRUE(states[first + blocks + 2].second) << "the second fade runs";
    EXPECT_FALSE(states[first + 2 * blocks + 3].first) << "stereo heard again";
    EXPECT_FALSE(states[first + 2 * blocks + 3].second);
}
} // namespace

}  // namespace stereo_control_tests
