/*
 * Runs the element-wise vector routines in float and double against long double formulas. The
 * table from cases() pairs each routine with its formula and input range, and the main test
 * crosses every row with every layout that fits it, filling buffers through origin() and checking
 * both the elements and the gaps between them. The remaining tests use fixed values for what
 * random inputs would not settle: argument order, ties, signs of zero, rounding modes, integer
 * routines and counts of zero.
 */
#include "platform/VectorPlatform.h"
#include "platform/tests/PrecisionApi.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace elementwise_routines_test {

namespace
{
using namespace vplat;

// One call of an element-wise routine: up to three input arrays and the output, each with its
// stride (a negative stride's pointer addresses the first element visited).
template <class T>
struct Call
{
    // The main test fills all three inputs whatever the routine takes, and run passes on those it
    // needs.
    std::array<const T*, 3> in;
    std::array<vDSP_Stride, 3> is;
    T* out;
    vDSP_Stride os;
    vDSP_Length n;
};

// The range that a row's random inputs are drawn from; all inputs of a row share it.
struct Domain
{
    long double lo, hi;
};
// Both signs occur, so routines that depend on the sign see either case.
constexpr Domain anyValue{-2, 2};
// Kept away from zero for divisors, logarithms and reciprocal roots. The largest quotient is 4 /
// 0.05 = 80, so results stay moderate.
constexpr Domain positive{0.05L, 4};

// One row of the table. run adapts the common Call to the routine's own parameter list, and
// reference gets the three input values of one element and ignores those it does not use.
template <class T>
struct Case
{
    const char* name;
    int inputs;
    Domain domain;
    bool strided; // vDSP routines take strides, vForce routines only dense arrays
    std::function<void(const Call<T>&)> run;
    std::function<long double(const long double* x)> reference; // the plain formula of one element
};

// Scalars handed to the routines that take them.
constexpr long double s1 = 1.5L, s2 = -0.25L;

// The table for one precision. Each row hands pick the float routine and then the double one, so a
// new routine needs both in that order.
template <class T>
std::vector<Case<T>> cases()
{
    // The routines take scalars by address, and the lambdas can name these without a capture
    // because they are static. The values 1.5, -0.25, -0.5 and 0.75 are exact in float, so the
    // routine and the long double formula work with the same numbers.
    static const T b = static_cast<T>(s1), c = static_cast<T>(s2), lo = -0.5, hi = 0.75;
    return {
        {"vadd", 2, anyValue, true,
         [](const Call<T>& k) { pick<T>(vDSP_vadd, vDSP_vaddD)(k.in[0], k.is[0], k.in[1], k.is[1], k.out, k.os, k.n); },
         [](const long double* x) { return x[0] + x[1]; }},
        {"vneg", 1, anyValue, true,
         [](const Call<T>& k) { pick<T>(vDSP_vneg, vDSP_vnegD)(k.in[0], k.is[0], k.out, k.os, k.n); },
         [](const long double* x) { return -x[0]; }},
        {"vdiv (divisor first)", 2, positive, true,
         [](const Call<T>& k) { pick<T>(vDSP_vdiv, vDSP_vdivD)(k.in[0], k.is[0], k.in[1], k.is[1], k.out, k.os, k.n); },
         [](const long double* x) { return x[1] / x[0]; }},
        {"vsdiv", 1, anyValue, true,
         [](const Call<T>& k) { pick<T>(vDSP_vsdiv, vDSP_vsdivD)(k.in[0], k.is[0], &b, k.out, k.os, k.n); },
         [](const long double* x) { return x[0] / s1; }},
        {"vsmsa", 1, anyValue, true,
         [](const Call<T>& k) { pick<T>(vDSP_vsmsa, vDSP_vsmsaD)(k.in[0], k.is[0], &b, &c, k.out, k.os, k.n); },
         [](const long double* x) { return x[0] * s1 + s2; }},
        {"vmsb", 3, anyValue, true,
         [](const Call<T>& k) {
             // The third input is subtracted from the product: 2, 1.5 and 1 give 2 * 1.5 - 1 = 2.
             pick<T>(vDSP_vmsb, vDSP_vmsbD)(k.in[0], k.is[0], k.in[1], k.is[1], k.in[2], k.is[2], k.out, k.os, k.n);
         },
         [](const long double* x) { return x[0] * x[1] - x[2]; }},
        {"vasm", 2, anyValue, true,
         [](const Call<T>& k) {
             // The sum is taken before the scaling: 1 and 0.5 give 1.5 * 1.5 = 2.25.
             pick<T>(vDSP_vasm, vDSP_vasmD)(k.in[0], k.is[0], k.in[1], k.is[1], &b, k.out, k.os, k.n);
         },
         [](const long double* x) { return (x[0] + x[1]) * s1; }},
        {"vintb", 2, anyValue, true,
         [](const Call<T>& k) {
             // The factor 1.5 lies beyond 1, so the routine must extrapolate: from 1 to 2 it gives
             // 1 + 1.5 * 1 = 2.5.
             pick<T>(vDSP_vintb, vDSP_vintbD)(k.in[0], k.is[0], k.in[1], k.is[1], &b, k.out, k.os, k.n);
         },
         [](const long double* x) { return x[0] + s1 * (x[1] - x[0]); }},
        {"vfrac", 1, Domain{-40, 40}, true,
         [](const Call<T>& k) { pick<T>(vDSP_vfrac, vDSP_vfracD)(k.in[0], k.is[0], k.out, k.os, k.n); },
         [](const long double* x) { return x[0] - std::trunc(x[0]); }},
        {"vdist", 2, anyValue, true,
         [](const Call<T>& k) {
             pick<T>(vDSP_vdist, vDSP_vdistD)(k.in[0], k.is[0], k.in[1], k.is[1], k.out, k.os, k.n);
         },
         [](const long double* x) { return std::sqrt(x[0] * x[0] + x[1] * x[1]); }},
        {"vabs", 1, anyValue, true,
         [](const Call<T>& k) { pick<T>(vDSP_vabs, vDSP_vabsD)(k.in[0], k.is[0], k.out, k.os, k.n); },
         [](const long double* x) { return std::fabs(x[0]); }},
        {"vclip", 1, anyValue, true,
         [](const Call<T>& k) { pick<T>(vDSP_vclip, vDSP_vclipD)(k.in[0], k.is[0], &lo, &hi, k.out, k.os, k.n); },
         [](const long double* x) { return x[0] < -0.5L ? -0.5L : (x[0] > 0.75L ? 0.75L : x[0]); }},
        {"vthr", 1, anyValue, true,
         [](const Call<T>& k) { pick<T>(vDSP_vthr, vDSP_vthrD)(k.in[0], k.is[0], &c, k.out, k.os, k.n); },
         [](const long double* x) { return x[0] >= s2 ? x[0] : s2; }},
        {"vthres", 1, anyValue, true,
         [](const Call<T>& k) { pick<T>(vDSP_vthres, vDSP_vthresD)(k.in[0], k.is[0], &c, k.out, k.os, k.n); },
         [](const long double* x) { return x[0] >= s2 ? x[0] : 0; }},
        {"vmax", 2, anyValue, true,
         [](const Call<T>& k) { pick<T>(vDSP_vmax, vDSP_vmaxD)(k.in[0], k.is[0], k.in[1], k.is[1], k.out, k.os, k.n); },
         [](const long double* x) { return std::max(x[0], x[1]); }},
        {"vmin", 2, anyValue, true,
         [](const Call<T>& k) { pick<T>(vDSP_vmin, vDSP_vminD)(k.in[0], k.is[0], k.in[1], k.is[1], k.out, k.os, k.n); },
         [](const long double* x) { return std::min(x[0], x[1]); }},
        {"vmaxmg", 2, anyValue, true,
         [](const Call<T>& k) {
             // Magnitudes are compared and returned, so -2 and 1 give 2, not 1.
             pick<T>(vDSP_vmaxmg, vDSP_vmaxmgD)(k.in[0], k.is[0], k.in[1], k.is[1], k.out, k.os, k.n);
         },
         [](const long double* x) { return std::max(std::fabs(x[0]), std::fabs(x[1])); }},
        {"vvexp", 1, anyValue, false,
         [](const Call<T>& k) {
             // vForce routines take the output first and the count last, as a pointer to int,
             // hence the local copy. They have no stride arguments, so rows like this one set
             // strided to false.
             const int n = int(k.n);
             pick<T>(vvexpf, vvexp)(k.out, k.in[0], &n);
         },
         [](const long double* x) { return std::exp(x[0]); }},
        {"vvlog", 1, positive, false,
         [](const Call<T>& k) {
             const int n = int(k.n);
             pick<T>(vvlogf, vvlog)(k.out, k.in[0], &n);
         },
         [](const long double* x) { return std::log(x[0]); }},
        {"vvsqrt", 1, positive, false,
         [](const Call<T>& k) {
             const int n = int(k.n);
             pick<T>(vvsqrtf, vvsqrt)(k.out, k.in[0], &n);
         },
         [](const long double* x) { return std::sqrt(x[0]); }},
        {"vvrsqrt", 1, positive, false,
         [](const Call<T>& k) {
             const int n = int(k.n);
             pick<T>(vvrsqrtf, vvrsqrt)(k.out, k.in[0], &n);
         },
         [](const long double* x) { return 1 / std::sqrt(x[0]); }},
        {"vvsin", 1, Domain{-10, 10}, false,
         [](const Call<T>& k) {
             // The range from -10 to 10 spans more than three periods, so arguments well outside
             // the first one are covered.
             const int n = int(k.n);
             pick<T>(vvsinf, vvsin)(k.out, k.in[0], &n);
         },
         [](const long double* x) { return std::sin(x[0]); }},
        {"vvcos", 1, Domain{-10, 10}, false,
         [](const Call<T>& k) {
             const int n = int(k.n);
             pick<T>(vvcosf, vvcos)(k.out, k.in[0], &n);
         },
         [](const long double* x) { return std::cos(x[0]); }},
        {"vvatan", 1, Domain{-10, 10}, false,
         [](const Call<T>& k) {
             const int n = int(k.n);
             pick<T>(vvatanf, vvatan)(k.out, k.in[0], &n);
         },
         [](const long double* x) { return std::atan(x[0]); }},
        {"vvfloor", 1, Domain{-40, 40}, false,
         [](const Call<T>& k) {
             // Floor goes down for negative values too: -2.3 gives -3, where truncation would give
             // -2.
             const int n = int(k.n);
             pick<T>(vvfloorf, vvfloor)(k.out, k.in[0], &n);
         },
         [](const long double* x) { return std::floor(x[0]); }},
        {"vvnint", 1, Domain{-40, 40}, false,
         [](const Call<T>& k) {
             const int n = int(k.n);
             // The formula's nearbyint follows the thread's rounding mode, so this row relies on
             // the default, to nearest. The tests that change the mode set it back right after the
             // call.
             pick<T>(vvnintf, vvnint)(k.out, k.in[0], &n);
         },
         [](const long double* x) { return std::nearbyint(x[0]); }},
        {"vvpow (exponents before bases)", 2, positive, false,
         [](const Call<T>& k) {
             const int n = int(k.n);
             // The first input holds the exponents, so the formula swaps its arguments: an
             // exponent of 2 and a base of 3 give 9.
             pick<T>(vvpowf, vvpow)(k.out, k.in[0], k.in[1], &n);
         },
         [](const long double* x) { return std::pow(x[1], x[0]); }},
        {"vvatan2", 2, anyValue, false,
         [](const Call<T>& k) {
             const int n = int(k.n);
             // The first input is y and the second x: 1 and -1 give three quarters of pi, not
             // minus one quarter.
             pick<T>(vvatan2f, vvatan2)(k.out, k.in[0], k.in[1], &n);
         },
         [](const long double* x) { return std::atan2(x[0], x[1]); }},
        {"vvcopysign", 2, anyValue, false,
         [](const Call<T>& k) {
             const int n = int(k.n);
             // The magnitude comes from the first input and the sign from the second: 1.5 and -0.2
             // give -1.5.
             pick<T>(vvcopysignf, vvcopysign)(k.out, k.in[0], k.in[1], &n);
         },
         [](const long double* x) { return std::copysign(x[0], x[1]); }},
    };
}

// How the arrays of one call lie in memory. With inPlace set, outStride has no effect, as the
// first input's stride serves for the output too.
struct Layout
{
    const char* name;
    std::array<vDSP_Stride, 3> inStrides;
    vDSP_Stride outStride;
    bool inPlace; // the output is the first input
    bool needsStrides;
};

// 37 elements: dense loops see a vector body and a remainder.
constexpr vDSP_Length count = 37;
// A reversed input among forward ones catches a routine that applies one stride to several arrays.
constexpr Layout layouts[] = {
    {"dense", {1, 1, 1}, 1, false, false},
    {"in place", {1, 1, 1}, 1, true, false},
    {"strided, one input reversed", {2, -1, 3}, 2, false, true},
    {"strided in place", {-2, 1, 3}, -2, true, true},
};

// A strided view of a buffer: where element 0 lies for the given stride.
template <class T>
T* origin(std::vector<T>& buffer, vDSP_Stride stride)
{
    // Strides of -2 over 37 elements start at index 36 * 2 = 72 and walk down to index 0, so the
    // whole walk stays inside the buffer.
    return stride < 0 ? buffer.data() + (count - 1) * -stride : buffer.data();
}

// An empty fixture: it only lets the typed tests below run once for float and once for double.
template <class T>
class ElementwiseRoutines : public ::testing::Test
{
};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ElementwiseRoutines, Precisions);

// Every row runs in each layout it supports. Elements must match the formula, and all else in the
// written buffer must keep its earlier value.
TYPED_TEST(ElementwiseRoutines, MatchThePlainFormulaAtEveryStride)
{
    using T = TypeParam;
    // Far outside every input range of the table, so a gap read as an element gives a result that
    // is plainly off for most routines.
    constexpr T sentinel = -12345;
    // A fixed seed, so a failure comes back with the same inputs on the next run.
    std::mt19937 random(7);
    for (const Case<T>& row : cases<T>())
        for (const Layout& layout : layouts)
        {
            if (layout.needsStrides && !row.strided)
                continue;
            std::uniform_real_distribution<long double> value(row.domain.lo, row.domain.hi);
            std::array<std::vector<T>, 3> buffers;
            Call<T> call{};
            for (int a = 0; a < 3; ++a)
            {
                const vDSP_Stride s = layout.inStrides[a];
                // The last element sits at (count - 1) * |s|, so |s| - 1 entries follow it. A
                // stride of 3 needs 109 entries and gets 111, and a write just past the last
                // element can be seen.
                buffers[a].assign(count * std::abs(s), sentinel);
                call.in[a] = origin(buffers[a], s);
                call.is[a] = s;
                for (vDSP_Length i = 0; i < count; ++i)
                    origin(buffers[a], s)[static_cast<vDSP_Stride>(i) * s] = static_cast<T>(value(random));
            }
            std::vector<T> output(count * std::abs(layout.outStride), sentinel);
            // In place, the output must share both the first input's origin and its stride;
            // otherwise the routine would overwrite elements it has yet to read.
            call.out = layout.inPlace ? origin(buffers[0], layout.inStrides[0]) : origin(output, layout.outStride);
            call.os = layout.inPlace ? layout.inStrides[0] : layout.outStride;
            call.n = count;

            std::vector<long double> expected(count);
            // Worked out before the call, because an in-place call destroys the first input. The
            // values are read back from the buffers, already rounded to T, so that rounding does
            // not count as an error of the routine.
            for (vDSP_Length i = 0; i < count; ++i)
            {
                long double x[3];
                for (int a = 0; a < 3; ++a)
                    x[a] = call.in[a][static_cast<vDSP_Stride>(i) * call.is[a]];
                expected[i] = row.reference(x);
            }
            // A copy taken before the call, since in place the gaps lie in the same buffer as the
            // results.
            const std::vector<T> untouched = layout.inPlace ? buffers[0] : output;
            row.run(call);

            const std::vector<T>& written = layout.inPlace ? buffers[0] : output;
            // Elements lie at multiples of |stride| for negative strides as well, as origin()
            // starts at such a multiple. With a stride of 1 there are no gaps and the check passes
            // for every index.
            for (std::size_t j = 0; j < written.size(); ++j)
                EXPECT_TRUE(j % std::abs(call.os) == 0 || written[j] == untouched[j])
                    << row.name << ", " << layout.name << ": wrote between elements, at " << j;
            // The tolerance is absolute up to a magnitude of 1 and relative above it: an expected
            // 40 allows 40 times roundingTolerance.
            for (vDSP_Length i = 0; i < count; ++i)
                EXPECT_NEAR(call.out[static_cast<vDSP_Stride>(i) * call.os], expected[i],
                            roundingTolerance<T> * std::max(1.0L, std::fabs(expected[i])))
                    << row.name << ", " << layout.name << ", element " << i;
        }
}

// The argument orders that are easy to get wrong, as concrete cases.
TEST(ElementwiseRoutines, ArgumentOrderTraps)
{
    // 8 / 2 = 4 and 8 / 4 = 2; with the operands swapped the results would be 0.25 and 0.5.
    const double divisors[] = {2, 4}, dividends[] = {8, 8};
    double quotient[2];
    vDSP_vdivD(divisors, 1, dividends, 1, quotient, 1, 2);
    EXPECT_EQ(quotient[0], 4);
    EXPECT_EQ(quotient[1], 2);

    // 1 + 0.25 * 2 = 1.5 and 10 + 0.25 * 10 = 12.5; with the ends swapped they would be 2.5 and
    // 17.5.
    const float from[] = {1, 10}, to[] = {3, 20}, quarter = 0.25f;
    float between[2];
    vDSP_vintb(from, 1, to, 1, &quarter, between, 1, 2);
    EXPECT_EQ(between[0], 1.5f);
    EXPECT_EQ(between[1], 12.5f);

    // 10 squared and 2 cubed; with the arrays swapped the results would be 1024 and 9.
    const double exponents[] = {2, 3}, bases[] = {10, 2};
    double powers[2];
    const int two = 2;
    vvpow(powers, exponents, bases, &two);
    EXPECT_DOUBLE_EQ(powers[0], 100);
    EXPECT_DOUBLE_EQ(powers[1], 8);

    const float angles[] = {0, 1.5707964f};
    float sine[2], cosine[2];
    vvsincosf(sine, cosine, angles, &two);
    EXPECT_FLOAT_EQ(sine[0], 0);
    EXPECT_FLOAT_EQ(cosine[0], 1);
    EXPECT_FLOAT_EQ(sine[1], 1);
    // The float angle is not exactly half of pi, so its cosine is about -4e-8 and needs an
    // absolute tolerance.
    EXPECT_NEAR(cosine[1], 0, 1e-7);
}

// Ties go to the even neighbour under every rounding mode of the thread.
TYPED_TEST(ElementwiseRoutines, NearestIntegerTiesToEven)
{
    using T = TypeParam;
    // In float, 0.49999997 + 0.5 rounds up to 1, so adding a half and taking the floor would fail
    // here. 1e30 is far beyond any integer type and must come back unchanged.
    const std::vector<T> x{0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999997, -0.7, 1e30, -0.0};
    const std::vector<T> expected{0, 2, 2, -0.0, -2, -2, 0, -1, 1e30, -0.0};
    const int n = static_cast<int>(x.size());
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO})
    {
        std::vector<T> out(x.size());
        // The mode is set for the call alone and restored before the checks, so it reaches neither
        // them nor later tests.
        std::fesetround(mode);
        pick<T>(vvnintf, vvnint)(out.data(), x.data(), &n);
        std::fesetround(FE_TONEAREST);
        for (std::size_t i = 0; i < x.size(); ++i)
        {
            EXPECT_EQ(out[i], expected[i]) << "mode " << mode << ", x = " << x[i];
            // -0 and 0 compare equal, so the sign needs its own check: -0.5 must round to -0.
            EXPECT_EQ(std::signbit(out[i]), std::signbit(expected[i])) << "mode " << mode << ", x = " << x[i];
        }
    }
    const T special[] = {std::numeric_limits<T>::infinity(), std::numeric_limits<T>::quiet_NaN()};
    T rounded[2];
    const int two = 2;
    pick<T>(vvnintf, vvnint)(rounded, special, &two);
    EXPECT_EQ(rounded[0], std::numeric_limits<T>::infinity());
    EXPECT_TRUE(std::isnan(rounded[1]));
}

// The fraction is exact with the sign of its argument, under every rounding mode, on whole
// registers and the elements after them alike (worked out by hand); a whole number gives x − x,
// which IEEE 754 makes −0 when rounding downwards and +0 otherwise.
TYPED_TEST(ElementwiseRoutines, FractionIsExactWithTheSignOfItsArgument)
{
    using T = TypeParam;
    const std::vector<T> x{2.75, -2.75, 0.5, -0.5, 7, -7, -0.0, 1e30, -1e30, 0.25, -3.5};
    // The zeros stand for either sign; which one is due depends on the mode and is decided in the
    // loop below.
    const std::vector<T> expected{0.75, -0.75, 0.5, -0.5, 0, 0, 0, 0, 0, 0.25, -0.5};
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO})
    {
        std::vector<T> out(x.size());
        std::fesetround(mode);
        pick<T>(vDSP_vfrac, vDSP_vfracD)(x.data(), 1, out.data(), 1, x.size());
        std::fesetround(FE_TONEAREST);
        for (std::size_t i = 0; i < x.size(); ++i)
        {
            // A fraction other than zero has the sign of x, while a zero follows the mode alone:
            // -7 gives +0 to nearest and -0 downwards.
            const bool negative = expected[i] != 0 ? x[i] < 0 : mode == FE_DOWNWARD;
            EXPECT_EQ(out[i], expected[i]) << "mode " << mode << ", x = " << x[i];
            EXPECT_EQ(std::signbit(out[i]), negative) << "mode " << mode << ", x = " << x[i];
        }
    }
}

TYPED_TEST(ElementwiseRoutines, SinCosMayWorkInPlace)
{
    using T = TypeParam;
    std::vector<T> x{-3, -0.5, 0, 0.25, 2}, cosine(5);
    // Kept because x is overwritten with the sines, and both outputs are checked against the
    // original angles.
    const std::vector<T> angles = x;
    const int n = 5;
    // The sines go over the angles, so the routine must not take a cosine from an entry already
    // replaced.
    pick<T>(vvsincosf, vvsincos)(x.data(), cosine.data(), x.data(), &n);
    for (int i = 0; i < n; ++i)
    {
        EXPECT_NEAR(x[i], std::sin(static_cast<long double>(angles[i])), roundingTolerance<T>);
        EXPECT_NEAR(cosine[i], std::cos(static_cast<long double>(angles[i])), roundingTolerance<T>);
    }
}

TEST(ElementwiseRoutines, IntegerAddAndFill)
{
    // The last sum, 2147483640, is 7 below the largest int, so it does not overflow, yet a detour
    // through float would lose its low digits.
    const int a[] = {1, -2, 3, 2147483600}, b[] = {10, 20, 30, 40};
    int sum[4];
    vDSP_vaddi(a, 1, b, 1, sum, 1, 4);
    EXPECT_EQ(std::vector<int>(sum, sum + 4), (std::vector<int>{11, 18, 33, 2147483640}));

    std::vector<int> filled(7, 0);
    const int seven = 7;
    // Three elements at stride 3 touch indices 0, 3 and 6, and the zeros between them must stay.
    vDSP_vfilli(&seven, filled.data(), 3, 3);
    EXPECT_EQ(filled, (std::vector<int>{7, 0, 0, 7, 0, 0, 7}));
}

TYPED_TEST(ElementwiseRoutines, CountsOfZeroWriteNothing)
{
    using T = TypeParam;
    std::vector<T> a{1, 2}, out{9, 9};
    pick<T>(vDSP_vadd, vDSP_vaddD)(a.data(), 1, a.data(), 1, out.data(), 1, 0);
    // The vForce count is a signed int, so a negative one can be passed and must write nothing,
    // just like zero.
    const int none = 0, negative = -3;
    pick<T>(vvexpf, vvexp)(out.data(), a.data(), &none);
    pick<T>(vvexpf, vvexp)(out.data(), a.data(), &negative);
    EXPECT_EQ(out, (std::vector<T>{9, 9}));
}
} // namespace

}  // namespace elementwise_routines_test
