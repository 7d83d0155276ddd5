// The index sort: both directions, ties and signed zeros in index order, NaN keys after every
// number, and a permutation that stays inside the index array whatever the keys hold; the
// same permutation in every variant.

#include "testing/KernelTestSupport.h"
#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/EveryPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

namespace sort_index_kernel_tests {

namespace
{
using namespace krn_tables_test;

template <typename T>
class SortIndexKernel : public KernelTest<T>
{
protected:
    // The reference kernels' indices, from an index array between guards; every other variant
    // must give the same.
    std::vector<int> sorted(const std::vector<T>& keys, bool ascending)
    {
        const auto n = static_cast<unsigned int>(keys.size());
        const auto sortedBy = [&](const KRNSIMD& kernels) {
            krn_test::GuardedArray<int> idx(n, 1);
            kernels.vSortIndex(keys.data(), idx.data(), n, ascending);
            EXPECT_TRUE(idx.guardsIntact());
            return valuesOf(idx);
        };
        std::vector<int> result = sortedBy(this->kernels);
        for (const krn_test::VariantKernels& k : krn_test::runnableKernels())
            EXPECT_EQ(sortedBy(*k.kernels), result) << k.variant.name;
        return result;
    }
};
TYPED_TEST_SUITE(SortIndexKernel, ElementTypes);

template <typename T>
struct SortCase
{
    std::vector<T> keys;
    std::vector<int> ascending;
    std::vector<int> descending;
};

TYPED_TEST(SortIndexKernel, OrdersIndicesByKeyInBothDirections)
{
    using T = TypeParam;
    const T nan = this->nan(), inf = this->inf();
    const std::vector<SortCase<T>> cases = {
        {{}, {}, {}},
        {{T(4)}, {0}, {0}},
        {{3, 1, 2}, {1, 2, 0}, {0, 2, 1}},
        // Equal keys, +0 and -0 among them, keep their index order in both directions.
        {{2, -T(0), 2, 0, 1}, {1, 3, 4, 0, 2}, {0, 2, 4, 1, 3}},
        // NaN keys, of either sign, come after every number, in index order.
        {{nan, 1, -nan, -1, 0}, {3, 4, 1, 0, 2}, {1, 4, 3, 0, 2}},
        {{inf, nan, -inf, 0}, {2, 3, 0, 1}, {0, 3, 2, 1}},
        {{nan, nan, nan}, {0, 1, 2}, {0, 1, 2}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(this->sorted(c.keys, true), c.ascending) << "ascending, " << c.keys.size() << " keys";
        EXPECT_EQ(this->sorted(c.keys, false), c.descending) << "descending, " << c.keys.size() << " keys";
    }
}

// Many NaNs and repeated keys among a few thousand: the result is the permutation that a
// stable sort of (is NaN, key) gives, so the sort never leaves its array and is fully determined.
TYPED_TEST(SortIndexKernel, ManyNaNsAndTiesGiveTheStableOrder)
{
    using T = TypeParam;
    std::mt19937 engine(3);
    std::uniform_int_distribution<int> pick(0, 40);
    for (unsigned int n : {2u, 17u, 100u, 5000u})
    {
        std::vector<T> keys(n);
        for (T& k : keys)
        {
            const int v = pick(engine);
            k = v < 8 ? this->nan() : v == 8 ? -T(0) : static_cast<T>(v % 13) - 6;
        }
        for (bool ascending : {true, false})
        {
            std::vector<int> expected(n);
            for (unsigned int i = 0; i < n; ++i)
                expected[i] = static_cast<int>(i);
            const auto rank = [&](int i) {
                const T k = keys[i];
                return std::make_tuple(std::isnan(k), std::isnan(k) ? T(0) : ascending ? k : -k);
            };
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return rank(a) < rank(b); });
            EXPECT_EQ(this->sorted(keys, ascending), expected) << n << " keys, ascending " << ascending;
        }
    }
}

// Keys of every sign and magnitude (subnormal, huge, infinite, signed zeros) at sizes on both
// sides of the sort's buffers: the order that a stable sort by value gives.
TYPED_TEST(SortIndexKernel, KeysOfEveryMagnitudeInTheStableOrder)
{
    using T = TypeParam;
    std::mt19937 engine(9);
    std::uniform_real_distribution<T> mantissa(-1, 1);
    const int widest = std::numeric_limits<T>::max_exponent;
    std::uniform_int_distribution<int> exponent(-widest - 20, widest);
    for (unsigned int n : {300u, 2048u, 4096u, 4097u})
    {
        std::vector<T> keys(n);
        for (unsigned int i = 0; i < n; ++i)
            keys[i] = i % 97 == 0 ? (i % 2 == 0 ? -T(0) : this->inf()) : std::ldexp(mantissa(engine), exponent(engine));
        for (bool ascending : {true, false})
        {
            std::vector<int> expected(n);
            for (unsigned int i = 0; i < n; ++i)
                expected[i] = static_cast<int>(i);
            std::stable_sort(expected.begin(), expected.end(),
                             [&](int a, int b) { return ascending ? keys[a] < keys[b] : keys[b] < keys[a]; });
            EXPECT_EQ(this->sorted(keys, ascending), expected) << n << " keys, ascending " << ascending;
        }
    }
}

} // namespace

}  // namespace sort_index_kernel_tests
