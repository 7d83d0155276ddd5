/*
 * Checks how a block's parameter changes are ordered and how they cut the block into sub-blocks.
 * Each case calls reset with the block length, adds changes in some order, then reads the list
 * back, mostly through subBlocksOf, which records what forEachSubBlock hands out. The block length
 * has to be set before changes are added, since offsets are held within it.
 */
#include "plugin/ZebParameterChangeList.h"

#include <gtest/gtest.h>

#include <vector>

namespace parameter_change_list_tests {

namespace
{
// One call of the sub-block callback, reduced to its bounds and the indices of the parameters that
// change at its start.
struct SubBlock
{
    std::int32_t start;
    std::int32_t length;
    std::vector<std::uint32_t> parameters;

    bool operator==(const SubBlock&) const = default;
};

std::vector<SubBlock> subBlocksOf(const ZebParameterChangeList& list)
{
    std::vector<SubBlock> blocks;
    list.forEachSubBlock(
        [&](std::int32_t start, std::int32_t length, std::span<const ZebParameterChangeList::Change> changes) {
            SubBlock block{start, length, {}};
            for (const auto& change : changes)
                block.parameters.push_back(change.parameterIndex);
            blocks.push_back(block);
        });
    return blocks;
}
} // namespace

TEST(ParameterChangeList, ABlockWithoutChangesIsOneSubBlock)
{
    ZebParameterChangeList list;
    list.reset(512);
    EXPECT_EQ(subBlocksOf(list), (std::vector<SubBlock>{{0, 512, {}}}));
}

TEST(ParameterChangeList, ChangesCutTheBlockAtTheirOffsets)
{
    ZebParameterChangeList list;
    list.reset(512);
    list.add(300, 0.3f, 3);
    list.add(0, 0.1f, 1);
    list.add(100, 0.2f, 2);
    // Each sub-block runs from its change to the next one or to the block's end, so the last has
    // 512 - 300 = 212 samples. The change at 0 leaves no empty piece in front.
    EXPECT_EQ(subBlocksOf(list), (std::vector<SubBlock>{{0, 100, {1}}, {100, 200, {2}}, {300, 212, {3}}}));
}

TEST(ParameterChangeList, ChangesAtOneOffsetKeepTheirOrderOfArrival)
{
    ZebParameterChangeList list;
    list.reset(64);
    list.add(10, 0.0f, 5);
    list.add(20, 0.0f, 9);
    list.add(10, 0.0f, 7);
    list.add(10, 0.0f, 5);
    // No change falls on sample 0, so the first 10 samples form a sub-block without changes. The
    // repeated parameter 5 is kept, not merged.
    EXPECT_EQ(subBlocksOf(list), (std::vector<SubBlock>{{0, 10, {}}, {10, 10, {5, 7, 5}}, {20, 44, {9}}}));
}

TEST(ParameterChangeList, OffsetsOutsideTheBlockApplyAtItsEdges)
{
    ZebParameterChangeList list;
    list.reset(512);
    list.add(600, 0.0f, 1);
    list.add(-5, 0.0f, 2);
    // Offset 600 becomes 511 and leaves a final sub-block of one sample; -5 becomes 0.
    EXPECT_EQ(subBlocksOf(list), (std::vector<SubBlock>{{0, 511, {2}}, {511, 1, {1}}}));

    // In an empty block every change sits at sample 0.
    list.reset(0);
    list.add(40, 0.0f, 4);
    EXPECT_EQ(subBlocksOf(list), (std::vector<SubBlock>{{0, 0, {4}}}));
}

TEST(ParameterChangeList, ResetForgetsTheLastBlock)
{
    ZebParameterChangeList list;
    list.reset(128);
    list.add(50, 0.0f, 1);
    list.reset(128);
    EXPECT_TRUE(list.changes().empty());
    EXPECT_EQ(subBlocksOf(list), (std::vector<SubBlock>{{0, 128, {}}}));
}

TEST(ParameterChangeList, DropsAChangeForNoParameter)
{
    ZebParameterChangeList list;
    list.reset(64);
    list.add(10, 0.5f, 24);
    list.add(20, 0.5f, 23);
    // Index 24 is one past the last parameter and is dropped on adding; 23 is kept.
    ASSERT_EQ(list.changes().size(), 1u);
    EXPECT_EQ(list.changes()[0].parameterIndex, 23u);
}

}  // namespace parameter_change_list_tests
