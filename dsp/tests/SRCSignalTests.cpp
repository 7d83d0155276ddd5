// Sample-rate converter on signals: impulse delay against the reported latency, a round trip of
// a sine, frame counts of a rational ratio across the counter wrap, reset, silence skipping and
// the channel handling.
#include "dsp/tests/AllocationCounter.h"
#include "dsp/tests/SRCTestSupport.h"
#include "testing/RandomValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace src_signal_tests {

namespace
{
using namespace src_test;

std::size_t peakIndex(const Signal& s)
{
    return static_cast<std::size_t>(
        std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }) - s.begin());
}

struct LatencyCase
{
    double sourceSr;
    double destSr;
    // Worked out from the filter length N (centre (N − 1)/2) and the history the converter
    // keeps: upsampling adds R frames, downsampling's window start is one output frame ahead,
    // the L/M bank's history falls short of the filter by N − 1 − ⌊N/L⌋·L filter samples.
    double latency;
};

template <typename T>
class KRNSRCSignal : public testing::Test
{
};
using Precisions = testing::Types<float, double>;
TYPED_TEST_SUITE(KRNSRCSignal, Precisions);

TYPED_TEST(KRNSRCSignal, ImpulsePeaksAtTheReportedLatency)
{
    const LatencyCase cases[] = {
        {48000, 96000, 84 + 2},                  // N 169, R 2
        {48000, 144000, 126 + 3},                // N 253, R 3
        {96000, 48000, 42 - 1},                  // N 169
        {144000, 48000, 42 - 1},                 // N 253
        {44100, 48000, (20800 - 10437) / 147.0}, // N 20875, L 160, M 147
        {48000, 44100, (20727 - 10400) / 160.0}, // N 20801, L 147, M 160
    };
    for (const LatencyCase& k : cases)
    {
        // Short blocks upsample by direct convolution, long ones through the FFT.
        for (const unsigned int block : {64u, 1024u})
        {
            const auto src = makeConverter<TypeParam>(k.sourceSr, k.destSr, block);
            const std::string name = std::to_string(k.sourceSr) + " -> " + std::to_string(k.destSr) + " block " +
                                     std::to_string(block);
            EXPECT_NEAR(src->getLatency(), k.latency, 1e-9) << name;
            const Signal out = convert(*src, impulse(4096), block);
            ASSERT_GT(out.size(), static_cast<std::size_t>(k.latency) + 100) << name;
            EXPECT_EQ(peakIndex(out), static_cast<std::size_t>(std::lround(k.latency))) << name;
        }
    }
}

// Each pass may add at most the stopband level of error (passband ripple and the images it
// removes), plus the rounding of the float blocks. The passband of quality 0 ends at 19542 Hz;
// blocks of 512 frames upsample through the FFT.
TEST(KRNSRC, SineSurvivesARoundTripWithinTheStopbandLevel)
{
    const double amplitude = 0.5;
    const double tolerance = amplitude * (2 * std::pow(10.0, -132.0 / 20.0) + 4 * 0x1p-24);
    for (const double frequency : {1000.0, 10000.0, 19000.0})
    {
        const auto up = makeConverter<double>(48000, 96000, 512);
        const auto down = makeConverter<double>(96000, 48000, 1024);
        const Signal original = sine(48000, frequency, 48000, amplitude);
        const Signal back = convert(*down, convert(*up, original, 512), 1024);
        // Latency at 96 kHz counts half at 48 kHz.
        const double delay = up->getLatency() / 2 + down->getLatency();
        ASSERT_EQ(delay, 84.0);
        double worst = 0.0;
        for (std::size_t i = 1000; i < back.size(); ++i)
            worst = std::max(worst, std::abs(static_cast<double>(back[i]) - original[i - 84]));
        EXPECT_LT(worst, tolerance) << frequency;
    }
}
struct RationalCase
{
    double sourceSr;
    double destSr;
    long long up;
    long long down;
};

// Over time the outputs follow the exact ratio L/M: after T input frames there are
// ⌈(L·(T + ⌊N/L⌋) − N) / M⌉ of them, also after the counters have wrapped, and a sine comes
// out as the same sine delayed by the latency, without a jump at the wrap.
TEST(KRNSRC, RationalFrameCountsFollowTheRatioAcrossTheCounterWrap)
{
    for (const RationalCase& k : {RationalCase{44100, 48000, 160, 147}, RationalCase{48000, 44100, 147, 160}})
    {
        const auto src = makeConverter<double>(k.sourceSr, k.destSr, 512);
        const long long n = src->numTaps();
        const long long history = n / k.up;
        const double frequency = 997.0;
        const Signal input = sine(static_cast<std::size_t>(2.5 * k.sourceSr), frequency, k.sourceSr, 0.5);
        std::mt19937 rng(1);
        std::uniform_int_distribution<unsigned int> length(1, 512);
        long long consumed = 0;
        long long produced = 0;
        const std::vector<Signal> out = convert(
            *src, {input}, [&](unsigned int call) { return call % 3 == 0 ? 512 : length(rng); },
            [&](unsigned int taken, unsigned int frames) {
                consumed += taken;
                produced += frames;
                const long long expected = (k.up * (consumed + history) - n + k.down - 1) / k.down;
                ASSERT_EQ(produced, expected) << "after " << consumed << " input frames";
            });
        ASSERT_GT(out[0].size(), static_cast<std::size_t>(2 * k.destSr));

        const Signal expected = sine(out[0].size(), frequency, k.destSr, 0.5, src->getLatency());
        double worst = 0.0;
        for (std::size_t i = 30000; i < out[0].size(); ++i)
            worst = std::max(worst, std::abs(static_cast<double>(out[0][i]) - expected[i]));
        EXPECT_LT(worst, 0.5 * (std::pow(10.0, -132.0 / 20.0) + 2 * 0x1p-24)) << k.sourceSr << " -> " << k.destSr;
    }
}
struct ConversionCase
{
    double sourceSr;
    double destSr;
};

constexpr ConversionCase kConversions[] = {{48000, 96000}, {96000, 48000}, {44100, 48000}, {48000, 48000}};

std::string describe(const ConversionCase& k)
{
    return std::to_string(k.sourceSr) + " -> " + std::to_string(k.destSr);
}

TYPED_TEST(KRNSRCSignal, ResetStartsOverAsAFreshConverter)
{
    for (const ConversionCase& k : kConversions)
    {
        const Signal input = krn_test::randomValues<float>(3000, 2);
        const auto fresh = makeConverter<TypeParam>(k.sourceSr, k.destSr, 100);
        const auto used = makeConverter<TypeParam>(k.sourceSr, k.destSr, 100);
        convert(*used, krn_test::randomValues<float>(777, 3), 100);
        used->reset();
        EXPECT_EQ(convert(*used, input, 100), convert(*fresh, input, 100)) << describe(k);
    }
}

// Three channels run as a pair and a single channel: each must come out as if converted alone.
TYPED_TEST(KRNSRCSignal, ChannelsConvertIndependently)
{
    for (const ConversionCase& k : kConversions)
    {
        std::vector<Signal> input;
        for (unsigned int seed = 4; seed < 7; ++seed)
            input.push_back(krn_test::randomValues<float>(2000, seed));
        const auto together = makeConverter<TypeParam>(k.sourceSr, k.destSr, 128, 3);
        const std::vector<Signal> out = convert(*together, input, [](unsigned int) { return 128u; });
        for (unsigned int c = 0; c < 3; ++c)
        {
            const auto alone = makeConverter<TypeParam>(k.sourceSr, k.destSr, 128);
            EXPECT_EQ(out[c], convert(*alone, input[c], 128)) << describe(k) << " channel " << c;
        }
    }
}

TYPED_TEST(KRNSRCSignal, OneSourceChannelFeedsEveryChannel)
{
    for (const ConversionCase& k : kConversions)
    {
        const auto src = makeConverter<TypeParam>(k.sourceSr, k.destSr, 128, 2);
        KRNArrayM<float> in(1, 128);
        KRNArrayM<float> out(2, src->destCapacity());
        const Signal input = krn_test::randomValues<float>(128, 7);
        std::copy(input.begin(), input.end(), in[0]);
        unsigned int produced = 0;
        src->processSrc(in, 128, out, &produced);
        ASSERT_GT(produced, 0u) << describe(k);
        EXPECT_TRUE(std::equal(out[0], out[0] + produced, out[1])) << describe(k);
    }
}

// The float twin skips filtering while the whole history is zeros; it must never cut a filter
// tail short nor miss the first sound: it follows the double twin throughout.
TEST(KRNSRC, SilenceSkippingFollowsTheFilteredSignal)
{
    for (const ConversionCase& k : {ConversionCase{48000, 96000}, ConversionCase{96000, 48000}})
    {
        Signal input(4000, 0.0f);
        input[500] = 1.0f;   // a tail that spans many blocks of 16
        input[2000] = -0.5f; // the first frame of a block after a long silence
        const auto single = makeConverter<float>(k.sourceSr, k.destSr, 16);
        const auto reference = makeConverter<double>(k.sourceSr, k.destSr, 16);
        const Signal a = convert(*single, input, 16);
        const Signal b = convert(*reference, input, 16);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_NEAR(a[i], b[i], 1e-6) << describe(k) << " frame " << i;
        // Digital silence before the filter reaches the first sound stays exact.
        const long silentOutputs = k.destSr > k.sourceSr ? 800 : 50;
        EXPECT_TRUE(std::all_of(a.begin(), a.begin() + silentOutputs, [](float v) { return v == 0.0f; }));
    }
}

TYPED_TEST(KRNSRCSignal, ProcessingAndResetAllocateNothing)
{
    for (const ConversionCase& k : kConversions)
    {
        const auto src = makeConverter<TypeParam>(k.sourceSr, k.destSr, 1024, 2);
        KRNArrayM<float> in(2, 1024);
        KRNArrayM<float> out(2, src->destCapacity());
        const Signal input = krn_test::randomValues<float>(1024, 8);
        std::copy(input.begin(), input.end(), in[0]);
        unsigned int produced = 0;
        AllocationCounter counter;
        for (const unsigned int n : {1024u, 5u, 0u, 1024u})
            src->processSrc(in, n, out, &produced);
        src->reset();
        src->processSrc(in, 1024, out, &produced);
        EXPECT_EQ(counter.count(), 0) << describe(k);
    }
}
} // namespace

}  // namespace src_signal_tests
