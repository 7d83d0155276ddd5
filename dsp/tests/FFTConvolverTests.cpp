// FFT convolver: sizes, the crossover of the cost model, and both paths against a convolution
// summed in the test.
#include "dsp/KRNFFTConvolver.h"
#include "dsp/tests/AllocationCounter.h"
#include "testing/RandomValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace fft_convolver_tests {

namespace
{
// output[j] = Σ h[k]·input[j + L − 1 − k], in long double.
template <typename T>
std::vector<long double> convolve(const std::vector<T>& h, const std::vector<T>& input, unsigned int n)
{
    // The input must hold n + L − 1 samples: L − 1 of history, then the n samples that line up
    // with the output. With L = 3, out[0] reads input[2], input[1] and input[0] for k = 0, 1, 2,
    // so the first tap meets the newest sample.
    std::vector<long double> out(n);
    for (unsigned int j = 0; j < n; ++j)
    {
        long double sum = 0;
        for (std::size_t k = 0; k < h.size(); ++k)
            sum += static_cast<long double>(h[k]) * input[j + h.size() - 1 - k];
        out[j] = sum;
    }
    return out;
}

// Absolute tolerances for ASSERT_NEAR, not relative ones. The reference sum is kept in long
// double, so the room is meant for the convolver's own rounding in T.
template <typename T>
constexpr double kTolerance = std::is_same_v<T, float> ? 2e-5 : 1e-12;

struct SizeCase
{
    unsigned int maxLength;
    unsigned int fftSize;
};

TEST(KRNFFTConvolver, FFTSizeIsTheSmallestPowerOfTwoAboveTwiceTheLongestImpulse)
{
    // The pairs 256 → 512 and 257 → 1024 pin the boundary: a size equal to twice the longest
    // impulse is enough, and one tap more doubles it. For 169, twice the length is 338, which
    // rounds up to 512 and leaves blocks of 256.
    for (const SizeCase& k : {SizeCase{1, 2}, SizeCase{2, 4}, SizeCase{169, 512}, SizeCase{256, 512},
                              SizeCase{257, 1024}, SizeCase{300, 1024}})
    {
        const KRNFFTConvolver<double> convolver(k.maxLength);
        EXPECT_EQ(convolver.fftSize(), k.fftSize) << k.maxLength;
        EXPECT_EQ(convolver.blockSize(), k.fftSize / 2) << k.maxLength;
    }
}

struct CrossoverCase
{
    unsigned int maxLength;
    unsigned int impulseLength;
    // Signed, because the crossover drops below zero when the direct path is cheaper at every
    // length.
    int doubleCrossover;
};

// n ≥ c exactly when n·L ≥ 8·n·log2(H) + 16·(2H − 1)·log2(H): worked out by hand for these.
TEST(KRNFFTConvolver, CrossoverFollowsTheCostModel)
{
    // H is the block size, half the FFT size. For 169 taps log2(H) is 8, so each output sample
    // saves 169 − 64 = 105 and the fixed part is 16·511·8 = 65408; 65408 / 105 ≈ 622.9, hence 623.
    // With 63 taps the saving is −1, which gives −65408.
    const CrossoverCase cases[] = {
        {169, 169, 623},   // H 256
        {300, 300, 646},   // H 512
        {1000, 1000, 356}, // H 1024
        {169, 63, -65408}, // fewer taps than 8·log2(H): negative, direct for every n
    };
    for (const CrossoverCase& k : cases)
    {
        KRNFFTConvolver<double> convolver(k.maxLength);
        const std::vector<double> h(k.impulseLength, 0.5);
        convolver.setImpulse(h.data(), k.impulseLength, false);
        EXPECT_EQ(convolver.crossoverLength(), k.doubleCrossover) << k.maxLength << " " << k.impulseLength;
    }
    // The float twin weighs an FFT block at 1.33 in place of 2.
    KRNFFTConvolver<float> single(169);
    const std::vector<float> h(169, 0.5f);
    single.setImpulse(h.data(), 169, false);
    // Only the fixed part shrinks with the weight: 65408·1.33/2 ≈ 43497, and divided by the same
    // 105 that is about 414.
    EXPECT_EQ(single.crossoverLength(), 414);
}

template <typename T>
class KRNFFTConvolverPaths : public testing::Test
{
};
using Precisions = testing::Types<float, double>;
TYPED_TEST_SUITE(KRNFFTConvolverPaths, Precisions);

// Lengths on both sides of the crossover and at the block edges of the FFT path.
TYPED_TEST(KRNFFTConvolverPaths, BothPathsMatchTheConvolutionSum)
{
    using T = TypeParam;
    struct Case
    {
        unsigned int maxLength;
        unsigned int impulseLength;
    };
    // The cases cover a length that is no power of two, an impulse that fills the block of 256
    // completely, one shorter than the convolver's maximum, and one with too few taps for the FFT
    // ever to pay off.
    for (const Case k : {Case{169, 169}, Case{256, 256}, Case{300, 200}, Case{169, 40}})
    {
        KRNFFTConvolver<T> convolver(k.maxLength);
        const std::vector<T> h = krn_test::randomValues<T>(k.impulseLength, k.impulseLength);
        convolver.setImpulse(h.data(), k.impulseLength, false);
        const unsigned int blockSize = convolver.blockSize();
        // A negative crossover wraps to a huge unsigned value here: 40 taps in double give about
        // −2725, which becomes more than four thousand million. The test against 4000 below then
        // leaves out the lengths around the crossover, which would be meaningless or far too large
        // to allocate.
        const unsigned int crossover = static_cast<unsigned int>(convolver.crossoverLength());
        std::vector<unsigned int> lengths = {1, 2, blockSize, blockSize + 1, 3 * blockSize + 5, 5000};
        if (crossover < 4000)
            lengths.insert(lengths.end(), {crossover - 1, crossover, crossover + blockSize});
        // One convolver serves all lengths in turn, so anything a call left behind in the work
        // arrays would show up in the next.
        for (const unsigned int n : lengths)
        {
            const std::vector<T> input = krn_test::randomValues<T>(n + k.impulseLength - 1, n);
            // The extra element past n is a guard: it must still be 7 after the call.
            std::vector<T> output(n + 1, T(7));
            convolver.process(input.data(), output.data(), n);
            const std::vector<long double> expected = convolve(h, input, n);
            for (unsigned int j = 0; j < n; ++j)
                ASSERT_NEAR(output[j], expected[j], kTolerance<T>)
                    << "L " << k.impulseLength << " n " << n << " j " << j;
            EXPECT_EQ(output[n], T(7)) << "wrote past n = " << n;
        }
    }
}

// A NaN in the history reaches only the outputs that read it when convolving directly, and the
// whole first block through the FFT: so the path switches exactly at the crossover.
TEST(KRNFFTConvolver, PathSwitchesAtTheCrossover)
{
    KRNFFTConvolver<double> convolver(169);
    const std::vector<double> h = krn_test::randomValues<double>(169, 1);
    convolver.setImpulse(h.data(), 169, false);
    const unsigned int crossover = static_cast<unsigned int>(convolver.crossoverLength());
    // Here the crossover is 623, so n is 622 and then 623.
    for (const unsigned int n : {crossover - 1, crossover})
    {
        std::vector<double> input = krn_test::randomValues<double>(n + 168, 2);
        input[0] = std::numeric_limits<double>::quiet_NaN();
        std::vector<double> output(n);
        convolver.process(input.data(), output.data(), n);
        EXPECT_TRUE(std::isnan(output[0]));
        // Computed directly, output[1] reads input[1] to input[169] and misses the NaN at
        // input[0]. A transform mixes every input sample into every bin, so there the NaN reaches
        // output[1] too.
        EXPECT_EQ(std::isnan(output[1]), n >= crossover) << n;
    }
}

TEST(KRNFFTConvolver, FewTapsTakeTheDirectPathForEveryLength)
{
    KRNFFTConvolver<double> convolver(169);
    const std::vector<double> h = krn_test::randomValues<double>(63, 3);
    convolver.setImpulse(h.data(), 63, false);
    // Larger than 65408, the magnitude of the crossover for 63 taps, so a comparison that lost the
    // sign would choose the FFT here and fail the test.
    const unsigned int n = 100000;
    std::vector<double> input = krn_test::randomValues<double>(n + 62, 4);
    input[0] = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> output(n);
    convolver.process(input.data(), output.data(), n);
    EXPECT_FALSE(std::isnan(output[1]));
}

// The last argument of setImpulse tells that the taps come in reverse order. The outputs are
// compared exactly, not within a tolerance, so both orders must lead to the same arithmetic. 150
// taps cross over at about 761 in double and 506 in float, so 10 runs the direct path and 2000 the
// FFT.
TYPED_TEST(KRNFFTConvolverPaths, ReversedImpulseGivesTheSameOutput)
{
    using T = TypeParam;
    const std::vector<T> h = krn_test::randomValues<T>(150, 5);
    const std::vector<T> reversed(h.rbegin(), h.rend());
    KRNFFTConvolver<T> natural(169);
    KRNFFTConvolver<T> backwards(169);
    natural.setImpulse(h.data(), 150, false);
    backwards.setImpulse(reversed.data(), 150, true);
    for (const unsigned int n : {10u, 2000u})
    {
        const std::vector<T> input = krn_test::randomValues<T>(n + 149, 6);
        std::vector<T> a(n);
        std::vector<T> b(n);
        natural.process(input.data(), a.data(), n);
        backwards.process(input.data(), b.data(), n);
        EXPECT_EQ(a, b) << n;
    }
}

TYPED_TEST(KRNFFTConvolverPaths, ZeroLengthWritesNothing)
{
    using T = TypeParam;
    // One tap: the crossover is 0, so even n = 0 would take the FFT path.
    KRNFFTConvolver<T> convolver(1);
    const T tap = T(2);
    convolver.setImpulse(&tap, 1, false);
    // The block size is 1 and log2(1) is 0, so both cost terms of the FFT vanish and every n
    // reaches the crossover.
    ASSERT_EQ(convolver.crossoverLength(), 0);
    const T input = T(3);
    T output = T(9);
    convolver.process(&input, &output, 0);
    EXPECT_EQ(output, T(9));
    convolver.process(&input, &output, 1);
    EXPECT_NEAR(output, T(6), kTolerance<T>);
}

// The second impulse is shorter, so taps 100 to 255 of the first would remain audible if they were
// not cleared. At 3000 samples both impulses are past their crossover, so it is the FFT path that
// is checked.
TYPED_TEST(KRNFFTConvolverPaths, ReplacingTheImpulseLeavesNothingOfTheOldOne)
{
    using T = TypeParam;
    KRNFFTConvolver<T> convolver(256);
    const std::vector<T> first = krn_test::randomValues<T>(256, 7);
    const std::vector<T> second = krn_test::randomValues<T>(100, 8);
    convolver.setImpulse(first.data(), 256, false);
    const unsigned int n = 3000;
    // Sized for the longer impulse, 3000 + 256 − 1. With 100 taps the output still starts at
    // input[0] and simply leaves the last 156 samples unread.
    const std::vector<T> input = krn_test::randomValues<T>(n + 255, 9);
    std::vector<T> output(n);
    convolver.process(input.data(), output.data(), n);
    convolver.setImpulse(second.data(), 100, false);
    convolver.process(input.data(), output.data(), n);
    const std::vector<long double> expected = convolve(second, input, n);
    for (unsigned int j = 0; j < n; ++j)
        ASSERT_NEAR(output[j], expected[j], kTolerance<T>) << j;
}

TYPED_TEST(KRNFFTConvolverPaths, ProcessingAllocatesNothing)
{
    using T = TypeParam;
    KRNFFTConvolver<T> convolver(169);
    const std::vector<T> h = krn_test::randomValues<T>(169, 10);
    convolver.setImpulse(h.data(), 169, false);
    const std::vector<T> input = krn_test::randomValues<T>(4000 + 168, 11);
    std::vector<T> output(4000);
    // Counting starts once the convolver, its first impulse and the buffers exist. The calls that
    // follow take the direct path (10), the FFT path (4000) and an impulse change, which must also
    // manage with the memory it already has.
    AllocationCounter counter;
    convolver.process(input.data(), output.data(), 10);
    convolver.process(input.data(), output.data(), 4000);
    convolver.setImpulse(h.data(), 100, true);
    EXPECT_EQ(counter.count(), 0);
}
} // namespace

}  // namespace fft_convolver_tests
