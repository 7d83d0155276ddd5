// The dither's grouped error feedback against a per-sample reference: the feedback of every
// sample summed by the kernel object's own dotProduct (every variant this processor runs), or
// by the scalar model of each kernel order (so also the orders of variants this processor
// cannot run), then quantised. Samples and errors must agree bit for bit.
#include "dsp/KRNErrorFeedback.h"
#include "dsp/errorfeedback/Builds.h"
#include "testing/KernelTestSupport.h"
#include "testing/SumOrderModels.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace error_feedback_tests {

namespace
{
using KRNErrorFeedback::Channel;
using KRNErrorFeedback::Run;

constexpr double kScale = 8388608.0; // 24 bits
// The taps of the product's rates (304·2^k − 1) and a filter shorter than a block step; for the
// kernel objects also one whose last block step ends right at the newest error, which takes
// the per-sample path.
const std::vector<unsigned int> kBuildTapCounts = {303, 599, 1199, 2399, 7};
const std::vector<unsigned int> kAllTapCounts = {303, 599, 1199, 2399, 7, 16};
const unsigned int kLengths[] = {1, 7, 8, 9, 100};

// Values of both signs over 2^−8 … 2^8 times the unit, so that the order of a sum shows in
// its last bits.
std::vector<double> mixedValues(std::size_t n, double unit, std::mt19937& random)
{
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::vector<double> values(n);
    for (double& v : values)
        v = std::ldexp(mantissa(random) * unit, static_cast<int>(random() % 17) - 8);
    return values;
}

// One channel's samples, noise and history (taps past errors, then room for the run).
struct ChannelData
{
    std::vector<double> samples;
    std::vector<double> noise;
    std::vector<double> errors;
};

struct Case
{
    Run run;
    std::vector<double> filter;
    std::vector<ChannelData> channels;
};

Case makeCase(unsigned int taps, unsigned int length, unsigned int count, std::uint32_t seed)
{
    std::mt19937 random(seed);
    Case k;
    k.filter = mixedValues(taps, 0.01, random);
    for (unsigned int c = 0; c < count; ++c)
    {
        ChannelData d{mixedValues(length, 0.05, random), mixedValues(length, 1.0 / kScale, random),
                      mixedValues(taps + length, 0.5 / kScale, random)};
        k.channels.push_back(d);
    }
    k.run = {k.filter.data(), taps, kScale, 1.0 / kScale, length};
    return k;
}

std::vector<Channel> channelsOf(Case& k)
{
    std::vector<Channel> channels;
    for (ChannelData& d : k.channels)
        channels.push_back({d.samples.data(), d.noise.data(), d.errors.data() + k.run.taps});
    return channels;
}

// The per-sample definition: feedback(history, filter, taps) for sample i of each channel,
// then v = x − feedback, y = trunc(w + copysign(0.49999999999999994, w))/scale for
// w = (noise + v)·scale, and the error y − v appended to the history.
using Feedback = std::function<double(const double* history, const double* filter, unsigned int taps)>;

void referenceRun(Case& k, const Feedback& feedback)
{
    const unsigned int taps = k.run.taps;
    for (unsigned int i = 0; i < k.run.length; ++i)
        for (ChannelData& d : k.channels)
        {
            const double v = d.samples[i] - feedback(d.errors.data() + i, k.filter.data(), taps);
            const double w = (d.noise[i] + v) * kScale;
            const double y = std::trunc(w + std::copysign(0.49999999999999994, w)) / kScale;
            d.errors[taps + i] = y - v;
            d.samples[i] = y;
        }
}

void expectSameBits(const Case& expected, const Case& actual)
{
    for (std::size_t c = 0; c < expected.channels.size(); ++c)
    {
        const ChannelData& e = expected.channels[c];
        const ChannelData& a = actual.channels[c];
        for (std::size_t i = 0; i < e.samples.size(); ++i)
        {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(a.samples[i]), std::bit_cast<std::uint64_t>(e.samples[i]))
                << "channel " << c << " sample " << i;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(a.errors[i + expected.run.taps]),
                      std::bit_cast<std::uint64_t>(e.errors[i + expected.run.taps]))
                << "channel " << c << " error " << i;
        }
    }
}

// Every case of taps, run length and channel count: the grouped run against the reference.
void forEveryCase(const std::vector<unsigned int>& tapCounts, const std::function<void(Case&)>& grouped,
                  const Feedback& feedback)
{
    std::uint32_t seed = 1;
    for (const unsigned int taps : tapCounts)
        for (const unsigned int length : kLengths)
            for (const unsigned int count : {1u, 2u})
            {
                SCOPED_TRACE(std::to_string(taps) + " taps, " + std::to_string(length) + " samples, " +
                             std::to_string(count) + " channels");
                Case expected = makeCase(taps, length, count, seed);
                Case actual = makeCase(taps, length, count, seed++);
                referenceRun(expected, feedback);
                grouped(actual);
                expectSameBits(expected, actual);
            }
}

TEST(KRNErrorFeedback, EveryKernelVariantGivesTheResultsOfItsDotProductPerSample)
{
    for (const krn_test::VariantKernels& v : krn_test::runnableKernels())
    {
        SCOPED_TRACE(v.variant.name);
        const KRNSIMD& kernels = *v.kernels;
        forEveryCase(
            kAllTapCounts,
            [&](Case& k) {
                const std::vector<Channel> channels = channelsOf(k);
                KRNErrorFeedback::quantise(kernels, k.run, channels.data(), static_cast<unsigned int>(channels.size()));
            },
            [&](const double* history, const double* filter, unsigned int taps) {
                double sum = 0.0;
                kernels.dotProduct(history, filter, &sum, taps);
                return sum;
            });
    }
}

// Each build with the order it follows, and the processor level and FMA3 flag it needs.
struct Build
{
    const char* name;
    KRNErrorFeedback::builds::Build run;
    krn_test::SumShape order;
    krn_test::Variant needs;
};

const Build kBuilds[] = {
    {"sse41", KRNErrorFeedback::builds::sse41, {2, 4}, {"", 5, false, 0}},
    {"avx", KRNErrorFeedback::builds::avx, {4, 4}, {"", 7, false, 0}},
    {"avxFma", KRNErrorFeedback::builds::avxFma, {4, 4, false, true}, {"", 7, true, 0}},
    {"avxFmaWide", KRNErrorFeedback::builds::avxFmaWide, {8, 4, true, true}, {"", 7, true, 0}},
};

Feedback modelled(const krn_test::SumShape& order)
{
    return [order](const double* history, const double* filter, unsigned int taps) {
        return krn_test::orderedSum<double>(taps, order, true, [&](unsigned int i) {
            return std::pair{history[i], filter[i]};
        });
    };
}

TEST(KRNErrorFeedback, EveryBuildFollowsTheModelOfItsKernelOrder)
{
    for (const Build& b : kBuilds)
    {
        SCOPED_TRACE(b.name);
        if (!krn_test::runnableHere(b.needs))
            continue;
        forEveryCase(
            kBuildTapCounts,
            [&](Case& k) {
                const std::vector<Channel> channels = channelsOf(k);
                b.run(k.run, channels.data(), static_cast<unsigned int>(channels.size()));
            },
            modelled(b.order));
    }
}

// The test values tell the orders apart: no two orders give the same errors for 303 taps.
TEST(KRNErrorFeedback, TheOrdersDifferOnTheTestValues)
{
    std::vector<std::vector<double>> errors;
    for (const Build& b : kBuilds)
    {
        Case k = makeCase(303, 100, 1, 5);
        referenceRun(k, modelled(b.order));
        errors.push_back(k.channels[0].errors);
    }
    for (std::size_t a = 0; a < errors.size(); ++a)
        for (std::size_t b = a + 1; b < errors.size(); ++b)
            EXPECT_NE(errors[a], errors[b]) << kBuilds[a].name << " and " << kBuilds[b].name;
}
} // namespace

}  // namespace error_feedback_tests
