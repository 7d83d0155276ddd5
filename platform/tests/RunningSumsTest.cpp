/*
 * Checks the scaled running sum and the sliding window sum in float and double, with pick choosing
 * the routine for the element type. Expected values are worked out by hand or by a plain loop and
 * compared exactly, and the gaps between strided outputs are prefilled.
 */
#include "platform/VectorPlatform.h"
#include "platform/tests/PrecisionApi.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace running_sums_test {

namespace
{
using namespace vplat;

template <class T>
class RunningSums : public ::testing::Test
{
};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(RunningSums, Precisions);

TYPED_TEST(RunningSums, ScaledRunningSumStartsAtZero)
{
    using T = TypeParam;
    const auto rsum = pick<T>(vDSP_vrsum, vDSP_vrsumD);
    const T two = 2;
    const std::vector<T> x{5, 1, 2};
    std::vector<T> out(3, -1);
    // Output i adds 2 * x[i] to the output before it, starting from 0, so the leading 5 never
    // counts: 0, 0 + 2 * 1 = 2, 2 + 2 * 2 = 6.
    rsum(x.data(), 1, &two, out.data(), 1, 3);
    EXPECT_EQ(out, (std::vector<T>{0, 2, 6}));

    std::vector<T> inPlace{5, 1, 2, 4};
    rsum(inPlace.data(), 1, &two, inPlace.data(), 1, 4);
    EXPECT_EQ(inPlace, (std::vector<T>{0, 2, 6, 14}));

    // Every second input into every third output.
    const std::vector<T> spread{9, 0, 1, 0, 2};
    std::vector<T> wide(7, -1);
    rsum(spread.data(), 2, &two, wide.data(), 3, 3);
    EXPECT_EQ(wide, (std::vector<T>{0, -1, -1, 2, -1, -1, 6}));

    std::vector<T> untouched{-1};
    rsum(x.data(), 1, &two, untouched.data(), 1, 0);
    EXPECT_EQ(untouched, std::vector<T>{-1});
}

TYPED_TEST(RunningSums, SlidingWindowSumsEachWindowInOrder)
{
    using T = TypeParam;
    std::mt19937 random(5);
    std::uniform_real_distribution<T> value(-2, 2);
    std::vector<T> x(80);
    for (T& v : x)
        v = value(random);
    struct Shape
    {
        vDSP_Length n, window;
        vDSP_Stride inStride, outStride;
    };
    for (const Shape& s : {Shape{40, 1, 1, 1}, Shape{40, 7, 1, 1}, Shape{20, 5, 2, 3}, Shape{1, 30, 1, 1}})
    {
        std::vector<T> out(s.n * s.outStride, -9);
        pick<T>(vDSP_vswsum, vDSP_vswsumD)(x.data(), s.inStride, out.data(), s.outStride, s.n, s.window);
        for (vDSP_Length i = 0; i < s.n; ++i)
        {
            // Exact equality holds only if the routine adds in this order too, since float sums
            // depend on it.
            T sum = 0;
            for (vDSP_Length k = 0; k < s.window; ++k)
                sum += x[(i + k) * s.inStride];
            EXPECT_EQ(out[i * s.outStride], sum) << "window " << s.window << ", output " << i;
        }
    }
}
} // namespace

}  // namespace running_sums_test
