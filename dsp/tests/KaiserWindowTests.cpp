// Kaiser window: values against the closed form with the standard library's Bessel function,
// exact symmetry, the peak and edge values of both forms.
#include "dsp/KRNKaiserWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kaiser_window_tests {

namespace
{
double referenceI0(double x)
{
    return std::cyl_bessel_i(0.0, x);
}

// I0(beta·√(1 − (2i/m − 1)²)) / I0(beta), the textbook window.
double referenceFull(unsigned int i, unsigned int count, double beta)
{
    // Maps i from 0…count − 1 onto −1…1; the 2.0 keeps the division out of integers. With count
    // 11, i = 5 gives r = 0 and the value 1, while i = 0 gives r = −1 and the value 1 / I0(beta).
    // A count of 1 would divide by zero.
    const double r = 2.0 * i / (count - 1) - 1.0;
    return referenceI0(beta * std::sqrt(1.0 - r * r)) / referenceI0(beta);
}

std::vector<double> window(unsigned int count, bool half, double beta)
{
    // No window value is negative, so an element that kaiserWindow leaves unwritten stays at −1
    // and fails the comparisons.
    std::vector<double> w(count, -1.0);
    kaiserWindow(w.data(), count, half, beta);
    return w;
}

TEST(KaiserWindow, BetaZeroGivesOnes)
{
    for (bool half : {false, true})
        for (double v : window(9, half, 0.0))
            EXPECT_EQ(v, 1.0) << (half ? "half" : "full");
}

TEST(KaiserWindow, EdgeOfBetaFiveIsTheReciprocalOfI0OfFive)
{
    // I0(5) = 27.2398718236… (published tables).
    const std::vector<double> w = window(11, false, 5.0);
    EXPECT_NEAR(1.0 / w.front(), 27.2398718236, 1e-9);
    EXPECT_NEAR(1.0 / w.back(), 27.2398718236, 1e-9);
}

struct WindowCase
{
    unsigned int count;
    double beta;
};

class KaiserFullWindow : public testing::TestWithParam<WindowCase>
{
};

TEST_P(KaiserFullWindow, MatchesTheClosedFormAndIsExactlySymmetric)
{
    const auto [count, beta] = GetParam();
    const std::vector<double> w = window(count, false, beta);
    for (unsigned int i = 0; i < count; ++i)
    {
        // The tolerance is relative because the edges get tiny: at beta 20 they are about 2.3e-8,
        // where a fixed bound would check fewer digits.
        EXPECT_NEAR(w[i], referenceFull(i, count, beta), 1e-13 * referenceFull(i, count, beta)) << "i " << i;
        EXPECT_EQ(w[i], w[count - 1 - i]) << "i " << i;
    }
    // Only an odd count has a sample on the peak: 11 has index 5, while 64 has its peak between 31
    // and 32.
    if (count % 2 == 1)
    {
        EXPECT_NEAR(w[count / 2], 1.0, 1e-15);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, KaiserFullWindow,
                         testing::Values(WindowCase{2, 3.0}, WindowCase{11, 5.0}, WindowCase{64, 8.6},
                                         WindowCase{257, 15.0}, WindowCase{1024, 20.0}));

TEST(KaiserWindow, HalfWindowRunsFromThePeakToTheEdgeOfTheDoubleLengthWindow)
{
    constexpr unsigned int count = 304;
    const std::vector<double> half = window(count, true, 5.0);
    // 2 · 304 − 1 = 607 samples put the peak at index 303 = count − 1, so half[k] pairs with
    // full[303 + k] and the last pair is the edge at 606.
    const std::vector<double> full = window(2 * count - 1, false, 5.0);
    EXPECT_NEAR(half.front(), 1.0, 1e-15);
    EXPECT_NEAR(half.back(), 1.0 / referenceI0(5.0), 1e-15);
    for (unsigned int k = 0; k < count; ++k)
        EXPECT_NEAR(half[k], full[count - 1 + k], 1e-14) << "k " << k;
    for (unsigned int k = 1; k < count; ++k)
        EXPECT_LT(half[k], half[k - 1]) << "k " << k;
}

TEST(KaiserWindow, CountZeroWritesNothing)
{
    // Lies outside the window's range of values, so a stray write shows.
    double sentinel = -7.0;
    kaiserWindow(&sentinel, 0, false, 5.0);
    kaiserWindow(&sentinel, 0, true, 5.0);
    EXPECT_EQ(sentinel, -7.0);
}
} // namespace

}  // namespace kaiser_window_tests
