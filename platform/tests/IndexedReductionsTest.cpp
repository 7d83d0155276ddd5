/*
 * Tests vector reductions in float and double: extremes with their offsets, the plain minimum, the
 * mean and the root mean square. The first test walks a table of hand-worked cases, the second
 * compares with simple loops, and the third passes a length of zero. Strides may be negative, in
 * which case the pointer handed over is the highest element walked and the routine moves down from
 * there.
 */
#include "platform/VectorPlatform.h"
#include "platform/tests/PrecisionApi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace indexed_reductions_test {

namespace
{
using namespace vplat;

template <class T>
class IndexedReductions : public ::testing::Test
{
};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(IndexedReductions, Precisions);

enum class Routine
{
    max,
    min,
    maxMagnitude
};

// One walk: the data, the stride (a negative stride starts at the last element walked) and
// the expected extreme and offset, worked out by hand.
struct Walk
{
    const char* name;
    Routine routine;
    std::vector<double> data;
    // Counted in elements; the number of steps is derived from it and the size of data.
    vDSP_Stride stride;
    double value;
    // Counted in array elements from the starting element, not in steps, and negative when walking
    // backwards. The minimum of {9, 0, 1, 0, 9, 0} at stride 2 is found on the second step, at
    // offset 2.
    vDSP_Stride offset;
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Ties go to the element met first. In {1, 3, 3, 2} walked backwards from the 2, the 3 at index 2
// comes first, giving offset -1. When nothing beats the starting extreme, the offset stays 0.
const Walk walks[] = {
    {"tie forwards keeps the first", Routine::max, {1, 3, 3, 2}, 1, 3, 1},
    {"tie backwards keeps the last", Routine::max, {1, 3, 3, 2}, -1, 3, -1},
    {"NaN is passed over", Routine::max, {nan, 2, nan, 2}, 1, 2, 1},
    {"only NaN gives the start", Routine::max, {nan, nan}, 1, -inf, 0},
    {"all minus infinity forwards", Routine::max, {-inf, -inf}, 1, -inf, 0},
    {"all minus infinity backwards", Routine::max, {-inf, -inf}, -1, -inf, 0},
    {"every second element", Routine::max, {9, 0, 1, 0, 9, 0}, 2, 9, 0},
    {"smallest forwards", Routine::min, {2, -1, -1, 0}, 1, -1, 1},
    {"smallest backwards", Routine::min, {2, -1, -1, 0}, -1, -1, -1},
    {"smallest every second element", Routine::min, {9, 0, 1, 0, 9, 0}, 2, 1, 2},
    {"smallest passes NaN over", Routine::min, {nan, 4, nan}, 1, 4, 1},
    {"magnitude, first of equals", Routine::maxMagnitude, {-5, 4, 5}, 1, 5, 0},
    {"magnitude backwards", Routine::maxMagnitude, {-5, 4, 5}, -1, 5, 0},
    {"magnitude of zeros backwards", Routine::maxMagnitude, {0, -0.0, 0}, -1, 0, 0},
    {"empty max", Routine::max, {}, 1, -inf, 0},
    {"empty min", Routine::min, {}, 1, inf, 0},
    {"empty magnitude", Routine::maxMagnitude, {}, -1, 0, 0},
};

TYPED_TEST(IndexedReductions, ExtremeAndOffsetOfEveryWalk)
{
    using T = TypeParam;
    for (const Walk& walk : walks)
    {
        const std::vector<T> x(walk.data.begin(), walk.data.end());
        // Division rounding up: 6 elements at stride 2 give (6 + 1) / 2 = 3 steps, and no elements
        // give 0.
        const vDSP_Length n = (x.size() + std::abs(walk.stride) - 1) / std::abs(walk.stride);
        // For 4 elements at stride -1 this is index 3. The test of n comes first because n - 1
        // would wrap around for an empty walk.
        const T* first = walk.stride < 0 && n > 0 ? x.data() + (n - 1) * -walk.stride : x.data();
        // Neither 99 nor the 77 below is expected by any walk, so a result left unwritten fails.
        T value = 99;
        vDSP_Length offset = 77;
        switch (walk.routine)
        {
        case Routine::max: pick<T>(vDSP_maxvi, vDSP_maxviD)(first, walk.stride, &value, &offset, n); break;
        case Routine::min: pick<T>(vDSP_minvi, vDSP_minviD)(first, walk.stride, &value, &offset, n); break;
        case Routine::maxMagnitude: pick<T>(vDSP_maxmgvi, vDSP_maxmgviD)(first, walk.stride, &value, &offset, n); break;
        }
        EXPECT_EQ(value, static_cast<T>(walk.value)) << walk.name;
        // The routine returns the offset in an unsigned type; converting it back turns a wrapped
        // value into -1 again.
        EXPECT_EQ(static_cast<vDSP_Stride>(offset), walk.offset) << walk.name;
    }
}

TYPED_TEST(IndexedReductions, SmallestValueAndMeansMatchPlainLoops)
{
    using T = TypeParam;
    // Strides 1 and -3 meet the NaN at index 3, while stride 2 takes 0.5, 2.25, 7 and 4 and so
    // tests the numeric mean, 3.4375.
    const std::vector<T> x{0.5, -3, 2.25, nan, 7, -1.5, 4};
    for (const vDSP_Stride stride : {1, 2, -3})
    {
        const vDSP_Length n = (x.size() + std::abs(stride) - 1) / std::abs(stride);
        const T* first = stride < 0 ? x.data() + (n - 1) * -stride : x.data();
        T smallest = inf;
        // Summing in long double keeps the reference's own rounding small beside that of T.
        long double sum = 0, squares = 0;
        for (vDSP_Length i = 0; i < n; ++i)
        {
            // The cast keeps the index product signed for a negative stride.
            const T v = first[static_cast<vDSP_Stride>(i) * stride];
            // A comparison with NaN is false, so the minimum skips it, whereas the sums below
            // become NaN.
            if (v < smallest)
                smallest = v;
            sum += v;
            squares += static_cast<long double>(v) * v;
        }
        T result;
        pick<T>(vDSP_minv, vDSP_minvD)(first, stride, &result, n);
        EXPECT_EQ(result, smallest) << "stride " << stride;
        pick<T>(vDSP_meanv, vDSP_meanvD)(first, stride, &result, n);
        // EXPECT_NEAR cannot succeed on NaN, hence the separate branch.
        if (std::isnan(sum))
            EXPECT_TRUE(std::isnan(result)) << "stride " << stride;
        else
            EXPECT_NEAR(result, sum / n, roundingTolerance<T> * 10) << "stride " << stride;
        pick<T>(vDSP_rmsqv, vDSP_rmsqvD)(first, stride, &result, n);
        if (std::isnan(squares))
            EXPECT_TRUE(std::isnan(result)) << "stride " << stride;
        else
            EXPECT_NEAR(result, std::sqrt(squares / n), roundingTolerance<T> * 10) << "stride " << stride;
    }
}

TYPED_TEST(IndexedReductions, EmptyInputs)
{
    using T = TypeParam;
    // The array holds a value that a length of zero must leave out: counting it would make the
    // minimum 1.
    const T x[] = {1};
    T result = 0;
    pick<T>(vDSP_minv, vDSP_minvD)(x, 1, &result, 0);
    EXPECT_EQ(result, inf);
    pick<T>(vDSP_meanv, vDSP_meanvD)(x, 1, &result, 0);
    EXPECT_TRUE(std::isnan(result));
    pick<T>(vDSP_rmsqv, vDSP_rmsqvD)(x, 1, &result, 0);
    EXPECT_TRUE(std::isnan(result));
}
} // namespace

}  // namespace indexed_reductions_test
