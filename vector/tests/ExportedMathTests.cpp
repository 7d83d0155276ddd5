// Edge values of the exported elementary functions and conversions: decibels, sinc, constant
// powers, the complex exponential, polar coordinates, range mapping and linear spacing.

#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace exported_math_tests {

namespace
{
using namespace krn_export_test;

// Probes the exported functions at points where the result is known exactly or a formula is easy
// to state, including zeros, infinities, NaN and single or empty arrays. Results that must be
// exact are compared directly or with sameValues(), and rounded ones mostly go through near(),
// against references computed in long double. Several tests also check side results of a call: the
// changed input of vSincD, the scratch array of vExpComplex, and the magnitude written over an
// input of vCartToPolar. The fast polar forms are compared in float only.
template <typename T>
class ExportedMath : public ExportTest<T>
{
};
TYPED_TEST_SUITE(ExportedMath, RealTypes);

// Within a few roundings of the element type, relative to max(1, |expected|).
template <typename T>
::testing::AssertionResult near(const std::vector<T>& actual, const std::vector<long double>& expected)
{
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        const long double bound = 8 * std::numeric_limits<T>::epsilon() * std::max(1.0L, std::fabs(expected[i]));
        // The negated <= makes a NaN result fail, since comparisons with NaN are false. The second
        // condition lets equal infinities pass, whose difference is NaN.
        if (!(std::fabs(actual[i] - expected[i]) <= bound) && actual[i] != expected[i])
            return ::testing::AssertionFailure()
                   << "element " << i << " is " << actual[i] << ", expected " << expected[i];
    }
    return ::testing::AssertionSuccess();
}

TYPED_TEST(ExportedMath, DecibelConversions)
{
    using T = TypeParam;
    const std::vector<T> amplitudes{1, 10, 0, 0.5, 2};
    std::vector<T> decibels(5);
    vKRN_vAmpToDecibels(amplitudes.data(), decibels.data(), 5);
    EXPECT_EQ(decibels[0], 0);
    EXPECT_EQ(decibels[2], -this->inf());
    EXPECT_TRUE(near(decibels, {0, 20, -INFINITY, 20 * std::log10(0.5L), 20 * std::log10(2.0L)}));

    // Gains are 10^(level / 20), so -20 gives 0.1 and minus infinity gives 0.
    const std::vector<T> levels{-20, 0, 20, -6, -this->inf()};
    std::vector<T> gains(5);
    vKRN_vDecibelsToAmp(levels.data(), gains.data(), 5);
    EXPECT_EQ(gains[1], 1);
    EXPECT_EQ(gains[4], 0);
    EXPECT_TRUE(near(gains, {0.1L, 1, 10, std::pow(10.0L, -6.0L / 20), 0}));

    // A negative amplitude has no level.
    const T negative = -1;
    T level;
    vKRN_vAmpToDecibels(&negative, &level, 1);
    EXPECT_TRUE(std::isnan(level));
}

TYPED_TEST(ExportedMath, SincLeavesPiXInItsInput)
{
    using T = TypeParam;
    constexpr long double pi = std::numbers::pi_v<long double>;
    std::vector<T> x{0, 0.5, 1, -1.5, 0.25};
    // The call overwrites x with pi x, so the references need the operands as they were.
    const std::vector<T> original = x;
    std::vector<T> out(5);
    vKRN_vSincD(x.data(), out.data(), 5);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(x[0], 1); // pi x is 0 there, and 1 is left in its place
    std::vector<long double> expected, scaled;
    // Starts at 1 because the reference would divide 0 by 0 at x = 0; the comparisons below skip
    // element 0 to match.
    for (std::size_t i = 1; i < original.size(); ++i)
    {
        expected.push_back(std::sin(pi * original[i]) / (pi * original[i]));
        scaled.push_back(pi * original[i]);
    }
    EXPECT_TRUE(near(std::vector<T>(out.begin() + 1, out.end()), expected));
    EXPECT_TRUE(near(std::vector<T>(x.begin() + 1, x.end()), scaled));
    EXPECT_NEAR(out[1], 2 / pi, 4 * this->eps); // 2/pi at 0.5, x left holding pi/2
    EXPECT_NEAR(x[1], pi / 2, 4 * this->eps);
}

TYPED_TEST(ExportedMath, ConstantPowerSpecialExponents)
{
    using T = TypeParam;
    const T nan = this->nan(), inf = this->inf();
    const std::vector<T> x{-3, 0, 2, nan, inf, -0.5};
    std::vector<T> out(6, 7);

    // p = 0: 1 for every x, NaN and negative x included.
    vKRN_vConstantPow(x.data(), T(0), out.data(), 6);
    EXPECT_TRUE(sameValues(out, std::vector<T>(6, 1)));

    // p = 1: x itself, also in place.
    vKRN_vConstantPow(x.data(), T(1), out.data(), 6);
    // x holds a NaN, which is unequal to itself under ==, hence sameValues().
    EXPECT_TRUE(sameValues(out, x));
    std::vector<T> inPlace = x;
    vKRN_vConstantPow(inPlace.data(), T(1), inPlace.data(), 6);
    EXPECT_TRUE(sameValues(inPlace, x));

    // Otherwise through the logarithm: a negative base has no power (-3 squared is NaN, not 9),
    // 0 gives 0 for a positive and infinity for a negative exponent.
    vKRN_vConstantPow(x.data(), T(2), out.data(), 6);
    EXPECT_TRUE(std::isnan(out[0]));
    EXPECT_EQ(out[1], 0);
    // The allowance is scaled by the result, 4, because a power taken through the logarithm
    // carries a relative error.
    EXPECT_NEAR(out[2], 4, 8 * this->eps * 4);
    EXPECT_TRUE(std::isnan(out[3]));
    EXPECT_EQ(out[4], inf);
    EXPECT_TRUE(std::isnan(out[5]));
    // A count of 3 processes only -3, 0 and 2; the elements behind them still hold the results for
    // exponent 2.
    vKRN_vConstantPow(x.data(), T(-1), out.data(), 3);
    EXPECT_EQ(out[1], inf);
    EXPECT_NEAR(out[2], 0.5, 8 * this->eps);
    vKRN_vConstantPow(x.data(), nan, out.data(), 3);
    EXPECT_TRUE(std::isnan(out[2]));
}

TYPED_TEST(ExportedMath, ComplexExponential)
{
    using T = TypeParam;
    const std::vector<T> re{0, 1, -0.5, 0.25}, im{0, std::numbers::pi_v<T> / 2, 2, -3};
    std::vector<T> scratch(4), outRe(4), outIm(4);
    vKRN_vExpComplex(re.data(), im.data(), scratch.data(), outRe.data(), outIm.data(), 4);
    std::vector<long double> expRe, cosine, sine;
    // The references use the operands after rounding to T: pi / 2 is not exact in T, so its cosine
    // is tiny but not 0.
    for (std::size_t i = 0; i < re.size(); ++i)
    {
        expRe.push_back(std::exp(static_cast<long double>(re[i])));
        cosine.push_back(expRe.back() * std::cos(static_cast<long double>(im[i])));
        sine.push_back(expRe.back() * std::sin(static_cast<long double>(im[i])));
    }
    EXPECT_TRUE(near(scratch, expRe));
    EXPECT_TRUE(near(outRe, cosine));
    EXPECT_TRUE(near(outIm, sine));
    EXPECT_EQ(outRe[0], 1);
    EXPECT_EQ(outIm[0], 0);
}

TYPED_TEST(ExportedMath, PolarCoordinatesBothWays)
{
    using T = TypeParam;
    // The points are (3, 4) with magnitude 5, the positive y axis, the third quadrant with angle
    // -3 pi / 4, the origin, and the negative x axis with angle pi.
    const std::vector<T> x{3, 0, -1, 0, -2}, y{4, 2, -1, 0, 0};
    std::vector<T> mag(5), angle(5);
    vKRN_vCartToPolar(x.data(), y.data(), mag.data(), angle.data(), 5);
    std::vector<long double> magnitudes, angles;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        magnitudes.push_back(std::hypot(static_cast<long double>(x[i]), static_cast<long double>(y[i])));
        angles.push_back(std::atan2(static_cast<long double>(y[i]), static_cast<long double>(x[i])));
    }
    EXPECT_TRUE(near(mag, magnitudes));
    EXPECT_TRUE(near(angle, angles));

    // The magnitude written over x or over y: each element from the values read before, and
    // the origin gives angle 0 and magnitude 0.
    for (const bool overX : {true, false})
    {
        std::vector<T> a = x, b = y, phase(5);
        T* magnitude = overX ? a.data() : b.data();
        // The angle needs both coordinates, so writing a magnitude before x and y of that element
        // are read would spoil it.
        vKRN_vCartToPolar(a.data(), b.data(), magnitude, phase.data(), 5);
        EXPECT_TRUE(near(std::vector<T>(magnitude, magnitude + 5), magnitudes)) << "over x " << overX;
        EXPECT_TRUE(near(phase, angles)) << "over x " << overX;
        EXPECT_EQ(phase[3], 0);
        EXPECT_EQ(magnitude[3], 0);
    }

    // And back: x = mag cos(angle), y = mag sin(angle), by every name of the conversion.
    using Conversion = void (*)(const T*, const T*, T*, T*, unsigned int);
    // The pointer type fixes T, so a name with float and double forms resolves to the right one.
    for (const Conversion toCartesian : {Conversion{vKRN_vPolarToCart}, Conversion{vKRN_vRect}})
    {
        std::vector<T> backX(5), backY(5);
        toCartesian(mag.data(), angle.data(), backX.data(), backY.data(), 5);
        std::vector<long double> expectedX, expectedY;
        for (std::size_t i = 0; i < x.size(); ++i)
        {
            // Computed from the rounded mag and angle, not from x and y, so errors of the forward
            // conversion do not count against the way back.
            expectedX.push_back(static_cast<long double>(mag[i]) * std::cos(static_cast<long double>(angle[i])));
            expectedY.push_back(static_cast<long double>(mag[i]) * std::sin(static_cast<long double>(angle[i])));
        }
        EXPECT_TRUE(near(backX, expectedX));
        EXPECT_TRUE(near(backY, expectedY));
    }
}

TEST(ExportedMath, FastPolarFormsAreTheSameSteps)
{
    const std::vector<float> x{3, 0, -1}, y{4, 2, -1};
    std::vector<float> mag(3), angle(3), fastMag(3), fastAngle(3);
    vKRN_vCartToPolar(x.data(), y.data(), mag.data(), angle.data(), 3);
    vKRN_vCartToPolarFast(x.data(), y.data(), fastMag.data(), fastAngle.data(), 3);
    // Exact equality, so the fast form may not differ from the plain one by even one rounding.
    EXPECT_EQ(fastMag, mag);
    EXPECT_EQ(fastAngle, angle);
    std::vector<float> cx(3), cy(3), fx(3), fy(3);
    vKRN_vPolarToCart(mag.data(), angle.data(), cx.data(), cy.data(), 3);
    vKRN_vRectFast(mag.data(), angle.data(), fx.data(), fy.data(), 3);
    EXPECT_EQ(fx, cx);
    EXPECT_EQ(fy, cy);
}

TYPED_TEST(ExportedMath, ScaleMapsOneRangeOntoAnother)
{
    using T = TypeParam;
    const std::vector<T> x{0, 5, 10, -5, 2.5};
    std::vector<T> out(5);
    // The map is -1 + (x - 0) * 2 / 10, so 2.5 gives -0.5. Nothing is clamped: -5, outside the
    // source range, gives -2.
    vKRN_vScale(x.data(), KRNRange<T>{0, 10}, out.data(), KRNRange<T>{-1, 1}, 5);
    EXPECT_EQ(out, (std::vector<T>{-1, 0, 1, -2, -0.5}));
}

TYPED_TEST(ExportedMath, LinearSpacing)
{
    using T = TypeParam;
    auto out = guarded(std::vector<T>(5, 9));
    // Both ends are included, so five points are four steps of (1 - 0) / 4 = 0.25.
    vKRN_vLinSpace(out.data(), KRNRange<T>{0, 1}, 5);
    EXPECT_EQ(valuesOf(out), (std::vector<T>{0, 0.25, 0.5, 0.75, 1}));
    EXPECT_TRUE(out.guardsIntact());

    // A falling range, and a long one against the spacing formula.
    std::vector<T> falling(7);
    vKRN_vLinSpace(falling.data(), KRNRange<T>{3, -3}, 7);
    EXPECT_EQ(falling, (std::vector<T>{3, 2, 1, 0, -1, -2, -3}));
    std::vector<T> spaced(1001);
    // 1001 points make 1000 steps of 0.0008. Each reference comes from its index, so error that
    // builds up from step to step counts against the bound.
    vKRN_vLinSpace(spaced.data(), KRNRange<T>{-0.1, 0.7}, 1001);
    std::vector<long double> expected;
    for (int i = 0; i <= 1000; ++i)
        expected.push_back(-0.1L + 0.8L * i / 1000);
    EXPECT_TRUE(near(spaced, expected));

    // Fewer than two points have no spacing: one point is the start, none writes nothing.
    auto one = guarded(std::vector<T>(1, 9));
    // A step of (end - start) / (n - 1) would divide by 0 here; the end, 5, plays no part in the
    // result.
    vKRN_vLinSpace(one.data(), KRNRange<T>{2, 5}, 1);
    EXPECT_EQ(one[0], 2);
    EXPECT_TRUE(one.guardsIntact());
    auto none = guarded(std::vector<T>{});
    vKRN_vLinSpace(none.data(), KRNRange<T>{2, 5}, 0);
    EXPECT_TRUE(none.guardsIntact());
}

TYPED_TEST(ExportedMath, RampAndRounding)
{
    using T = TypeParam;
    std::vector<T> ramp(4);
    // Takes a start and a step rather than two ends: the last value is -1 + 3 * 0.5 = 0.5.
    vKRN_vRamp(T(-1), T(0.5), ramp.data(), 4);
    EXPECT_EQ(ramp, (std::vector<T>{-1, -0.5, 0, 0.5}));

    // Ties go to the even integer.
    const std::vector<T> ties{0.5, 1.5, 2.5, -0.5, -2.5, 0.49};
    std::vector<T> rounded(6);
    vKRN_vRound(ties.data(), rounded.data(), 6);
    // -0.5 rounds to negative zero. It is written -T(0) because the integer literal -0 is plain 0.
    EXPECT_TRUE(sameValues(rounded, std::vector<T>{0, 2, 2, -T(0), -2, 0}));
}
} // namespace

}  // namespace exported_math_tests
