#include "platform/VectorPlatform.h"
#include "platform/tests/PrecisionApi.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace integer_conversions_test {

namespace
{
using namespace vplat;

template <class T>
class IntegerConversions : public ::testing::Test
{
};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(IntegerConversions, Precisions);

// A real value and what each conversion makes of it, worked out by hand: truncation toward
// zero, rounding to nearest with ties to even, saturation at the integer type's range, 0 for NaN.
struct Conversion
{
    double x;
    int truncated32, rounded32;
    short truncated16, rounded16;
};

constexpr double inf = std::numeric_limits<double>::infinity();

// Every x is exact in float and in double.
const Conversion conversions[] = {
    {2.75, 2, 3, 2, 3},
    {-2.75, -2, -3, -2, -3},
    {-0.75, 0, -1, 0, -1},
    {0.5, 0, 0, 0, 0},
    {1.5, 1, 2, 1, 2},
    {2.5, 2, 2, 2, 2},
    {-2.5, -2, -2, -2, -2},
    {-3.5, -3, -4, -3, -4},
    {0.4999999701976776, 0, 0, 0, 0}, // the float just below one half
    {32767.5, 32767, 32768, 32767, 32767},
    {-32768.5, -32768, -32768, -32768, -32768},
    {-32769, -32769, -32769, SHRT_MIN, SHRT_MIN},
    {40000, 40000, 40000, SHRT_MAX, SHRT_MAX},
    {2147483520.0, 2147483520, 2147483520, SHRT_MAX, SHRT_MAX}, // the float just below 2^31
    {2147483648.0, INT_MAX, INT_MAX, SHRT_MAX, SHRT_MAX},
    {-2147483648.0, INT_MIN, INT_MIN, SHRT_MIN, SHRT_MIN},
    {-2147483904.0, INT_MIN, INT_MIN, SHRT_MIN, SHRT_MIN},
    {1e10, INT_MAX, INT_MAX, SHRT_MAX, SHRT_MAX},
    {inf, INT_MAX, INT_MAX, SHRT_MAX, SHRT_MAX},
    {-inf, INT_MIN, INT_MIN, SHRT_MIN, SHRT_MIN},
    {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0},
};

TYPED_TEST(IntegerConversions, TruncateRoundTiesToEvenAndSaturate)
{
    using T = TypeParam;
    // Rounding to nearest must not depend on the thread's rounding mode.
    for (const int mode : {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD})
    {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const Conversion& c : conversions)
        {
            const T x = static_cast<T>(c.x);
            int i32 = 1;
            short i16 = 1;
            pick<T>(vDSP_vfix32, vDSP_vfix32D)(&x, 1, &i32, 1, 1);
            EXPECT_EQ(i32, c.truncated32) << c.x;
            pick<T>(vDSP_vfixr32, vDSP_vfixr32D)(&x, 1, &i32, 1, 1);
            EXPECT_EQ(i32, c.rounded32) << c.x << ", rounding mode " << mode;
            pick<T>(vDSP_vfix16, vDSP_vfix16D)(&x, 1, &i16, 1, 1);
            EXPECT_EQ(i16, c.truncated16) << c.x;
            pick<T>(vDSP_vfixr16, vDSP_vfixr16D)(&x, 1, &i16, 1, 1);
            EXPECT_EQ(i16, c.rounded16) << c.x << ", rounding mode " << mode;
        }
    }
    std::fesetround(FE_TONEAREST);
}

TYPED_TEST(IntegerConversions, StridesOfTheRealToIntegerConversions)
{
    using T = TypeParam;
    const std::vector<T> x{1.5, 9, -2.5, 9, 3.5};
    std::vector<int> out(6, 7);
    pick<T>(vDSP_vfixr32, vDSP_vfixr32D)(x.data(), 2, out.data() + 4, -2, 3);
    EXPECT_EQ(out, (std::vector<int>{4, 7, -2, 7, 2, 7}));
}

TYPED_TEST(IntegerConversions, IntegersToReals)
{
    using T = TypeParam;
    const std::vector<int> x{INT_MIN, INT_MAX, 16777217, -3, 0, 5};
    std::vector<T> out(3, -1);
    pick<T>(vDSP_vflt32, vDSP_vflt32D)(x.data() + 1, 2, out.data(), 1, 3);
    // double holds every int; float rounds to nearest (ties to even) at 24 bits.
    EXPECT_EQ(out[0], static_cast<T>(2147483647.0));
    EXPECT_EQ(out[1], static_cast<T>(-3));
    EXPECT_EQ(out[2], static_cast<T>(5));
    T wide[2];
    pick<T>(vDSP_vflt32, vDSP_vflt32D)(x.data(), 2, wide, 1, 2);
    EXPECT_EQ(wide[0], static_cast<T>(-2147483648.0));
    EXPECT_EQ(wide[1], (std::is_same_v<T, float> ? 16777216.0 : 16777217.0));
}
} // namespace

}  // namespace integer_conversions_test
