// The power-series exponential against std::exp in double precision.

#include "ui/foundation/ZebSeriesExp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace series_exp_tests {

namespace
{
// Distance in units in the last place of the float nearest to the reference.
double ulpsFrom(float value, double reference)
{
    const auto nearest = static_cast<float>(reference);
    const float ulp = std::nextafter(nearest, std::numeric_limits<float>::infinity()) - nearest;
    return std::fabs(static_cast<double>(value) - reference) / ulp;
}
} // namespace

TEST(SeriesExp, MatchesTheExponential)
{
    EXPECT_EQ(seriesExp(0.0f), 1.0f);
    const float one = seriesExp(1.0f);
    EXPECT_TRUE(one == 2.7182817f || one == std::nextafter(2.7182817f, 0.0f) || one == std::nextafter(2.7182817f, 3.0f))
        << one;
    // The window's only argument: the residual e^-5 of its animations.
    EXPECT_LE(ulpsFrom(seriesExp(-5.0f), std::exp(-5.0)), 4.0) << seriesExp(-5.0f);
    for (const float x : {-2.5f, -0.5f, 0.25f, 3.0f, 8.0f, 12.0f})
        EXPECT_LE(std::fabs(seriesExp(x) - std::exp(static_cast<double>(x))) / std::exp(static_cast<double>(x)), 1e-5)
            << x;
}

// Outside the range the window uses the function still returns.
TEST(SeriesExp, ReturnsForAnyArgument)
{
    EXPECT_EQ(seriesExp(-500.0f), 0.0f);
    EXPECT_EQ(seriesExp(-std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_TRUE(std::isinf(seriesExp(100.0f)));
    EXPECT_TRUE(std::isinf(seriesExp(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(seriesExp(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace series_exp_tests
