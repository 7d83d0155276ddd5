// Reductions of the reference kernels: empty and single-element results, the fixed order of
// summation (lane accumulators, separate tails), the mean of squares through the interface,
// and accuracy against a long-double sum.

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/EveryPosition.h"
#include "vector/tests/KernelArrayHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace reduction_tests {

namespace
{
using krn_test::bitsOf;
using krn_test::uniformValues;

template <typename T>
using ReductionKernels = krn_tables_test::KernelTest<T>;
TYPED_TEST_SUITE(ReductionKernels, krn_tables_test::ElementTypes);

// Runs every reduction over x (and y as the second operand) and returns the results in the
// order mean, meanSq, sumSq, dotProduct, dotProduct2 (two results).
template <typename T>
std::vector<T> allReductions(const KRNSIMD& k, const std::vector<T>& x, const std::vector<T>& y)
{
    const T untouched = 12345;
    std::vector<T> r(6, untouched);
    const auto n = static_cast<unsigned>(x.size());
    k.mean(x.data(), &r[0], n);
    k.meanSq(x.data(), &r[1], n);
    k.sumSq(x.data(), &r[2], n);
    k.dotProduct(x.data(), y.data(), &r[3], n);
    k.dotProduct2(x.data(), y.data(), y.data(), &r[4], &r[5], n);
    return r;
}

TYPED_TEST(ReductionKernels, EmptyAndSingleElementResults)
{
    using T = TypeParam;
    const T nan = std::numeric_limits<T>::quiet_NaN();
    struct Case
    {
        std::vector<T> x, y;
        std::vector<T> expected; // mean, meanSq, sumSq, dotProduct, x·y, y·y
    };
    const Case cases[] = {
        {{}, {}, {nan, nan, 0, 0, 0, 0}},
        {{-3}, {2}, {-3, 9, 9, -6, -6, 4}},
        // Every sum starts from +0, so a lone -0 gives +0.
        {{-0.0}, {5}, {0, 0, 0, 0, 0, 25}},
    };
    for (const Case& c : cases)
    {
        const std::vector<T> r = allReductions(this->kernels, c.x, c.y);
        for (std::size_t i = 0; i < r.size(); ++i)
        {
            if (std::isnan(c.expected[i]))
                EXPECT_TRUE(std::isnan(r[i])) << "n = " << c.x.size() << ", result " << i;
            else
                EXPECT_EQ(bitsOf(std::vector{r[i]}), bitsOf(std::vector{c.expected[i]}))
                    << "n = " << c.x.size() << ", result " << i << ": " << r[i];
        }
    }
}

TYPED_TEST(ReductionKernels, MeanAddsTheBlockLanesPairwiseThenTheTail)
{
    using T = TypeParam;
    const std::vector<T> x{1, 2, 3, 4, 5};
    T result = 0;
    this->kernels.mean(x.data(), &result, 5);
    EXPECT_EQ(result, T(3));
}

// A square S = root · root where the spacing of T is 2, so S + 1 rounds back to S while S + 2
// is exact: a running sum loses ones that the fixed order keeps.
template <typename T>
struct Wide;
template <>
struct Wide<float>
{
    static constexpr float root = 4096; // S = 2^24
};
template <>
struct Wide<double>
{
    static constexpr double root = 100663296; // 1.5 · 2^26, S = 9 · 2^50
};

TYPED_TEST(ReductionKernels, SumsFollowTheirFixedOrder)
{
    using T = TypeParam;
    const T root = Wide<T>::root;
    const T square = root * root;
    const unsigned lanes = krn_test::kReferenceLanes<T>;
    const unsigned sumSqBlock = 4 * lanes;
    // n elements, the first `first`, ones at the given positions, zeros elsewhere.
    auto values = [](unsigned n, T first, const std::vector<unsigned>& ones) {
        std::vector<T> v(n, T(0));
        v[0] = first;
        for (unsigned i : ones)
            v[i] = 1;
        return v;
    };

    // The first register's lanes meet only in the final pairwise sum, (S + 1) + (1 + 1) for
    // float (the worked example 4096, 1, 1, 1); for double, lane 1 and the second register
    // meet lane 0 likewise.
    const std::vector<T> oneBlock = values(sumSqBlock, root, {1, 2, 3});
    // The tail is summed from 0 on its own and added at the end.
    const std::vector<T> tailed = values(sumSqBlock + 2, root, {sumSqBlock, sumSqBlock + 1});
    const std::vector<T> dotTailed = values(10, root, {8, 9});
    // The mean adds its tail straight to the block total: (S + 1) + 1 stays S.
    const std::vector<T> meanTailed = values(lanes + 2, square, {lanes, lanes + 1});

    T r[6] = {};
    this->kernels.sumSq(oneBlock.data(), &r[0], sumSqBlock);
    this->kernels.sumSq(tailed.data(), &r[1], sumSqBlock + 2);
    this->kernels.dotProduct(dotTailed.data(), dotTailed.data(), &r[2], 10);
    this->kernels.dotProduct2(dotTailed.data(), dotTailed.data(), dotTailed.data(), &r[3], &r[4], 10);
    this->kernels.mean(meanTailed.data(), &r[5], lanes + 2);

    EXPECT_EQ(r[0], square + 2) << "sumSq, one block";
    EXPECT_EQ(r[1], square + 2) << "sumSq, separate tail";
    EXPECT_EQ(r[2], square + 2) << "dotProduct, separate tail";
    EXPECT_EQ(r[3], square + 2) << "dotProduct2, first sum";
    EXPECT_EQ(r[4], square + 2) << "dotProduct2, second sum";
    EXPECT_EQ(r[5], square / T(lanes + 2)) << "mean, tail added one at a time";
}

// A variant whose sum of squares is its own: the mean of squares must use it.
class CountingSumSq : public KRNSSE41
{
public:
    void sumSq(const float*, float* result, unsigned int n) const override { *result = 100.0f * n; }
    void sumSq(const double*, double* result, unsigned int n) const override { *result = 100.0 * n; }
};

TYPED_TEST(ReductionKernels, MeanOfSquaresUsesTheVariantsOwnSumOfSquares)
{
    using T = TypeParam;
    const CountingSumSq variant;
    const KRNSIMD& k = variant;
    const std::vector<T> x{1, 2, 3};
    T result = 0;
    k.meanSq(x.data(), &result, 3);
    EXPECT_EQ(result, T(100));
}

TYPED_TEST(ReductionKernels, TwoDotProductsInOnePassEqualTwoSeparateOnes)
{
    using T = TypeParam;
    for (unsigned n : {7u, 8u, 1003u})
    {
        const std::vector<T> a = uniformValues<T>(n + 1, 1), b = uniformValues<T>(n + 1, 2), c = uniformValues<T>(n, 3);
        // a and b one element off the grid, c on it.
        T r1 = 0, r2 = 0, s1 = 0, s2 = 0;
        this->kernels.dotProduct2(a.data() + 1, b.data() + 1, c.data(), &r1, &r2, n);
        this->kernels.dotProduct(a.data() + 1, c.data(), &s1, n);
        this->kernels.dotProduct(b.data() + 1, c.data(), &s2, n);
        EXPECT_EQ(r1, s1) << n;
        EXPECT_EQ(r2, s2) << n;
    }
}

// The largest number of roundings on any term's way into the result: the additions along
// its lane, the fold of the accumulators and of the lanes, the final addition of the tail,
// or the additions of the tail itself; plus one for the product that forms the term.
unsigned roundingDepth(unsigned n, unsigned lanes, unsigned regs, bool products)
{
    const unsigned block = lanes * regs;
    const unsigned nv = n / block * block;
    const unsigned laneFold = lanes == 4 ? 2 : 1;
    const unsigned viaBlocks = nv / block + (regs - 1) + laneFold + 1;
    const unsigned viaTail = (n - nv) + 1;
    return std::max(viaBlocks, viaTail) + (products ? 1 : 0);
}

TYPED_TEST(ReductionKernels, SumsStayWithinTheErrorBoundOfTheirOrder)
{
    using T = TypeParam;
    const unsigned lanes = krn_test::kReferenceLanes<T>;
    for (unsigned n : {1000u, 4099u})
    {
        const std::vector<T> x = uniformValues<T>(n, 7 + n), y = uniformValues<T>(n, 8 + n);
        long double sum = 0, sumAbs = 0, squares = 0, dot = 0, dotAbs = 0;
        for (unsigned i = 0; i < n; ++i)
        {
            sum += x[i];
            sumAbs += std::fabs(static_cast<long double>(x[i]));
            squares += static_cast<long double>(x[i]) * x[i];
            dot += static_cast<long double>(x[i]) * y[i];
            dotAbs += std::fabs(static_cast<long double>(x[i]) * y[i]);
        }
        T mean = 0, sumSq = 0, dotProduct = 0;
        this->kernels.mean(x.data(), &mean, n);
        this->kernels.sumSq(x.data(), &sumSq, n);
        this->kernels.dotProduct(x.data(), y.data(), &dotProduct, n);

        // The mean's division adds one rounding of the result.
        const long double meanBound = krn_test::gamma<T>(roundingDepth(n, lanes, 1, false) + 1) * sumAbs / n;
        EXPECT_LE(std::fabs(mean - sum / n), meanBound) << n;
        EXPECT_LE(std::fabs(sumSq - squares), krn_test::gamma<T>(roundingDepth(n, lanes, 4, true)) * squares) << n;
        EXPECT_LE(std::fabs(dotProduct - dot), krn_test::gamma<T>(roundingDepth(n, lanes, 8 / lanes, true)) * dotAbs)
            << n;
    }
}
} // namespace

}  // namespace reduction_tests
