// Partitioned and direct convolution against convolutions summed in the test, under many ways
// of feeding the same signal: whole blocks, single frames, uneven calls, switches between
// partial and whole calls, and runs longer than a block.
#include "dsp/KRNDirectConvolver.h"
#include "dsp/KRNPartitionedConvolver.h"
#include "testing/AllocationProbe.h"
#include "testing/RandomValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace partitioned_convolver_tests {

namespace
{
// y[t] = Σ over k ≤ t of h[k]·x[t − k]: the filter starting from silence, in long double.
template <typename T>
std::vector<long double> causalConvolution(const std::vector<T>& h, const std::vector<T>& x)
{
    std::vector<long double> y(x.size());
    for (std::size_t t = 0; t < x.size(); ++t)
    {
        long double sum = 0;
        for (std::size_t k = 0; k < h.size() && k <= t; ++k)
            sum += static_cast<long double>(h[k]) * x[t - k];
        y[t] = sum;
    }
    return y;
}

template <typename T>
using Channels = std::vector<std::vector<T>>;

// Call sizes, repeated until the signal ends; sizes above 128 go through processRun.
struct Pattern
{
    std::string name;
    std::vector<unsigned int> sizes;
    // No call brings a whole block into an empty collector, so every head is direct.
    bool partialOnly;
};

const std::vector<Pattern>& patterns()
{
    static const std::vector<Pattern> all = {
        {"whole blocks", {128}, false},
        {"single frames", {1}, true},
        {"37 frames", {37}, true},
        {"100 frames", {100}, true},
        {"partial then whole", {100, 28, 128, 128, 64, 64, 128, 1, 127, 128, 5}, false},
        {"mixed", {128, 1, 37, 128, 100, 128, 90, 38, 128}, false},
        {"runs above a block", {512, 300, 17, 1000}, false},
    };
    return all;
}

template <typename T>
Channels<T> randomChannels(unsigned int channels, std::size_t n, unsigned int seed)
{
    Channels<T> x;
    for (unsigned int c = 0; c < channels; ++c)
        x.push_back(krn_test::randomValues<T>(n, seed + c));
    return x;
}

// Feeds the signal in the pattern's calls at shifting offsets, alternately in place and into
// a second array, and returns what came out.
template <typename T>
Channels<T> feed(KRNPartitionedConvolver<T>& convolver, const Channels<T>& input, const Pattern& pattern)
{
    constexpr unsigned int kFrames = 1024;
    const auto channels = static_cast<unsigned int>(input.size());
    KRNArrayM<T> a(channels, kFrames);
    KRNArrayM<T> b(channels, kFrames);
    Channels<T> output(channels, std::vector<T>(input[0].size()));
    std::size_t position = 0;
    for (unsigned int call = 0; position < input[0].size(); ++call)
    {
        const auto n = static_cast<unsigned int>(
            std::min<std::size_t>(pattern.sizes[call % pattern.sizes.size()], input[0].size() - position));
        const bool run = n > KRNPartitionedConvolver<T>::kBlockSize;
        const unsigned int offset = run ? 0 : (call * 29) % (kFrames - n + 1);
        const bool inPlace = run || call % 2 == 0;
        for (unsigned int c = 0; c < channels; ++c)
            std::copy_n(input[c].begin() + position, n, a[c] + offset);
        if (run)
            convolver.processRun(a, n);
        else
            convolver.process(a, inPlace ? a : b, n, offset);
        for (unsigned int c = 0; c < channels; ++c)
            std::copy_n((inPlace ? a : b)[c] + offset, n, output[c].begin() + position);
        position += n;
    }
    return output;
}

template <typename T>
constexpr double kTolerance = std::is_same_v<T, float> ? 1e-4 : 1e-12;

template <typename T>
double largestError(const std::vector<T>& actual, const std::vector<long double>& expected)
{
    double worst = 0;
    for (std::size_t i = 0; i < actual.size(); ++i)
        worst = std::max(worst, static_cast<double>(std::abs(actual[i] - expected[i])));
    return worst;
}

template <typename T>
class KRNPartitionedConvolverTest : public testing::Test
{
};

using SampleTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(KRNPartitionedConvolverTest, SampleTypes);

// A single tap h[d] = 1 delays the signal by d; where every head is direct and d < 256 the
// tail partitions are all skipped and the delay is exact.
TYPED_TEST(KRNPartitionedConvolverTest, UnitTapDelaysBy)
{
    using T = TypeParam;
    constexpr unsigned int kLength = 2048;
    const Channels<T> input = randomChannels<T>(2, 4200, 1);
    for (const unsigned int delay : {0u, 100u, 255u, 256u, 1000u, kLength - 1})
    {
        std::vector<T> h(kLength, T(0));
        h[delay] = 1;
        for (const Pattern& pattern : patterns())
        {
            SCOPED_TRACE("delay " + std::to_string(delay) + ", " + pattern.name);
            KRNPartitionedConvolver<T> convolver(2, kLength);
            convolver.setImpulse(h.data(), kLength, T(-144.4944));
            const Channels<T> output = feed(convolver, input, pattern);
            const bool exact = pattern.partialOnly && delay < KRNPartitionedConvolver<T>::kHeadLength;
            for (unsigned int c = 0; c < 2; ++c)
                for (std::size_t t = 0; t < output[c].size(); ++t)
                {
                    const T expected = t >= delay ? input[c][t - delay] : T(0);
                    if (exact)
                        ASSERT_EQ(output[c][t], expected) << "channel " << c << ", sample " << t;
                    else
                        ASSERT_NEAR(output[c][t], expected, kTolerance<T>) << "channel " << c << ", sample " << t;
                }
        }
    }
}

// Feeds random channels through a convolver of `capacity` taps loaded with `taps`, under
// every pattern; the output must match the convolution with `heard`, the taps as they should
// sound.
template <typename T>
void expectConvolutionWith(const std::vector<T>& taps, unsigned int capacity, T floorDb, const std::vector<T>& heard,
                           unsigned int channels, double tolerance)
{
    const Channels<T> input = randomChannels<T>(channels, 3000, 11);
    std::vector<std::vector<long double>> expected;
    for (const std::vector<T>& x : input)
        expected.push_back(causalConvolution(heard, x));
    for (const Pattern& pattern : patterns())
    {
        SCOPED_TRACE(pattern.name);
        KRNPartitionedConvolver<T> convolver(channels, capacity);
        convolver.setImpulse(taps.data(), static_cast<unsigned int>(taps.size()), floorDb);
        const Channels<T> output = feed(convolver, input, pattern);
        for (unsigned int c = 0; c < channels; ++c)
            EXPECT_LE(largestError(output[c], expected[c]), tolerance) << "channel " << c;
    }
}

// Three channels take the paired and the single multiply-accumulate; an impulse length that
// is no multiple of 128 leaves the last partition zero-padded. The output is about
// √1200/√3 ≈ 20 in size; the tolerance is relative to that.
TYPED_TEST(KRNPartitionedConvolverTest, RandomImpulseMatchesDirectConvolution)
{
    using T = TypeParam;
    const std::vector<T> h = krn_test::randomValues<T>(1200, 7);
    expectConvolutionWith(h, 1280, T(-144.4944), h, 3, 20 * kTolerance<T>);
}

TEST(KRNPartitionedConvolver, OneChannelMatchesDirectConvolution)
{
    const std::vector<double> h = krn_test::randomValues<double>(512, 3);
    expectConvolutionWith(h, 512, -144.49439791871106, h, 1, 1e-12);
}

// With a floor of −20 dB a tail partition whose absolute tap sum is 0.05 of the largest tap is
// left out, one of 0.2 is kept.
TEST(KRNPartitionedConvolver, SkipsPartitionsBelowTheLevelFloor)
{
    std::vector<double> h(1024, 0.0);
    h[0] = 1;
    h[5 * 128 + 3] = 0.05;
    h[7 * 128 + 10] = 0.2;
    std::vector<double> heard = h;
    heard[5 * 128 + 3] = 0;
    expectConvolutionWith(h, 1024, -20.0, heard, 1, 1e-12);
}

// A reset convolver (left after partial calls, with a tail pending) and a new one give the
// same samples for the same input.
TEST(KRNPartitionedConvolver, ResetEqualsANewConvolver)
{
    const std::vector<double> h = krn_test::randomValues<double>(1024, 21);
    const Channels<double> before = randomChannels<double>(2, 1000, 22);
    const Channels<double> after = randomChannels<double>(2, 2000, 23);
    for (const Pattern& pattern : patterns())
    {
        KRNPartitionedConvolver<double> used(2, 1024);
        used.setImpulse(h.data(), 1024, -144.49439791871106);
        feed(used, before, Pattern{"uneven", {37, 100}, true});
        used.reset();
        KRNPartitionedConvolver<double> fresh(2, 1024);
        fresh.setImpulse(h.data(), 1024, -144.49439791871106);
        EXPECT_EQ(feed(used, after, pattern), feed(fresh, after, pattern)) << pattern.name;
        EXPECT_FALSE(used.bypass());
    }
}

TEST(KRNPartitionedConvolver, BypassedUntilAnImpulseIsSet)
{
    KRNPartitionedConvolver<float> convolver(2, 512);
    EXPECT_TRUE(convolver.bypass());
    EXPECT_EQ(convolver.numPartitions(), 4u);
    const std::vector<float> h(512, 0.25f);
    convolver.setImpulse(h.data(), 512, -144.4944f);
    EXPECT_FALSE(convolver.bypass());
}

TEST(KRNPartitionedConvolver, AllocatesNothingAfterConstruction)
{
    if (!AllocationProbe::canCount())
        GTEST_SKIP() << "allocations cannot be counted in this build";
    KRNPartitionedConvolver<double> convolver(3, 2048);
    const std::vector<double> h = krn_test::randomValues<double>(2048, 31);
    KRNArrayM<double> block(3, 1024);
    AllocationProbe::Counter counter;
    convolver.setImpulse(h.data(), 2048, -144.49439791871106);
    for (const unsigned int n : {128u, 1u, 37u, 90u, 38u, 128u, 128u})
        convolver.process(block, block, n, 3);
    convolver.processRun(block, 1000);
    convolver.reset();
    convolver.processRun(block, 700);
    EXPECT_EQ(counter.count(), 0u);
}

// Calls of any size up to the maximum block continue one signal; loading an impulse starts
// from silence.
TEST(KRNDirectConvolver, MatchesDirectConvolutionAndLoadingClearsTheHistory)
{
    const std::vector<double> h1 = krn_test::randomValues<double>(200, 41);
    const std::vector<double> h2 = krn_test::randomValues<double>(200, 42);
    const Channels<double> x1 = randomChannels<double>(2, 700, 43);
    const Channels<double> x2 = randomChannels<double>(2, 700, 45);
    KRNDirectConvolver<double> convolver(2, 64, 200);
    KRNArrayM<double> block(2, 64);

    const auto run = [&](const Channels<double>& x) {
        Channels<double> y(2, std::vector<double>(x[0].size()));
        const unsigned int sizes[] = {1, 17, 64, 63};
        for (std::size_t position = 0, call = 0; position < x[0].size(); ++call)
        {
            const auto n = static_cast<unsigned int>(std::min<std::size_t>(sizes[call % 4], x[0].size() - position));
            for (unsigned int c = 0; c < 2; ++c)
                std::copy_n(x[c].begin() + position, n, block[c]);
            convolver.process(block, block, n);
            for (unsigned int c = 0; c < 2; ++c)
                std::copy_n(block[c], n, y[c].begin() + position);
            position += n;
        }
        return y;
    };

    EXPECT_EQ(run(x1), x1) << "a new convolver holds a unit impulse";
    convolver.loadImpulse(h1.data());
    Channels<double> y = run(x1);
    for (unsigned int c = 0; c < 2; ++c)
        EXPECT_LE(largestError(y[c], causalConvolution(h1, x1[c])), 1e-12);
    convolver.loadImpulse(h2.data());
    EXPECT_FALSE(convolver.impulse().isUnitImpulse());
    y = run(x2);
    for (unsigned int c = 0; c < 2; ++c)
        EXPECT_LE(largestError(y[c], causalConvolution(h2, x2[c])), 1e-12);
}
} // namespace

}  // namespace partitioned_convolver_tests
