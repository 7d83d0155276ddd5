// Worked values of the reductions in every variant this processor runs: empty sums, float sums
// whose last bits show the variant's own lanes and tree, products fused into their sums or
// rounded first, the mean of squares through the variant's own sum of squares, the two dot
// products of one pass, and result locations inside the inputs.
#include "testing/KernelTestSupport.h"
#include "vector/tests/KernelArrayHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace variant_reduction_tests {

namespace
{
using krn_test::bitsOf;
using krn_test::runnableKernels;
using krn_test::uniformValues;
using krn_test::VariantKernels;

template <typename T>
class VariantReductions : public ::testing::Test
{
};
using RealTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(VariantReductions, RealTypes);

template <typename T>
::testing::AssertionResult sameBits(T actual, T expected)
{
    if (bitsOf(std::vector{actual}) == bitsOf(std::vector{expected}))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << krn_test::describe(actual) << ", expected " << krn_test::describe(expected);
}

// No element is read, so any input pointer will do; the mean divides 0 by 0, the sums stay +0.
TYPED_TEST(VariantReductions, EmptySums)
{
    using T = TypeParam;
    for (const VariantKernels& k : runnableKernels())
    {
        SCOPED_TRACE(k.variant.name);
        T r[6] = {1, 1, -1, -1, -1, -1};
        k.kernels->mean(nullptr, &r[0], 0);
        k.kernels->meanSq(nullptr, &r[1], 0);
        k.kernels->sumSq(nullptr, &r[2], 0);
        k.kernels->dotProduct(nullptr, nullptr, &r[3], 0);
        k.kernels->dotProduct2(nullptr, nullptr, nullptr, &r[4], &r[5], 0);
        EXPECT_TRUE(std::isnan(r[0]));
        EXPECT_TRUE(std::isnan(r[1]));
        for (int i = 2; i < 6; ++i)
            EXPECT_TRUE(sameBits(r[i], T(0))) << "result " << i;
    }
}

// 2^24 followed by ones: a one added to 2^24 alone rounds back, ones summed in other lanes
// first survive. The last bits tell the lanes and the tree of pairs, and where the tail enters.
TEST(VariantReductions, FloatMeanShowsTheVariantsLanes)
{
    const float big = 16777216.0f;
    const auto ones = [big](unsigned int n) {
        std::vector<float> v(n, 1.0f);
        v[0] = big;
        return v;
    };
    struct Case
    {
        unsigned int n;
        float reference, wide; // the reference's four lanes, the wide variants' eight
    };
    const Case cases[] = {
        // One block of eight: ((2^24 + 1) + (1 + 1)) + ((1 + 1) + (1 + 1)) = 2^24 + 6.
        {8, (big + 6) / 8, (big + 6) / 8},
        // The ninth element added onto the block's sum: 2^24 + 7 rounds to 2^24 + 8.
        {9, (big + 8) / 9, (big + 8) / 9},
        // Two blocks of eight lanes keep the ones beside lane 0 (2^24 + 14); four blocks of
        // four lose the three that meet 2^24 in lane 0 (2^24 + 12).
        {16, (big + 12) / 16, (big + 14) / 16},
    };
    for (const VariantKernels& k : runnableKernels())
        for (const Case& c : cases)
        {
            const std::vector<float> x = ones(c.n);
            float mean = 0;
            k.kernels->mean(x.data(), &mean, c.n);
            EXPECT_TRUE(sameBits(mean, k.variant.alignment == 16 ? c.reference : c.wide))
                << k.variant.name << ", n " << c.n;
        }
}

// 2^12 followed by 32 ones: the squares' block sum keeps the ones in lanes of their own
// (256-bit: 2^24 + 28, with the tail's 1 rounding away as it joins; reference: 2^24 + 30, and
// the tail rounds it up to 2^24 + 32). The same with or without fused products: every square
// here is exact.
TEST(VariantReductions, FloatSumOfSquaresShowsTheVariantsTree)
{
    std::vector<float> x(33, 1.0f);
    x[0] = 4096.0f;
    for (const VariantKernels& k : runnableKernels())
    {
        float sum = 0;
        k.kernels->sumSq(x.data(), &sum, 33);
        EXPECT_TRUE(sameBits(sum, 16777216.0f + (k.variant.alignment == 16 ? 32 : 28))) << k.variant.name;
    }
}

// e = 1 + 2^-k with e·e = 1 + 2^(1-k) + 2^-2k, whose last term is lost when the product is
// rounded on its own: a·b with a = (1, e), b = (-1, e) is 2^(1-k), and 2^(1-k) + 2^-2k when the
// product enters the sum -1 with one rounding. Both in the tail (two elements) and in the
// main part (the two products in one lane, one step apart, for every variant's step).
TYPED_TEST(VariantReductions, DotProductsFuseTheirProductsWhereTheVariantHasFMA)
{
    using T = TypeParam;
    const int k = (std::numeric_limits<T>::digits + 1) / 2;
    const T e = 1 + std::ldexp(T(1), -k);
    const T rounded = std::ldexp(T(1), 1 - k);
    const T fused = rounded + std::ldexp(T(1), -2 * k);
    for (const VariantKernels& v : runnableKernels())
        for (unsigned int n : {2u, 64u})
        {
            std::vector<T> a(n, T(0)), b(n, T(0));
            const unsigned int second = n / 2; // a multiple of every variant's step
            a[0] = 1;
            b[0] = -1;
            a[second] = b[second] = e;
            T dot = 0, dot1 = 0, dot2 = 0;
            v.kernels->dotProduct(a.data(), b.data(), &dot, n);
            v.kernels->dotProduct2(a.data(), b.data(), b.data(), &dot1, &dot2, n);
            const T expected = v.variant.fma ? fused : rounded;
            EXPECT_TRUE(sameBits(dot, expected)) << v.variant.name << ", n " << n;
            EXPECT_TRUE(sameBits(dot1, expected)) << v.variant.name << ", n " << n;
        }
}

TYPED_TEST(VariantReductions, TheMeanOfAZeroIsPositiveZero)
{
    using T = TypeParam;
    const T negativeZero = -T(0);
    for (const VariantKernels& k : runnableKernels())
    {
        T mean = -1;
        k.kernels->mean(&negativeZero, &mean, 1);
        EXPECT_TRUE(sameBits(mean, T(0))) << k.variant.name;
    }
}

// meanSq divides what the variant's own sum of squares gives; dotProduct2 gives what two
// dotProduct calls give; both on and off the grid and with tails.
TYPED_TEST(VariantReductions, DerivedSumsEqualTheirParts)
{
    using T = TypeParam;
    for (const VariantKernels& k : runnableKernels())
        for (unsigned int n : {31u, 32u, 1003u})
            for (unsigned int offset : {0u, 1u})
            {
                SCOPED_TRACE(::testing::Message() << k.variant.name << ", n " << n << ", offset " << offset);
                const std::vector<T> a = uniformValues<T>(n + 1, n), b = uniformValues<T>(n + 1, n + 1),
                                     c = uniformValues<T>(n + 1, n + 2);
                T meanSq = 0, sumSq = 0, r1 = 0, r2 = 0, s1 = 0, s2 = 0;
                k.kernels->meanSq(a.data() + offset, &meanSq, n);
                k.kernels->sumSq(a.data() + offset, &sumSq, n);
                EXPECT_TRUE(sameBits(meanSq, sumSq / static_cast<T>(n)));
                k.kernels->dotProduct2(a.data() + offset, b.data() + offset, c.data(), &r1, &r2, n);
                k.kernels->dotProduct(a.data() + offset, c.data(), &s1, n);
                k.kernels->dotProduct(b.data() + offset, c.data(), &s2, n);
                EXPECT_TRUE(sameBits(r1, s1));
                EXPECT_TRUE(sameBits(r2, s2));
                // One location for both results: the second remains.
                T both = 0;
                k.kernels->dotProduct2(a.data() + offset, b.data() + offset, c.data(), &both, &both, n);
                EXPECT_TRUE(sameBits(both, s2));
            }
}

// The sums read every element before they write their single result, so the result may go
// into an input array.
TYPED_TEST(VariantReductions, ResultsMayOverwriteAnInput)
{
    using T = TypeParam;
    const unsigned int n = 67;
    for (const VariantKernels& k : runnableKernels())
    {
        SCOPED_TRACE(k.variant.name);
        const std::vector<T> a = uniformValues<T>(n, 1), b = uniformValues<T>(n, 2);
        T sumSq = 0, dot = 0;
        k.kernels->sumSq(a.data(), &sumSq, n);
        k.kernels->dotProduct(a.data(), b.data(), &dot, n);
        std::vector<T> x = a;
        k.kernels->sumSq(x.data(), &x[5], n);
        EXPECT_TRUE(sameBits(x[5], sumSq));
        x = a;
        k.kernels->dotProduct(x.data(), b.data(), &x[n - 1], n);
        EXPECT_TRUE(sameBits(x[n - 1], dot));
    }
}
} // namespace

}  // namespace variant_reduction_tests
