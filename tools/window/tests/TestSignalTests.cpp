// The host's test signals against the tone written out directly, sin(2 pi 1000 n / rate), and
// against the pan law's properties: equal power, the source's angle, the channels' relation.

#include "tools/window/ZebTestSignal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace test_signal_tests {

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;
// One second, in blocks: the phase must run on from block to block.
constexpr int blocks = 188;

struct SignalCase
{
    const char* name;
    // The channels' mean squares (a full-scale sine's is 1/2).
    double leftPower;
    double rightPower;
    // R = sign * L sample by sample (0: not related that way).
    int relation;
};

const SignalCase signalCases[] = {
    {"silence", 0.0, 0.0, 0},
    {"sine", 0.5, 0.5, 1},
    {"left", 0.5, 0.0, 0},
    {"mono", 0.25, 0.25, 1},
    {"antiphase", 0.25, 0.25, -1},
    // Halfway right: the angle 3 pi / 8, cos^2 and sin^2 of it over two.
    {"panned", 0.5 * 0.14644660940672624, 0.5 * 0.8535533905932737, 0},
};

class TestSignals : public ::testing::TestWithParam<SignalCase>
{
};
} // namespace

TEST_P(TestSignals, ToneLevelsAndChannelRelation)
{
    const SignalCase& expected = GetParam();
    const auto signal = parseTestSignal(expected.name);
    ASSERT_TRUE(signal.has_value());
    ZebTestSignalGenerator generator(*signal, rate);
    juce::AudioBuffer<float> block(2, blockSize);
    double left = 0.0, right = 0.0, worstTone = 0.0;
    const double leftGain = std::sqrt(2.0 * expected.leftPower);
    int samples = 0;
    for (int b = 0; b < blocks; ++b)
    {
        generator.fill(block);
        for (int i = 0; i < blockSize; ++i, ++samples)
        {
            const double l = block.getSample(0, i), r = block.getSample(1, i);
            left += l * l;
            right += r * r;
            const double tone = std::sin(2.0 * std::numbers::pi * 1000.0 * samples / rate);
            worstTone = std::max(worstTone, std::abs(l - leftGain * tone));
            if (expected.relation != 0)
            {
                ASSERT_EQ(r, expected.relation * l) << "sample " << samples;
            }
        }
    }
    EXPECT_NEAR(left / samples, expected.leftPower, 1e-4);
    EXPECT_NEAR(right / samples, expected.rightPower, 1e-4);
    // Phase carried across blocks: the left channel is the tone written out at every sample.
    EXPECT_LT(worstTone, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Host, TestSignals, ::testing::ValuesIn(signalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TestSignalNames, UnknownNamesAreRefused)
{
    EXPECT_FALSE(parseTestSignal("Sine").has_value());
    EXPECT_FALSE(parseTestSignal("").has_value());
    EXPECT_EQ(testSignalNames(), "silence, sine, left, mono, antiphase, panned");
}

TEST(TestSignalSwitch, TheToneRunsOnThroughASwitchWithTheNewSignalsGains)
{
    ZebTestSignalGenerator generator(ZebTestSignal::sine, rate);
    juce::AudioBuffer<float> block(2, blockSize);
    generator.fill(block);
    generator.setSignal(ZebTestSignal::antiphase);
    generator.fill(block);
    double worst = 0.0;
    for (int i = 0; i < blockSize; ++i)
    {
        const double tone = std::sin(2.0 * std::numbers::pi * 1000.0 * (blockSize + i) / rate);
        worst = std::max(worst, std::abs(block.getSample(0, i) - std::sqrt(0.5) * tone));
        ASSERT_EQ(block.getSample(1, i), -block.getSample(0, i)) << i;
    }
    EXPECT_LT(worst, 1e-5);
}

}  // namespace test_signal_tests
