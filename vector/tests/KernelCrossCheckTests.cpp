// Runs every row of the cross-check table (the row files add them) as a test of its own.
#include "vector/tests/KernelCrossCheck.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace
{
class KernelCrossCheck : public ::testing::TestWithParam<std::size_t>
{
};

// The row's name as a test name: letters and digits, everything else an underscore.
std::string testNameOf(const ::testing::TestParamInfo<std::size_t>& info)
{
    std::string name = krn_test::crossCheckTable()[info.param].name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// The seed follows the name, so a row draws the same values whatever the table's order.
std::uint32_t seedOf(const std::string& name)
{
    std::uint32_t seed = 2166136261u;
    for (char c : name)
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    return seed;
}

TEST_P(KernelCrossCheck, EveryVariantFollowsItsOwnOrderOfSteps)
{
    const krn_test::CrossCheckRow& row = krn_test::crossCheckTable()[GetParam()];
    krn_test::CrossCheck(row, seedOf(row.name)).run();
}

INSTANTIATE_TEST_SUITE_P(Rows, KernelCrossCheck, ::testing::Range<std::size_t>(0, krn_test::crossCheckTable().size()),
                         testNameOf);

TEST(KernelCrossCheckTable, RowNamesAreDistinct)
{
    std::set<std::string> names;
    for (const auto& row : krn_test::crossCheckTable())
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
}
} // namespace
