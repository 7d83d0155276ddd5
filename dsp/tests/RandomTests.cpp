// Mersenne Twister source: the published sequence and the uniform mapping.
#include "dsp/KRNRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace random_tests {

namespace
{
TEST(KRNRandom, SeedFiveThousandFourHundredEightyNineGivesThePublishedTenThousandthWord)
{
    KRNRandom random(1);
    // Reseeding must discard the state left by the constructor's seed 1, or the word checked below
    // would differ.
    random.seed(5489);
    std::uint32_t word = 0;
    for (int i = 0; i < 10000; ++i)
        word = random.draw();
    EXPECT_EQ(word, 4123659995u);
}

TEST(KRNRandom, FirstWordsOfTheReferenceSeedAreThePublishedOnes)
{
    // The first outputs of MT19937 seeded 5489 (the reference implementation's default).
    KRNRandom random(5489);
    for (std::uint32_t expected : {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u})
        EXPECT_EQ(random.draw(), expected);
}

TEST(KRNRandom, UniformJoinsTwoWordsLowFirstAndScalesToTheRange)
{
    KRNRandom words(33333);
    KRNRandom values(33333);
    for (int i = 0; i < 100; ++i)
    {
        // Separate statements fix the order of the two draws. Both generators start from one seed,
        // so uniform must use exactly two words per call or later rounds fall out of step.
        const double low = words.draw();
        const double high = words.draw();
        const double u = (low + high * 4294967296.0) / 18446744073709551616.0;
        EXPECT_DOUBLE_EQ(values.uniform(-3.0, 5.0), -3.0 + 8.0 * u) << "draw " << i;
    }
}

TEST(KRNRandom, SeedRestartsTheSequenceAndFillMatchesSuccessiveDraws)
{
    KRNRandom random(33333);
    std::vector<double> first(50);
    random.fill(first.data(), 50, 0.0, 2147483647.0);
    // Rewinds to the first word, so drawing one by one must repeat the values from fill bit for
    // bit.
    random.seed(33333);
    for (double expected : first)
        EXPECT_EQ(random.uniform(0.0, 2147483647.0), expected);
    for (double v : first)
    {
        EXPECT_GE(v, 0.0);
        // The upper bound is inclusive because rounding the joined 64-bit value to double can
        // bring the fraction to exactly 1.
        EXPECT_LE(v, 2147483647.0);
    }
}
} // namespace

}  // namespace random_tests
