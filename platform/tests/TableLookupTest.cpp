#include "platform/VectorPlatform.h"
#include "platform/tests/PrecisionApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace table_lookup_test {

namespace
{
using namespace vplat;

// A table between two NaN guards: any read outside it turns the result into NaN, even where
// the entry read is weighted by zero.
template <class T>
class GuardedTable
{
public:
    explicit GuardedTable(std::vector<T> entries) : mStorage(entries.size() + 2, std::numeric_limits<T>::quiet_NaN())
    {
        std::copy(entries.begin(), entries.end(), mStorage.begin() + 1);
    }

    const T* data() const { return mStorage.data() + 1; }
    vDSP_Length size() const { return mStorage.size() - 2; }
    long double operator[](long i) const { return mStorage[static_cast<std::size_t>(i + 1)]; }

private:
    std::vector<T> mStorage;
};

template <class T>
class TableLookup : public ::testing::Test
{
};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(TableLookup, Precisions);

// The textbook parabola through three entries at d = p - k, k = max(trunc(p), 1).
template <class T>
long double parabola(const GuardedTable<T>& t, long double p)
{
    const long k = std::max(static_cast<long>(std::trunc(p)), 1L);
    const long double d = p - k;
    if (d == 0)
        return t[k]; // the neighbours weigh nothing, and past the table they are not there
    return t[k - 1] * d * (d - 1) / 2 + t[k] * (1 - d) * (1 + d) + t[k + 1] * d * (d + 1) / 2;
}

TYPED_TEST(TableLookup, QuadraticInterpolationIsTheParabolaThroughThreeEntries)
{
    using T = TypeParam;
    const GuardedTable<T> table({2, -1, 4, 0.5, 3});
    const std::vector<T> positions{0, 0.25, 0.5, 1, 1.75, 2.5, 3.2, 3.9, 4, -0.5, 2};
    std::vector<T> out(positions.size());
    pick<T>(vDSP_vqint, vDSP_vqintD)(table.data(), positions.data(), 1, out.data(), 1, positions.size(), table.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        EXPECT_NEAR(out[i], parabola(table, positions[i]), 8 * roundingTolerance<T>) << "position " << positions[i];
    // On an entry, that entry exactly; the last one is read alone.
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[3], -1);
    EXPECT_EQ(out[8], 3);
}

TYPED_TEST(TableLookup, InterpolationNeverReadsPastTheTable)
{
    using T = TypeParam;
    const GuardedTable<T> table({1, 3, -1, 5});
    // Positions at the last entry, past it and before the first: the end segments continue.
    const std::vector<T> positions{3, 4.5, -0.5, -7, 1e30};
    std::vector<T> linear(positions.size()), quadratic(positions.size());
    pick<T>(vDSP_vlint, vDSP_vlintD)(table.data(), positions.data(), 1, linear.data(), 1, positions.size(), 4);
    pick<T>(vDSP_vqint, vDSP_vqintD)(table.data(), positions.data(), 1, quadratic.data(), 1, positions.size(), 4);
    EXPECT_EQ(linear[0], 5);
    EXPECT_EQ(quadratic[0], 5);
    EXPECT_NEAR(linear[1], 5 + 1.5 * 6, 1e-4);
    EXPECT_NEAR(linear[2], 1 - 0.5 * 2, 1e-6);
    EXPECT_NEAR(quadratic[2], parabola(table, -0.5), 1e-5);
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        EXPECT_FALSE(std::isnan(linear[i])) << "linear, position " << positions[i];
        EXPECT_FALSE(std::isnan(quadratic[i])) << "quadratic, position " << positions[i];
    }

    // Tables too short for a segment or a parabola.
    const GuardedTable<T> one({7}), two({1, 3});
    const T at[] = {0.5, 1, 0};
    T out[3];
    pick<T>(vDSP_vlint, vDSP_vlintD)(one.data(), at, 1, out, 1, 3, 1);
    EXPECT_EQ(std::vector<T>(out, out + 3), (std::vector<T>{7, 7, 7}));
    pick<T>(vDSP_vqint, vDSP_vqintD)(two.data(), at, 1, out, 1, 3, 2);
    EXPECT_EQ(std::vector<T>(out, out + 3), (std::vector<T>{2, 3, 1}));
}

TYPED_TEST(TableLookup, NaNPositionGivesNaN)
{
    using T = TypeParam;
    const GuardedTable<T> table({1, 3, -1, 5});
    const T nan = std::numeric_limits<T>::quiet_NaN();
    T out[2];
    pick<T>(vDSP_vlint, vDSP_vlintD)(table.data(), &nan, 1, out, 1, 1, 4);
    pick<T>(vDSP_vqint, vDSP_vqintD)(table.data(), &nan, 1, out + 1, 1, 1, 4);
    EXPECT_TRUE(std::isnan(out[0]));
    EXPECT_TRUE(std::isnan(out[1]));
}

TEST(TableLookup, IndexMapClampsIntoTheTable)
{
    const GuardedTable<float> table({10, 20, 40, 80});
    const float scale = 2, offset = 0.5f;
    // q = 2x + 0.5: -1 and NaN clamp to the first entry, 0.5 and 100 to the last.
    const float x[] = {-1, 0, 0.25f, 0.6f, 1.25f, 1.5f, 100, std::numeric_limits<float>::quiet_NaN()};
    float out[16];
    std::fill(std::begin(out), std::end(out), -1.0f);
    vDSP_vtabi(x, 1, &scale, &offset, table.data(), table.size(), out, 2, 8);
    for (int i = 0; i < 8; ++i)
    {
        const long double q = std::clamp(std::isnan(x[i]) ? 0.0L : 2.0L * x[i] + 0.5L, 0.0L, 3.0L);
        const long j = std::min(static_cast<long>(q), 2L);
        EXPECT_NEAR(out[2 * i], table[j] + (q - j) * (table[j + 1] - table[j]), 1e-4) << "x = " << x[i];
        EXPECT_EQ(out[2 * i + 1], -1.0f) << "wrote between elements";
    }
    EXPECT_EQ(out[12], 80); // the last entry alone

    // One entry gives it for every element; an empty table writes nothing.
    const GuardedTable<float> one({7});
    vDSP_vtabi(x, 1, &scale, &offset, one.data(), 1, out, 1, 8);
    EXPECT_EQ(std::vector<float>(out, out + 8), std::vector<float>(8, 7));
    out[8] = -1;
    vDSP_vtabi(x, 1, &scale, &offset, one.data(), 0, out + 8, 1, 1);
    EXPECT_EQ(out[8], -1.0f);
}
} // namespace

}  // namespace table_lookup_test
