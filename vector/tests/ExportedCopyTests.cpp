// The exported copies, conversions, moves, clears and fills: every element type, the rounding
// modes and saturation of the integer conversions, the short-integer conversions, strides, and
// empty arrays that are never touched.

#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <vector>

namespace exported_copy_tests {

namespace
{
using namespace krn_export_test;

// Hands arrays with known contents to the exported functions and compares the results with values
// written out by hand or made by a plain cast. Typed suites repeat a test for each listed element
// type, while the plain tests pick the type through their literals and vectors. Outputs are mostly
// filled beforehand with a value the call has to replace, and guard checks afterwards look for
// writes outside the requested elements. The rounding test also changes the thread's
// floating-point rounding mode, which it has to put back.
template <typename T>
class ExportedCopies : public ExportTest<T>
{
};
TYPED_TEST_SUITE(ExportedCopies, RealTypes);

template <typename T>
class ExportedElementCopies : public ::testing::Test
{
};
using ElementTypes = ::testing::Types<float, double, int, unsigned int, unsigned long, short, char, bool>;
TYPED_TEST_SUITE(ExportedElementCopies, ElementTypes);

template <typename T>
std::vector<T> distinctValues(unsigned int n)
{
    std::vector<T> v(n);
    // Gives 0, 4, 7, 0, 13, 16, 0 and so on; the largest value used here, 49 at index 16, still
    // fits a char.
    for (unsigned int i = 0; i < n; ++i)
        v[i] = static_cast<T>(i % 3 == 0 ? 0 : i * 3 + 1); // zeros among them, so bools alternate too
    return v;
}

// Copies every element and nothing else; with no element the null pointers are never touched.
TYPED_TEST(ExportedElementCopies, CopiesEveryElement)
{
    using T = TypeParam;
    for (unsigned int n : {1u, 17u})
    {
        const std::vector<T> values = distinctValues<T>(n);
        // std::vector<bool> packs its elements and has no data(), so the function gets its
        // pointers from guarded arrays instead.
        const auto src = guarded(values);
        // Filled with 1, which is also what a nonzero value becomes as a bool, so there only the
        // zeros at every third index reveal a skipped element.
        auto dst = guarded(std::vector<T>(n, T(1)), 1);
        vKRN_vCopy(src.data(), dst.data(), n);
        for (unsigned int i = 0; i < n; ++i)
            EXPECT_EQ(dst[i], values[i]) << "element " << i;
        EXPECT_TRUE(dst.guardsIntact());
    }
    vKRN_vCopy(static_cast<const T*>(nullptr), static_cast<T*>(nullptr), 0);
}

template <typename T>
class ExportedClears : public ::testing::Test
{
};
using ClearTypes = ::testing::Types<float, double, int, unsigned int, short, char>;
TYPED_TEST_SUITE(ExportedClears, ClearTypes);

TYPED_TEST(ExportedClears, ClearWritesZeroBits)
{
    using T = TypeParam;
    auto x = guarded(distinctValues<T>(13), 1);
    vKRN_vClr(x.data(), 13);
    EXPECT_EQ(valuesOf(x), std::vector<T>(13, T(0)));
    EXPECT_TRUE(x.guardsIntact());
    vKRN_vClr(static_cast<T*>(nullptr), 0);
}

template <typename T>
void expectFill(T value)
{
    for (unsigned int n : {1u, 8u, 21u})
    {
        auto x = guarded(std::vector<T>(n, T(0)), 1);
        vKRN_vFill(x.data(), value, n);
        EXPECT_EQ(valuesOf(x), std::vector<T>(n, value));
        EXPECT_TRUE(x.guardsIntact());
    }
    vKRN_vFill(static_cast<T*>(nullptr), value, 0);
}

TEST(ExportedFills, EveryElementType)
{
    expectFill(-2.5f);
    expectFill(1e300);
    expectFill(-123456);
    expectFill(4000000000u);
    expectFill(short{-32768});
    expectFill('z');
}

TYPED_TEST(ExportedCopies, StridedClear)
{
    using T = TypeParam;
    std::vector<T> x{1, 2, 3, 4, 5, 6};
    // The count is the number of elements cleared, not the span: 3 at stride 2 clears indices 0, 2
    // and 4.
    vKRN_vClr(x.data(), 2, 3);
    EXPECT_EQ(x, (std::vector<T>{0, 2, 0, 4, 0, 6}));
}

TYPED_TEST(ExportedCopies, StridedCopies)
{
    using T = TypeParam;
    const std::vector<T> src{1, 9, 2, 9, 3};
    std::vector<T> dst(7, -1);
    // Reads indices 0, 2 and 4 and writes 0, 3 and 6, so seven elements are just enough: (3 - 1) *
    // 3 + 1.
    vKRN_vCopy(src.data(), 2u, dst.data(), 3u, 3);
    EXPECT_EQ(dst, (std::vector<T>{1, -1, -1, 2, -1, -1, 3}));

    const std::vector<int> counts{-4, 0, 7, 0, INT_MIN};
    std::vector<T> reals(6, -1);
    vKRN_vCopy(counts.data(), 2, reals.data(), 2, 3);
    EXPECT_EQ(reals, (std::vector<T>{-4, -1, 7, -1, static_cast<T>(INT_MIN), -1}));

    const std::vector<T> values{2.75, 9, -2.75, 9, 1e10};
    std::vector<int> truncated(3, 5);
    vKRN_vCopy(values.data(), 2, truncated.data(), 1, 3);
    EXPECT_EQ(truncated, (std::vector<int>{2, -2, INT_MAX}));
}

// Real to int and to short: mode 0 truncates toward zero, any other mode rounds to nearest
// with ties to even, whatever the thread's rounding mode; beyond the range saturates, NaN gives 0.
TYPED_TEST(ExportedCopies, RealToIntegerRoundingModes)
{
    using T = TypeParam;
    struct Conversion
    {
        T x;
        int truncated, rounded;
        short truncated16, rounded16;
    };
    // The finite inputs are exact in float as well, so both element types share one table. 32767.5
    // is a tie that goes to the even 32768, which fits an int but saturates to 32767 as a short.
    const Conversion cases[] = {
        {2.75, 2, 3, 2, 3},
        {-2.75, -2, -3, -2, -3},
        {0.5, 0, 0, 0, 0},
        {1.5, 1, 2, 1, 2},
        {2.5, 2, 2, 2, 2},
        {-2.5, -2, -2, -2, -2},
        {-3.5, -3, -4, -3, -4},
        {-0.25, 0, 0, 0, 0},
        {32767.5, 32767, 32768, 32767, 32767},
        {-32768.75, -32768, -32769, -32768, -32768},
        {40000, 40000, 40000, SHRT_MAX, SHRT_MAX},
        {-40000, -40000, -40000, SHRT_MIN, SHRT_MIN},
        {1e10, INT_MAX, INT_MAX, SHRT_MAX, SHRT_MAX},
        {-1e10, INT_MIN, INT_MIN, SHRT_MIN, SHRT_MIN},
        {this->inf(), INT_MAX, INT_MAX, SHRT_MAX, SHRT_MAX},
        {this->nan(), 0, 0, 0, 0},
    };
    const auto n = static_cast<unsigned int>(std::size(cases));
    std::vector<T> x;
    std::vector<int> truncated, rounded;
    std::vector<short> truncated16, rounded16;
    for (const Conversion& c : cases)
    {
        x.push_back(c.x);
        truncated.push_back(c.truncated);
        rounded.push_back(c.rounded);
        truncated16.push_back(c.truncated16);
        rounded16.push_back(c.rounded16);
    }
    // Rounding downward would turn 2.75 into 2 and 1.5 into 1, so a conversion that followed the
    // thread's mode would miss the expected 3 and 2.
    for (const int roundingMode : {FE_TONEAREST, FE_DOWNWARD})
    {
        ASSERT_EQ(std::fesetround(roundingMode), 0);
        for (const int mode : {0, 1, -4})
        {
            auto out = guarded(std::vector<int>(n, 7));
            auto out16 = guarded(std::vector<short>(n, 7));
            vKRN_vCopy(x.data(), out.data(), n, static_cast<vKRN_RoundingMode>(mode));
            vKRN_vCopy(x.data(), out16.data(), n, static_cast<vKRN_RoundingMode>(mode));
            EXPECT_EQ(valuesOf(out), mode == 0 ? truncated : rounded) << "mode " << mode;
            EXPECT_EQ(valuesOf(out16), mode == 0 ? truncated16 : rounded16) << "mode " << mode;
            EXPECT_TRUE(out.guardsIntact() && out16.guardsIntact());
        }
    }
    // The rounding mode is thread state and would otherwise stay downward for whatever runs next.
    std::fesetround(FE_TONEAREST);
}

// Shorts become reals unscaled, over counts that fill whole steps of 8 and leave a rest.
TYPED_TEST(ExportedCopies, ShortToReal)
{
    using T = TypeParam;
    std::vector<short> src{-32768, 32767, -1, 0, 1, 100, -100};
    for (int i = 0; i < 12; ++i)
        src.push_back(static_cast<short>(i * 1000 - 6000));
    // 7 + 12 = 19 shorts: two steps of 8 and a rest of 3.
    const auto n = static_cast<unsigned int>(src.size());
    auto dst = guarded(std::vector<T>(n, 0), 1);
    vKRN_vCopy(src.data(), dst.data(), n);
    for (unsigned int i = 0; i < n; ++i)
        EXPECT_EQ(dst[i], static_cast<T>(src[i]));
    EXPECT_EQ(dst[0], T(-32768.0));
    EXPECT_TRUE(dst.guardsIntact());
    vKRN_vCopy(static_cast<const short*>(nullptr), static_cast<T*>(nullptr), 0);
}

TEST(ExportedConversions, IntegersAndPrecisions)
{
    // 16777217 is 2^24 + 1, a tie between two floats that goes to the even 16777216; INT_MAX
    // rounds up to 2^31. A double holds all three exactly.
    const std::vector<int> counts{16777217, INT_MAX, -3};
    std::vector<float> singles(3);
    std::vector<double> doubles(3);
    vKRN_vCopy(counts.data(), singles.data(), 3);
    vKRN_vCopy(counts.data(), doubles.data(), 3);
    EXPECT_EQ(singles, (std::vector<float>{16777216.0f, 2147483648.0f, -3.0f}));
    EXPECT_EQ(doubles, (std::vector<double>{16777217.0, 2147483647.0, -3.0}));

    // 1 + 2^-24 lies halfway between 1 and the next float and goes to the even 1; -1e300 overflows
    // to minus infinity.
    const std::vector<double> wide{0.1, 1.0 + std::ldexp(1.0, -24), -1e300};
    std::vector<float> narrowed(3);
    vKRN_vCopy(wide.data(), narrowed.data(), 3);
    EXPECT_EQ(narrowed, (std::vector<float>{0.1f, 1.0f, -INFINITY}));
    std::vector<double> widened(3);
    vKRN_vCopy(narrowed.data(), widened.data(), 3);
    EXPECT_EQ(widened, (std::vector<double>{static_cast<double>(0.1f), 1.0, -INFINITY}));
}

TYPED_TEST(ExportedCopies, MoveAllowsOverlap)
{
    using T = TypeParam;
    std::vector<T> x{1, 2, 3, 4, 5, 6};
    // The source comes first. A plain ascending copy would read indices 2 and 3 after overwriting
    // them and end with 1, 2, 1, 2, 1, 2.
    vKRN_vMove(x.data(), x.data() + 2, 4);
    EXPECT_EQ(x, (std::vector<T>{1, 2, 1, 2, 3, 4}));
    // Now the destination lies below the source, where a descending copy would spread the last 4
    // over the array. x[5] is only read and keeps its value.
    vKRN_vMove(x.data() + 1, x.data(), 5);
    EXPECT_EQ(x, (std::vector<T>{2, 1, 2, 3, 4, 4}));
    vKRN_vMove(static_cast<const T*>(nullptr), static_cast<T*>(nullptr), 0);
}
} // namespace

}  // namespace exported_copy_tests
