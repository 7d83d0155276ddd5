// The single-precision arc tangent of two arrays: its angle against a long double reference over
// every quadrant and a wide range of magnitudes, the values std::atan2 gives at zeros,
// infinities and NaN, and the same bits whether an element goes through the four-wide path or
// the remainder, in place or not.
#include "platform/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace arc_tangent_test {

namespace
{
std::vector<float> arcTangents(const std::vector<float>& y, const std::vector<float>& x)
{
    std::vector<float> z(y.size());
    const int n = static_cast<int>(y.size());
    vplat::vvatan2f(z.data(), y.data(), x.data(), &n);
    return z;
}

TEST(ArcTangent, WithinThreeTenMillionthsOfTheAngleInEveryQuadrant)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> mantissa(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::vector<float> y(100003), x(y.size());
    for (std::size_t i = 0; i < y.size(); ++i)
    {
        y[i] = std::ldexp(mantissa(random), exponent(random));
        // Every third pair of a similar size, every seventh on a diagonal.
        x[i] = i % 3 == 0 ? y[i] * std::ldexp(mantissa(random), 2) : std::ldexp(mantissa(random), exponent(random));
        if (i % 7 == 0)
            x[i] = i % 2 == 0 ? y[i] : -y[i];
    }
    const std::vector<float> z = arcTangents(y, x);
    for (std::size_t i = 0; i < y.size(); ++i)
        ASSERT_NEAR(z[i], std::atan2(static_cast<long double>(y[i]), static_cast<long double>(x[i])), 3e-7L)
            << "y " << y[i] << ", x " << x[i];
}

TEST(ArcTangent, ZerosInfinitiesAndNaNAsStdAtan2)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f, -0.0f, 1.0f, -2.5f, inf, -inf, nan, 1e-45f};
    std::vector<float> y, x;
    for (const float a : values)
        for (const float b : values)
        {
            y.push_back(a);
            x.push_back(b);
        }
    const std::vector<float> z = arcTangents(y, x);
    for (std::size_t i = 0; i < y.size(); ++i)
    {
        const float expected = std::atan2(y[i], x[i]);
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(z[i])) << "y " << y[i] << ", x " << x[i];
        else
        {
            EXPECT_NEAR(z[i], expected, 3e-7f) << "y " << y[i] << ", x " << x[i];
            EXPECT_EQ(std::signbit(z[i]), std::signbit(expected)) << "y " << y[i] << ", x " << x[i];
        }
    }
}

TEST(ArcTangent, SameBitsInEveryPositionAndInPlace)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::vector<float> y(39), x(y.size());
    for (std::size_t i = 0; i < y.size(); ++i)
    {
        y[i] = value(random);
        x[i] = value(random);
    }
    const std::vector<float> all = arcTangents(y, x);
    for (std::size_t i = 0; i < y.size(); ++i)
    {
        const std::vector<float> one = arcTangents({y[i]}, {x[i]});
        EXPECT_EQ(std::memcmp(&one[0], &all[i], sizeof(float)), 0) << i;
    }
    std::vector<float> inPlace = y;
    const int n = static_cast<int>(y.size());
    vplat::vvatan2f(inPlace.data(), inPlace.data(), x.data(), &n);
    EXPECT_EQ(std::memcmp(inPlace.data(), all.data(), all.size() * sizeof(float)), 0);
}
} // namespace

}  // namespace arc_tangent_test
