// Menu result ids: the pairing of group and item, and its single-precision decoding.

#include "ui/editor/ZebMenuIds.h"

#include <gtest/gtest.h>

namespace menu_id_tests {

using juce::decodeMenuItemId;
using juce::menuItemId;
using juce::ZebMenuChoice;

TEST(MenuIds, EveryGroupAndItemDecodesBack)
{
    for (int group = 1; group <= 29; ++group)
        for (int item = 0; item <= 12; ++item)
        {
            SCOPED_TRACE(testing::Message() << group << "/" << item);
            const int id = menuItemId(group, item);
            // The Cantor pairing, counted out: the ids of all pairs with a smaller sum come first.
            int expected = 0;
            for (int sum = 0; sum < group + item; ++sum)
                expected += sum + 1;
            EXPECT_EQ(id, expected + item);
            EXPECT_EQ(decodeMenuItemId(id), (ZebMenuChoice{group, item}));
        }
}

TEST(MenuIds, TheMenusFixedIds)
{
    struct Case
    {
        int id, group, item;
    };
    // clang-format off
    const Case cases[] = {
        {1, 1, 0},     // Copy as URL
        {3, 2, 0},     // Paste
        {6, 3, 0},     // Reset All to Defaults
        {15, 5, 0},    // Reset to preset
        {21, 6, 0},    // Create New Preset
        {28, 7, 0},    // Update preset
        {36, 8, 0},    // Reset parameter
        {45, 9, 0},    // Show in Plugin Manual
        {66, 11, 0},   {79, 11, 1},   // Advanced Pane
        {78, 12, 0},   {92, 12, 1},   // Keyboard Focus
        {91, 13, 0},   // Metering
        {105, 14, 0},  // Scroll input
        {120, 15, 0},  // Tooltips
        {136, 16, 0},  {154, 16, 1},  // Granularity
        {153, 17, 0},  // Hover markers
        {171, 18, 0},  {190, 19, 0},  {210, 20, 0}, {231, 21, 0}, {253, 22, 0}, // window sizes
        {300, 24, 0},  // Lock
        {325, 25, 0},  {352, 25, 1},  {380, 25, 2}, // Dark mode
        {351, 26, 0},  // Diagnostics row
        {378, 27, 0},  // Read manual
        {406, 28, 0},  {436, 28, 1},  // GPU
        {435, 29, 0},  // MIDI learn
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(menuItemId(c.group, c.item), c.id);
        EXPECT_EQ(decodeMenuItemId(c.id), (ZebMenuChoice{c.group, c.item}));
    }
}

TEST(MenuIds, ResultsWithoutAGroupDecodeToNothing)
{
    // Dismissed (0), headers (-1), group 0 (w = i: ids 0, 2, 5, 9 ...) and groups past 29.
    for (const int result : {0, -1, -435, 2, 5, 9, menuItemId(30, 0), menuItemId(31, 4)})
    {
        SCOPED_TRACE(result);
        EXPECT_FALSE(decodeMenuItemId(result).has_value());
    }
}

}  // namespace menu_id_tests
