// Every parameter swept from its minimum to its maximum while a sine plays: no NaN, no
// denormal, no level beyond a bound, no click; and a long run with changes of every parameter
// that allocates nothing.
#include "product/ParameterIndex.h"
#include "product/ParameterRangeSpec.h"
#include "testing/AllocationProbe.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace robustness_tests {

using namespace engine_test;
namespace P = ParameterIndex;

namespace
{
constexpr double kFs = 48000.0;
constexpr unsigned int kBlock = 64;
constexpr double kAmplitude = 0.25;
constexpr double kHighest = 550.0;

struct SweepCase
{
    unsigned int index;
    bool highQuality;
};

std::string sweepName(const testing::TestParamInfo<SweepCase>& info)
{
    return std::string(parameterRangeSpecs[info.param.index].shortId) + (info.param.highQuality ? "HQ" : "");
}

class ParameterSweep : public testing::TestWithParam<SweepCase>
{
};

TEST_P(ParameterSweep, MinimumToMaximumDuringASineStaysCleanBoundedAndClickFree)
{
    const auto [index, highQuality] = GetParam();
    const ParameterRangeSpec& range = parameterRangeSpecs[index];
    // The filters settle at the minimum (the sines start with a step), then the sweep runs.
    const std::size_t settle = 4864, length = settle + 24000, steps = (length - settle) / kBlock;
    const Stereo in{sine(length, 440.0, kFs, kAmplitude), sine(length, kHighest, kFs, kAmplitude, 1.0)};
    auto unit = makeUnit(kFs, kBlock, highQuality);
    unit->setParameter(index, range.minimum, true);
    const Stereo out = render(*unit, in, kBlock, [&, parameter = index](KRN0001DSP& u, std::size_t offset) {
        const std::size_t block = offset < settle ? 0 : (offset - settle) / kBlock;
        const double position = double(block) / double(steps - 1);
        u.setParameter(parameter, float(range.minimum + (range.maximum - range.minimum) * position), true);
        u.setPlaying(true);
    });

    // The loudest single setting is +12 dB of output or mid gain, or +15 dB of bass boost on
    // top of the crossfeed's sum of both channels: well below 16 times the input amplitude.
    const double bound = 16.0 * kAmplitude;
    double largest = 0.0;
    for (const std::vector<float>* channel : {&out.left, &out.right})
        for (float v : *channel)
        {
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_NE(std::fpclassify(v), FP_SUBNORMAL);
            largest = std::max(largest, double(std::fabs(v)));
        }
    EXPECT_LT(largest, bound);

    // A sine's second difference is ω² times its amplitude; a click of even a few hundredths
    // of the level stands far out of that.
    const double omega = 2.0 * kPi * kHighest / kFs;
    const double clickBound = 2.0 * omega * omega * std::max(largest, kAmplitude) + 1e-5;
    for (const std::vector<float>* channel : {&out.left, &out.right})
        for (std::size_t i = settle; i < channel->size(); ++i)
        {
            const double second = double((*channel)[i]) - 2.0 * double((*channel)[i - 1]) + double((*channel)[i - 2]);
            ASSERT_LT(std::fabs(second), clickBound) << "sample " << i;
        }
}

std::vector<SweepCase> everyParameter(bool highQuality)
{
    std::vector<SweepCase> cases;
    for (unsigned int index = 0; index < parameterCount; ++index)
        cases.push_back({index, highQuality});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(NormalQuality, ParameterSweep, testing::ValuesIn(everyParameter(false)), sweepName);
INSTANTIATE_TEST_SUITE_P(HighQuality, ParameterSweep, testing::ValuesIn(everyParameter(true)), sweepName);

TEST(RealTime, ProcessingWithChangesOfEveryParameterAllocatesNothing)
{
    if (!AllocationProbe::canCount())
        GTEST_SKIP() << "allocations cannot be counted in this build";
    for (bool highQuality : {false, true})
    {
        auto unit = makeUnit(kFs, kBlock, highQuality);
        unsigned int delivered = 0;
        for (unsigned int stream = 0; stream < 3; ++stream)
            unit->meterHub->addListener(
                stream, [&delivered](const MeterData&) { ++delivered; }, 2, kBlock);
        unit->meterHub->reopen();
        KRNArrayM<float> in(2, kBlock), out(2, kBlock), aux(2, kBlock);
        std::mt19937 random(5);
        std::uniform_real_distribution<double> unit01(0.0, 1.0);

        AllocationProbe::Counter counter;
        for (unsigned int block = 0; block < 3000; ++block)
        {
            for (unsigned int c = 0; c < 2; ++c)
                for (unsigned int i = 0; i < kBlock; ++i)
                    in[c][i] = float(0.5 * std::sin(0.01 * double(block * kBlock + i) * (c + 1)));
            // Every few blocks some parameter moves somewhere in its range.
            if (block % 7 == 0)
            {
                const unsigned int index = unsigned(unit01(random) * parameterCount) % parameterCount;
                const ParameterRangeSpec& range = parameterRangeSpecs[index];
                unit->setParameter(index, float(range.minimum + (range.maximum - range.minimum) * unit01(random)),
                                   true);
            }
            unit->setPlaying(block % 500 > 50);
            unit->beginBlock();
            unit->process(in, out, aux, kBlock - block % 3, false);
            unit->postProcess(out, kBlock);
            unit->endBlock();
            if (block % 40 == 0)
                unit->meterHub->deliverToListeners();
        }
        EXPECT_EQ(counter.count(), 0u) << (highQuality ? "high quality" : "normal quality");
        EXPECT_GT(delivered, 0u);
    }
}
} // namespace

}  // namespace robustness_tests
