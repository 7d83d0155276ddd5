// Runs every row of the cross-check table (the row files add them) as a test of its own.
#include "vector/tests/KernelCrossCheck.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace kernel_cross_check_tests {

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

// Records which interface entries a row's adapter calls, and does nothing else.
class SlotRecorder final : public KRNSIMD
{
public:
    explicit SlotRecorder(std::set<int>& slots) : mSlots(slots) {}

    static constexpr int kFirst = __COUNTER__ + 1;
    // The recorder takes every operation's parameters and looks at none of them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define KRN_RECORD_SLOT(result, name, params) \
    result name params const override \
    { \
        mSlots.insert(__COUNTER__ - kFirst); \
        return static_cast<result>(0); \
    }
    KRN_SIMD_OPERATIONS(KRN_RECORD_SLOT)
#undef KRN_RECORD_SLOT
#pragma GCC diagnostic pop

private:
    std::set<int>& mSlots;
};

#define KRN_SLOT_NAME(result, name, params) #name #params,
const char* const kSlotNames[] = {KRN_SIMD_OPERATIONS(KRN_SLOT_NAME)};
#undef KRN_SLOT_NAME

TEST(KernelCrossCheckTable, EveryInterfaceOperationHasARow)
{
    std::set<int> slots;
    const SlotRecorder recorder(slots);
    for (const auto& row : krn_test::crossCheckTable())
    {
        const std::vector<unsigned int> sizes = row.sizes ? row.sizes(0)
                                                          : std::vector<unsigned int>(row.kinds.size(), 0u);
        std::vector<std::vector<double>> storage;
        std::vector<void*> pointers;
        for (unsigned int size : sizes)
        {
            storage.emplace_back(size + 64);
            pointers.push_back(storage.back().data());
        }
        row.call(recorder, pointers.data(), 0);
    }
    for (int slot = 0; slot < static_cast<int>(std::size(kSlotNames)); ++slot)
        EXPECT_TRUE(slots.count(slot)) << "no row calls " << kSlotNames[slot];
}

TEST(KernelCrossCheckTable, RowNamesAreDistinct)
{
    std::set<std::string> names;
    for (const auto& row : krn_test::crossCheckTable())
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
}
} // namespace

}  // namespace kernel_cross_check_tests
