// The exported table lookups: interpolation types and the unsupported type's error, lookups
// with a linear index map and clamping or extrapolation at the ends, direct indexing, and that
// no lookup reads outside its table.

#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace exported_table_tests {

namespace
{
using namespace krn_export_test;

template <typename T>
class ExportedTables : public ExportTest<T>
{
};
TYPED_TEST_SUITE(ExportedTables, RealTypes);

// A table between NaN entries: a read outside it turns the result into NaN, even where the
// entry read is weighted by zero.
template <typename T>
class FencedTable
{
public:
    explicit FencedTable(const std::vector<T>& entries)
        : mStorage(entries.size() + 2, std::numeric_limits<T>::quiet_NaN())
    {
        std::copy(entries.begin(), entries.end(), mStorage.begin() + 1);
    }

    const T* data() const { return mStorage.data() + 1; }
    unsigned int size() const { return static_cast<unsigned int>(mStorage.size() - 2); }
    long double operator[](long i) const { return mStorage[static_cast<std::size_t>(i + 1)]; }

private:
    std::vector<T> mStorage;
};

TYPED_TEST(ExportedTables, LinearInterpolation)
{
    using T = TypeParam;
    const FencedTable<T> table({0, 10, 20});
    const std::vector<T> pos{1.5, 0, 0.25, 2, 1};
    std::vector<T> out(pos.size());
    vKRN_vInterp(table.data(), pos.data(), out.data(), static_cast<unsigned int>(pos.size()), 0);
    EXPECT_EQ(out, (std::vector<T>{15, 0, 2.5, 20, 10})); // 2: the last entry alone
}

TYPED_TEST(ExportedTables, QuadraticInterpolationIsTheParabolaThroughThreeEntries)
{
    using T = TypeParam;
    const FencedTable<T> table({1, 4, -2, 3, 0.5});
    const std::vector<T> pos{0, 0.5, 1, 1.25, 2.5, 3.75, 4};
    std::vector<T> out(pos.size());
    vKRN_vInterp(table.data(), pos.data(), out.data(), static_cast<unsigned int>(pos.size()), 1);
    for (std::size_t i = 0; i < pos.size(); ++i)
    {
        // Lagrange through the entries k - 1, k, k + 1, k = max(trunc(p), 1), at the last entry
        // the entry itself.
        const long double p = pos[i];
        const long k = std::max(static_cast<long>(p), 1L);
        const long double d = p - k;
        const long double expected = d == 0 ? table[k]
                                            : table[k - 1] * d * (d - 1) / 2 + table[k] * (1 - d) * (1 + d) +
                                                  table[k + 1] * d * (d + 1) / 2;
        EXPECT_NEAR(out[i], expected, 16 * this->eps) << "position " << p;
    }
    // Worked values: 0.5 gives 0.375 t0 + 0.75 t1 - 0.125 t2.
    EXPECT_NEAR(out[1], 0.375 * 1 + 0.75 * 4 - 0.125 * -2, 16 * this->eps);
}

TYPED_TEST(ExportedTables, UnsupportedTypeThrowsAndWritesNothing)
{
    using T = TypeParam;
    const std::vector<T> table{0, 10, 20}, pos{1.5};
    for (const int type : {2, -1, 100})
    {
        std::vector<T> out{-7};
        try
        {
            vKRN_vInterp(table.data(), pos.data(), out.data(), 1, type);
            ADD_FAILURE() << "type " << type << " was accepted";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(std::string(e.what()), "vKRN_vInterp: Unsupported Type");
        }
        EXPECT_EQ(out[0], -7);
    }
}

TYPED_TEST(ExportedTables, LookupWithScaleAndOffsetClampsToTheEnds)
{
    using T = TypeParam;
    const FencedTable<T> table({1, 3, -1, 5});
    // Index x * 1 + 0 for m = 4: below and beyond the table its end entries, NaN an end entry.
    const std::vector<T> x{-3, 0, 1.5, 2.25, 3, 100, 0.5, 2.75, 1, 2};
    std::vector<T> out(x.size());
    const auto n = static_cast<unsigned int>(x.size());
    vKRN_vTabi(x.data(), T(1), T(0), table.data(), table.size(), out.data(), n);
    for (unsigned int i = 0; i < n; ++i)
    {
        const long double q = std::clamp<long double>(x[i], 0, 3);
        const long j = std::min(static_cast<long>(q), 2L);
        EXPECT_NEAR(out[i], table[j] + (q - j) * (table[j + 1] - table[j]), 8 * this->eps) << "x " << x[i];
    }
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[4], 5);
    EXPECT_EQ(out[5], 5);

    const T nan = this->nan();
    T atNaN = -7;
    vKRN_vTabi(&nan, T(1), T(0), table.data(), table.size(), &atNaN, 1);
    EXPECT_TRUE(atNaN == 1 || atNaN == 5) << atNaN;
}

TYPED_TEST(ExportedTables, LookupFromRanges)
{
    using T = TypeParam;
    const FencedTable<T> table({0, 10, 20});
    const KRNRange<T> input{0, 1}, index{0, 2};
    const std::vector<T> x{0.25, 1, 0, 0.5, -4, 3};
    std::vector<T> out(x.size());
    vKRN_vTabi(x.data(), input, index, table.data(), table.size(), out.data(), static_cast<unsigned int>(x.size()));
    EXPECT_EQ(out, (std::vector<T>{5, 20, 0, 10, 0, 20}));

    // A map whose start is not 0: input 100 .. 300 onto the indices 1 .. 2.
    const std::vector<T> hz{100, 200, 300, 150};
    std::vector<T> mapped(4);
    vKRN_vTabi(hz.data(), KRNRange<T>{100, 300}, KRNRange<T>{1, 2}, table.data(), table.size(), mapped.data(), 4);
    const std::vector<long double> expected{10, 15, 20, 12.5};
    for (std::size_t i = 0; i < hz.size(); ++i)
        EXPECT_NEAR(mapped[i], expected[i], 64 * this->eps) << hz[i] << " Hz";
}

TYPED_TEST(ExportedTables, ExtrapolatedLookupContinuesTheEndSegments)
{
    using T = TypeParam;
    const FencedTable<T> table({1, 3, -1, 5});
    const KRNRange<T> identity{0, 3};
    const std::vector<T> x{-2, 5, 3, 1.5, 0};
    std::vector<T> out(x.size());
    vKRN_vTabiExtrp(x.data(), identity, identity, table.data(), table.size(), out.data(),
                    static_cast<unsigned int>(x.size()));
    EXPECT_NEAR(out[0], 1 - 2 * (3 - 1), 8 * this->eps);
    EXPECT_NEAR(out[1], 5 + 2 * (5 - -1), 8 * this->eps);
    EXPECT_EQ(out[2], 5);
    EXPECT_NEAR(out[3], 1, 8 * this->eps);
    EXPECT_EQ(out[4], 1);
}

TYPED_TEST(ExportedTables, ShortTablesReadOnlyTheirEntries)
{
    using T = TypeParam;
    const std::vector<T> x{-1, 0, 0.5, 7};
    const KRNRange<T> identity{0, 1};

    // One entry: every lookup gives it, extrapolated or not.
    const FencedTable<T> one({4});
    std::vector<T> out(4);
    vKRN_vTabi(x.data(), T(1), T(0), one.data(), 1, out.data(), 4);
    EXPECT_EQ(out, std::vector<T>(4, 4));
    std::fill(out.begin(), out.end(), T(-7));
    vKRN_vTabiExtrp(x.data(), identity, identity, one.data(), 1, out.data(), 4);
    EXPECT_EQ(out, std::vector<T>(4, 4));

    // No entry: nothing is read and nothing written.
    std::fill(out.begin(), out.end(), T(-7));
    vKRN_vTabi(x.data(), T(1), T(0), one.data() + 1, 0, out.data(), 4);
    vKRN_vTabi(x.data(), identity, identity, one.data() + 1, 0, out.data(), 4);
    vKRN_vTabiExtrp(x.data(), identity, identity, one.data() + 1, 0, out.data(), 4);
    EXPECT_EQ(out, std::vector<T>(4, -7));
}

TYPED_TEST(ExportedTables, IndexTruncates)
{
    using T = TypeParam;
    const std::vector<T> table{10, 11, 12, 13}, idx{0, 3.99, 1.5, 2.01};
    std::vector<T> out(4);
    vKRN_vIndex(table.data(), idx.data(), out.data(), 4);
    EXPECT_EQ(out, (std::vector<T>{10, 13, 11, 12}));
}
} // namespace

}  // namespace exported_table_tests
