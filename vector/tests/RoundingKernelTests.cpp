// Integer parts and triangle waves: edge values, the exact nearest integer of the triangle
// waves, and results that do not depend on the thread's rounding mode.

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/EveryPosition.h"
#include "vector/tests/KernelModels.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace rounding_kernel_tests {

namespace
{
using namespace krn_tables_test;

template <typename T>
class RoundingKernels : public KernelTest<T>
{
protected:
    // 2^(mantissa bits): from here on every value is an integer.
    static T allWhole() { return T(2) / std::numeric_limits<T>::epsilon(); }
    // The largest value under one half, 0.5 − 2^-25 in float. Adding 0.5 to it is a tie that
    // rounds up to 1, which exposes a nearest integer computed as floor(x + 0.5).
    static T belowHalf() { return std::nextafter(T(0.5), T(0)); }
};
TYPED_TEST_SUITE(RoundingKernels, ElementTypes);

// Truncation would turn −0.5 into 0, and rounding to nearest would turn −belowHalf into 0; both
// must become −1. Negative zero is written −T(0) because the integer −0 is plain 0. The helpers
// need this-> since the base class depends on the type parameter.
TYPED_TEST(RoundingKernels, FloorRoundsDownAndKeepsTheSignOfZero)
{
    using T = TypeParam;
    // clang-format off
    const std::vector<ValueCase<T>> cases = {
        {T(-0.5), -1}, {-T(0), -T(0)}, {2, 2}, {T(0.7), 0}, {T(-2.5), -3}, {T(1e30), T(1e30)},
        {this->inf(), this->inf()}, {-this->inf(), -this->inf()}, {this->nan(), this->nan()},
        {this->belowHalf(), 0}, {-this->belowHalf(), -1},
    };
    // clang-format on
    for (const auto& c : cases)
        expectAtEveryPosition<T>([&](const T* x, T* out, unsigned int n) { this->kernels.vFloor(x, out, n); }, c.x,
                                 c.expected, this->one);
}

// The integer part is cut toward zero, not floored: −1.25 leaves −0.25, where floor would leave
// 0.75. An infinity minus its own integer part is NaN.
TYPED_TEST(RoundingKernels, FracKeepsTheSignOfTheElement)
{
    using T = TypeParam;
    // clang-format off
    const std::vector<ValueCase<T>> cases = {
        {T(-1.25), T(-0.25)}, {T(3.75), T(0.75)}, {-2, 0}, {-T(0), 0}, {T(2.75), T(0.75)}, {T(-2.75), T(-0.75)},
        {this->allWhole(), 0}, {this->inf(), this->nan()}, {-this->inf(), this->nan()}, {this->nan(), this->nan()},
    };
    // clang-format on
    for (const auto& c : cases)
        expectAtEveryPosition<T>([&](const T* x, T* out, unsigned int n) { this->kernels.vFrac(x, out, n); }, c.x,
                                 c.expected, this->one);
}

template <typename T>
struct TriangleCase
{
    // The members follow the column order of the table below, which fills them by position.
    T a, b, x, expected;
};

// The expected values are a · 2 · |t − nearest(t)| with t = x · b. For a = 2, b = 0.5, x = 1, t is
// 0.5, its distance to an integer is 0.5, and the result is 2. With a = −1 and b = 0 the distance
// is 0 and the product is −0, so the sign of zero counts.
TYPED_TEST(RoundingKernels, TriangleWaveHasPeriodOneOverFrequencyAndPeakAmplitude)
{
    using T = TypeParam;
    // clang-format off
    const std::vector<TriangleCase<T>> cases = {
        {1, 1, T(0.25), T(0.5)}, {1, 1, T(0.5), 1},        {1, 1, T(2.5), 1},      {1, 1, T(-0.25), T(0.5)},
        {1, 1, T(1.5), 1},       {1, 1, 0, 0},             {1, 2, T(0.25), 1},     {2, T(0.5), 1, 2},
        {T(0.5), 1, T(0.25), T(0.25)}, {T(0.5), 1, T(0.5), T(0.5)}, {-1, 1, T(0.5), -1}, {-1, 0, 3, -T(0)},
        {1, 1, this->inf(), this->nan()}, {this->nan(), 1, T(0.25), this->nan()},
    };
    // clang-format on
    for (const auto& c : cases)
        expectAtEveryPosition<T>([&](const T* x, T* out, unsigned int n) { this->kernels.vTri(x, c.a, c.b, out, n); },
                                 c.x, c.expected, this->one);
}

TYPED_TEST(RoundingKernels, UnitTriangleUsesTheExactNearestIntegerInBothParts)
{
    using T = TypeParam;
    // In float whole / 2 + 1 is 8388609, where neighbouring values lie 1 apart. Adding 0.5 is a
    // tie that goes to 8388610, so the shortcut would miss the integer by one.
    const T whole = this->allWhole();
    // clang-format off
    const std::vector<ValueCase<T>> cases = {
        {T(0.25), T(0.5)}, {T(0.5), 1}, {T(-0.5), 1}, {3, 0}, {T(-0.75), T(0.5)}, {T(2.5), 1}, {0, 0},
        // Where x + 0.5 is not exact, floor(x + 0.5) would give 1 and 2.
        {this->belowHalf(), 2 * this->belowHalf()},
        {whole / 2 + 1, 0},
        {whole, 0},
        {T(1e20), 0},
        {this->inf(), this->nan()},
        {this->nan(), this->nan()},
    };
    // clang-format on
    for (const auto& c : cases)
        expectAtEveryPosition<T>([&](const T* x, T* out, unsigned int n) { this->kernels.vTriNorm(x, out, n); }, c.x,
                                 c.expected, this->one);
}

TYPED_TEST(RoundingKernels, UnitTriangleStaysWithinTheUnitWaveOverEveryMagnitude)
{
    using T = TypeParam;
    // A fixed seed keeps the inputs the same from run to run.
    std::mt19937 engine(99);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    // The powers of two reach from small fractions to beyond 2^53, so in both element types some
    // inputs have no fractional bits left.
    std::uniform_int_distribution<int> exponent(-30, 60);
    // 4099 = 4 · 1024 + 3 is odd, so elements remain after the last whole register with 4 lanes
    // and with 2.
    std::vector<T> x(4099);
    for (T& v : x)
        v = static_cast<T>(std::ldexp(mantissa(engine), exponent(engine)));
    std::vector<T> out(x.size());
    this->kernels.vTriNorm(x.data(), out.data(), static_cast<unsigned int>(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        // These two bounds also reject NaN, which fails every ordered comparison.
        ASSERT_GE(out[i], T(0)) << x[i];
        ASSERT_LE(out[i], T(1)) << x[i];
        ASSERT_TRUE(krn_test::sameResult(out[i], unitTriangleModel(x[i]))) << x[i];
    }
}

// Sets the calling thread's rounding mode (MXCSR bits 13-14) for the scope.
class RoundingMode
{
public:
    // The old rounding bits are cleared before the new ones are set, since a plain OR would mix
    // the two modes. mode must be one of the _MM_ROUND_ constants, because it is not masked.
    explicit RoundingMode(unsigned int mode) : mSaved(_mm_getcsr()) { _mm_setcsr((mSaved & ~0x6000u) | mode); }
    // Restores the whole saved register, on any way out of the scope, so later tests do not
    // inherit the mode.
    ~RoundingMode() { _mm_setcsr(mSaved); }

private:
    unsigned int mSaved;
};

TYPED_TEST(RoundingKernels, IntegerRoundingsIgnoreTheThreadsRoundingMode)
{
    using T = TypeParam;
    std::vector<T> x = {T(-2.5),
                        T(-1.5),
                        T(-0.5),
                        T(-0.25),
                        -T(0),
                        0,
                        T(0.25),
                        T(0.5),
                        T(1.5),
                        T(2.5),
                        T(3.75),
                        this->belowHalf(),
                        this->allWhole() / 2 + 1};
    x.insert(x.end(), x.begin(), x.end()); // long enough for the vector part and the tail
    const auto n = static_cast<unsigned int>(x.size());
    // The order of the results matters: the loops below compare entries 0 to 2 as values of one
    // kind and treat entry 3, the fraction, apart.
    const auto runAll = [&] {
        std::vector<std::vector<T>> out(4, std::vector<T>(n));
        this->kernels.vFloor(x.data(), out[0].data(), n);
        this->kernels.vTriNorm(x.data(), out[1].data(), n);
        this->kernels.vTri(x.data(), T(1), T(2), out[2].data(), n); // x·2 is exact
        this->kernels.vFrac(x.data(), out[3].data(), n);
        return out;
    };
    // The baseline is taken before any mode is changed, and so under the mode the thread already
    // has.
    const auto nearest = runAll();
    for (unsigned int mode : {_MM_ROUND_DOWN, _MM_ROUND_UP, _MM_ROUND_TOWARD_ZERO})
    {
        // It needs a name to live until the end of the iteration; an unnamed temporary would
        // restore the mode before runAll starts.
        const RoundingMode scoped(mode);
        const auto other = runAll();
        // Stops before the fraction, whose zeros may change sign with the mode. EXPECT_EQ below
        // accepts that, because −0 == +0.
        for (std::size_t op = 0; op < 3; ++op)
            EXPECT_TRUE(sameValues(other[op], nearest[op])) << "operation " << op << ", mode " << mode;
        // The fraction subtracts an exact integer part; only x - x is -0 when rounding down.
        for (unsigned int i = 0; i < n; ++i)
            EXPECT_EQ(other[3][i], nearest[3][i]) << x[i] << ", mode " << mode;
    }
}
} // namespace

}  // namespace rounding_kernel_tests
