// Dither noise: the congruential bank against a scalar model, the triangular distribution of
// its output, reproducibility after seeding.
#include "dsp/KRNDitherNoiseSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace dither_noise_source_tests {

namespace
{
// The generator as described: a Mersenne Twister seeds and refreshes a bank of congruential
// states stepped in double arithmetic; pairs of centred states make one sample.
class ScalarModel
{
public:
    ScalarModel(unsigned int blockSize, std::uint32_t seed) : mTwister(seed), mState(2 * blockSize)
    {
        for (double& s : mState)
            s = uniform();
    }

    // Takes n up to the block size, as 2n states are read. A shorter call steps the first 2n
    // states and leaves the rest as they were.
    std::vector<double> generate(unsigned int n, double peak)
    {
        // The position advances before it is used, so the first call refreshes state 1, and state
        // 0 comes up after the wrap. One state is refreshed per call, even when it lies beyond the
        // 2n that are stepped.
        mReplace = mReplace + 1 == mState.size() ? 0 : mReplace + 1;
        mState[mReplace] = uniform();
        std::vector<double> out(n);
        for (unsigned int j = 0; j < 2 * n; ++j)
        {
            // The last factor is 1/2147483647, so the fractional part times 2147483647 is the
            // remainder. The product can exceed 53 bits and is rounded; such a difference grows by
            // the multiplier at the next step, so the order of operations must stay.
            const double x = (mState[j] * 2147483629.0 + 2147483587.0) * 4.656612875245797e-10;
            mState[j] = (x - std::trunc(x)) * 2147483647.0;
        }
        for (unsigned int i = 0; i < n; ++i)
            out[i] = ((mState[2 * i] - 1073741823.0) + (mState[2 * i + 1] - 1073741823.0)) * (peak / 2147483646.0);
        return out;
    }

private:
    double uniform()
    {
        // Two statements fix which draw is the low word; within one expression the order of the
        // calls would be unspecified.
        const double low = mTwister();
        const double high = mTwister();
        return (high * 4294967296.0 + low) * 5.421010862427522e-20 * 2147483647.0;
    }

    std::mt19937 mTwister;
    std::vector<double> mState;
    std::size_t mReplace = 0;
};

std::vector<double> generate(KRNDitherNoiseSource& source, unsigned int n)
{
    std::vector<double> out(n);
    source.generate(out.data(), n);
    return out;
}

TEST(KRNDitherNoiseSource, FollowsTheScalarModelAcrossCallsAndChannels)
{
    constexpr unsigned int blockSize = 64;
    KRNDitherNoiseSource source(blockSize, 33333);
    const double lsb = std::exp2(-23);
    source.setScale(lsb / 1073741823.0);
    source.setAmount(0.8);
    ScalarModel model(blockSize, 33333);
    // The short calls show that unused states keep their values: 17 samples step 34 of the 128
    // states, and the next 64 samples use them all again.
    for (unsigned int n : {64u, 17u, 64u, 1u, 40u})
    {
        const std::vector<double> expected = model.generate(n, 0.8 * lsb);
        const std::vector<double> got = generate(source, n);
        for (unsigned int i = 0; i < n; ++i)
            ASSERT_NEAR(got[i], expected[i], 1e-12 * lsb) << "n " << n << " i " << i;
    }
}

TEST(KRNDitherNoiseSource, OutputIsTriangularWithPeaksAtTheAmount)
{
    constexpr unsigned int blockSize = 512;
    KRNDitherNoiseSource source(blockSize, 33333);
    source.setScale(1.0 / 1073741823.0); // an LSB of 1
    source.setAmount(0.6);
    constexpr int bins = 12;
    std::vector<double> histogram(bins, 0.0);
    double sum = 0.0;
    double sumSquares = 0.0;
    constexpr int blocks = 400;
    for (int b = 0; b < blocks; ++b)
        for (double v : generate(source, blockSize))
        {
            // A centred state can reach just under 1073741824, one more than the divisor assumes,
            // so the peak may be passed by about 1e-9 of its size.
            ASSERT_LE(std::abs(v), 0.6 * (1.0 + 1e-8));
            sum += v;
            sumSquares += v * v;
            // A value of 0.6 would give bin 12, hence the limit to 11. One slightly below -0.6
            // truncates towards zero into bin 0.
            histogram[std::min(bins - 1, static_cast<int>((v + 0.6) / 1.2 * bins))] += 1.0;
        }
    const double count = double{blocks} * blockSize;
    EXPECT_NEAR(sum / count, 0.0, 0.005);
    EXPECT_NEAR(sumSquares / count, 0.36 / 6.0, 0.002); // variance of a triangle of peak A: A²/6
    for (int i = 0; i < bins; ++i)
    {
        // The share of a triangle over [-1, 1] in the bin [a, b].
        const double a = -1.0 + 2.0 * i / bins;
        const double b = a + 2.0 / bins;
        // Integral of the triangle up to x. Bin 0 ends at -5/6 and so holds 0.5 * (1/6)² = 0.0139
        // of the samples; bin 5, next to the centre, holds 0.153.
        const auto cdf = [](double x) { return x < 0 ? 0.5 * (1 + x) * (1 + x) : 1 - 0.5 * (1 - x) * (1 - x); };
        EXPECT_NEAR(histogram[i] / count, cdf(b) - cdf(a), 0.004) << "bin " << i;
    }
}

TEST(KRNDitherNoiseSource, SeedingRestartsTheSequence)
{
    KRNDitherNoiseSource source(32, 33333);
    const std::vector<double> first = generate(source, 32);
    const std::vector<double> second = generate(source, 20);
    // Seeding has to restore the refresh position as well as the states, or the repeated calls
    // would replace different states and drift from the first run.
    source.seed(33333);
    EXPECT_EQ(generate(source, 32), first);
    EXPECT_EQ(generate(source, 20), second);
}

TEST(KRNDitherNoiseSource, SilentWithoutAmountOrScale)
{
    KRNDitherNoiseSource source(8, 33333);
    EXPECT_FALSE(source.isSilent());
    source.setAmount(0.0);
    EXPECT_TRUE(source.isSilent());
    // The amount is restored first, so the silence that follows comes from the scale alone.
    source.setAmount(0.8);
    source.setScale(0.0);
    EXPECT_TRUE(source.isSilent());
}
} // namespace

}  // namespace dither_noise_source_tests
