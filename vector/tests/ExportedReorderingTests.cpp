// The exported reordering: circular shift with its refusal of overlapping arrays, the index
// sort in both directions, reversal and exchange.

#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace exported_reordering_tests {

namespace
{
using namespace krn_export_test;

// Checks the calls that move elements or rank them, for each type in RealTypes. The circular shift
// is compared with a modular-index loop and must throw, leaving the buffer as it was, when its
// arrays overlap. The index sort is compared with std::sort over indices, and reversal and
// exchange, which work in place, with known results. Guarded outputs also catch writes beyond the
// requested count.
template <typename T>
class ExportedReordering : public ExportTest<T>
{
};
TYPED_TEST_SUITE(ExportedReordering, RealTypes);

TYPED_TEST(ExportedReordering, CircularShiftToTheRight)
{
    using T = TypeParam;
    const std::vector<T> src{1, 2, 3, 4};
    // The range runs past the length of 4 on purpose: shift 1 gives {4, 1, 2, 3}, while shifts 4
    // to 6 must leave the destination at -1, a value that does not occur in the source.
    for (unsigned int shift = 0; shift <= 6; ++shift)
    {
        // dst[(i + shift) mod n] = src[i] while the shift is below n; the old contents otherwise.
        std::vector<T> expected(4, -1);
        if (shift < 4)
            for (unsigned int i = 0; i < 4; ++i)
                expected[(i + shift) % 4] = src[i];
        auto dst = guarded(std::vector<T>(4, -1), 1);
        vKRN_vCircShift<T>(src.data(), shift, dst.data(), 4);
        EXPECT_EQ(valuesOf(dst), expected) << "shift " << shift;
        EXPECT_TRUE(dst.guardsIntact());
    }
    std::vector<T> one(1, 0);
    vKRN_vCircShift<T>(src.data(), 0, one.data(), 1);
    EXPECT_EQ(one, std::vector<T>{1});
}

// The same array, or arrays that share elements, are refused before anything is written.
TYPED_TEST(ExportedReordering, CircularShiftRefusesOverlappingArrays)
{
    using T = TypeParam;
    // srcStart and dstStart are element offsets into one shared buffer of eight, and n is the
    // length of both ranges.
    struct Placement
    {
        const char* name;
        int srcStart, dstStart;
        unsigned int n;
    };
    // Identical pointers are refused even with n equal to 0, although no element is shared. In the
    // last row the source covers elements 0 to 3 and the destination 3 to 6, so a single common
    // element is enough.
    const Placement overlapping[] = {
        {"same array", 0, 0, 4},         {"same empty array", 2, 2, 0},         {"destination one later", 0, 1, 4},
        {"source three later", 3, 0, 4}, {"sharing the last element", 0, 3, 4},
    };
    for (const Placement& p : overlapping)
    {
        std::vector<T> buffer{1, 2, 3, 4, 5, 6, 7, 8};
        const std::vector<T> before = buffer;
        try
        {
            vKRN_vCircShift<T>(buffer.data() + p.srcStart, 1, buffer.data() + p.dstStart, p.n);
            // Reached only if the call returns normally. ADD_FAILURE records the failure without
            // leaving the loop, so the buffer check and the remaining placements still run.
            ADD_FAILURE() << p.name << ": no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Overlapping arrays in vKRN_vCircShift") << p.name;
        }
        EXPECT_EQ(buffer, before) << p.name;
    }
    // Neighbours that share no element are fine.
    std::vector<T> buffer{1, 2, 3, 4, 0, 0, 0, 0};
    // The source ends at element 3 and the destination starts at element 4, the closest placement
    // that is accepted.
    vKRN_vCircShift<T>(buffer.data(), 1, buffer.data() + 4, 4);
    EXPECT_EQ(buffer, (std::vector<T>{1, 2, 3, 4, 4, 1, 2, 3}));
}

TYPED_TEST(ExportedReordering, SortIndexBothWays)
{
    using T = TypeParam;
    const std::vector<T> x{0.5, -1, 2};
    struct TypeCase
    {
        int type;
        std::vector<int> expected;
    };
    // The result lists source positions in sorted order, not the rank of each element: for {0.5,
    // -1, 2} ascending is {1, 0, 2}, as -1 sits at position 1. Type 0 sorts ascending, and both 1
    // and -2 must sort descending.
    for (const TypeCase& c : {TypeCase{0, {1, 0, 2}}, TypeCase{1, {2, 0, 1}}, TypeCase{-2, {2, 0, 1}}})
    {
        auto index = guarded(std::vector<int>(3, 9));
        vKRN_vSortIndex(x.data(), index.data(), 3, static_cast<vKRN_vSortIndex_Type>(c.type));
        EXPECT_EQ(valuesOf(index), c.expected) << "type " << c.type;
        EXPECT_TRUE(index.guardsIntact());
    }

    // Distinct keys against a scalar sort of the indices.
    const std::vector<T> keys = operands<T>(45, 8);
    for (const bool ascending : {true, false})
    {
        std::vector<int> expected(keys.size());
        std::iota(expected.begin(), expected.end(), 0);
        // std::sort promises no order among equal keys, so this reference is unique only as long
        // as the keys are distinct.
        std::sort(expected.begin(), expected.end(),
                  [&](int i, int j) { return ascending ? keys[i] < keys[j] : keys[i] > keys[j]; });
        std::vector<int> index(keys.size());
        vKRN_vSortIndex(keys.data(), index.data(), 45,
                        ascending ? vKRN_vSortIndex_Ascending : vKRN_vSortIndex_Descending);
        EXPECT_EQ(index, expected) << "ascending " << ascending;
    }
}

TYPED_TEST(ExportedReordering, ReverseAndSwap)
{
    using T = TypeParam;
    // An odd length has a middle element that must stay in place, while an even length has none.
    std::vector<T> odd{1, 2, 3}, even{1, 2, 3, 4};
    vKRN_vReverse(odd.data(), 3);
    vKRN_vReverse(even.data(), 4);
    EXPECT_EQ(odd, (std::vector<T>{3, 2, 1}));
    EXPECT_EQ(even, (std::vector<T>{4, 3, 2, 1}));

    std::vector<T> a = operands<T>(11, 1), b = operands<T>(11, 2);
    // Copies are taken first because the exchange overwrites both arrays.
    const std::vector<T> oldA = a, oldB = b;
    vKRN_vSwap(a.data(), b.data(), 11);
    EXPECT_EQ(a, oldB);
    EXPECT_EQ(b, oldA);
}
} // namespace

}  // namespace exported_reordering_tests
