// The window's fixed layout: panels, visualisation areas, toolbar items, the heads-up row and
// the keyboard focus order.

#include "product/FocusTraversal.h"
#include "product/HudRow.h"
#include "product/ParameterDisplayOrder.h"
#include "product/ProductLinks.h"
#include "product/SketchLayouts.h"
#include "product/ToolbarItems.h"
#include "product/WindowRects.h"
#include "product/tests/OutOfRangeText.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace window_layout_tests {

namespace
{
TEST(WindowRects, PanelsTileTheCanvas)
{
    // Across, the main panel, the strip and the advanced pane follow one another without a gap up
    // to 736. Down, the main panel, its toolbar and the banner do the same up to 382.
    EXPECT_EQ(mainPanelBounds.width + stripBounds.width, advancedPaneBounds.x);
    EXPECT_EQ(advancedPaneBounds.x + advancedPaneBounds.width, 736.0f);
    EXPECT_EQ(stripBounds.x, mainPanelBounds.width);
    EXPECT_EQ(mainToolbarBounds.y, mainPanelBounds.height);
    EXPECT_EQ(bannerBounds.y, mainToolbarBounds.y + mainToolbarBounds.height);
    EXPECT_EQ(bannerBounds.y + bannerBounds.height, 382.0f);
    EXPECT_EQ(presetViewBounds, mainPanelBounds);
}

TEST(ToolbarItems, EachToolbarHoldsItsItemsInAscendingOrder)
{
    // 4 + 8 + 8 items, so each item belongs to one of the three lists below.
    EXPECT_EQ(toolbarItems.size(), 20u);
    EXPECT_EQ(toolbarItemIds(taskButtonRow), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(toolbarItemIds(mainToolbar), (std::vector<std::int32_t>{4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(toolbarItemIds(bannerToolbar), (std::vector<std::int32_t>{12, 13, 14, 15, 16, 17, 18, 19}));
    // An unknown toolbar gives an empty list and not an error.
    EXPECT_TRUE(toolbarItemIds(3).empty());
    for (const auto& [id, item] : toolbarItems)
        EXPECT_EQ(item.id, id);
}

TEST(ToolbarItems, ItemsLieInTheirToolbarsArea)
{
    // Indexed by the item's toolbar number, so the order must stay task buttons, main toolbar,
    // banner.
    const CanvasRect areas[] = {stripBounds, mainToolbarBounds, bannerBounds};
    for (const auto& [id, item] : toolbarItems)
    {
        const CanvasRect& area = areas[item.toolbar];
        EXPECT_GE(item.bounds.x, area.x) << "item " << id;
        EXPECT_GE(item.bounds.y, area.y) << "item " << id;
        EXPECT_LE(item.bounds.x + item.bounds.width, area.x + area.width) << "item " << id;
        EXPECT_LE(item.bounds.y + item.bounds.height, area.y + area.height) << "item " << id;
    }
    // Two banner items stand out of id order.
    EXPECT_LT(toolbarItems.at(16).bounds.x, toolbarItems.at(15).bounds.x);
    EXPECT_LT(toolbarItems.at(18).bounds.x, toolbarItems.at(17).bounds.x);
}

TEST(LayoutMaps, AnAbsentIdFailsWithTheMapsText)
{
    // The ids just outside the valid 0 to 19. The expected text, including its two blanks, is
    // compared exactly, so it depends on the standard library in use.
    for (std::int32_t id : {20, -1})
        EXPECT_EQ(outOfRangeText([&] { toolbarItems.at(id); }), "map::at:  key not found") << id;
    for (std::int32_t id : {3, -1})
        EXPECT_EQ(outOfRangeText([&] { sketchLayouts.at(id); }), "map::at:  key not found") << id;
}

TEST(SketchLayouts, OnlyTheSidebarIsAStripSketch)
{
    EXPECT_EQ(sketchLayouts.size(), 3u);
    EXPECT_FALSE(isStripSketch(sketchLayouts.at(0)));
    EXPECT_FALSE(isStripSketch(sketchLayouts.at(1)));
    EXPECT_TRUE(isStripSketch(sketchLayouts.at(2)));
    EXPECT_EQ(sketchLayouts.at(2).displayName, "Sidebar");
}

TEST(SketchLayouts, AreasCarryTheirNamesAnchorsAndColours)
{
    for (const auto& [id, layout] : sketchLayouts)
    {
        // Keys follow from the display names here as well, but only blanks are dropped.
        std::string withoutBlanks = layout.displayName;
        std::erase(withoutBlanks, ' ');
        EXPECT_EQ(layout.id, id);
        EXPECT_EQ(layout.key, withoutBlanks);
        EXPECT_TRUE(layout.controlParameters.empty());
        EXPECT_EQ(layout.reservedIndex, -1);
    }
    const SketchLayout& stereoField = sketchLayouts.at(0);
    // The anchor is stored without the hash, which manualLink adds.
    EXPECT_EQ(manualLink(stereoField.manualAnchor), std::string(productManualUrl) + "#viz-stereo-spectroscope");
    // Written as the same divisions by 255 so that the floats compare exactly.
    EXPECT_EQ(stereoField.primaryColour, (ColourRGB{26 / 255.0f, 79 / 255.0f, 133 / 255.0f}));
    EXPECT_EQ(stereoField.secondaryColour, (ColourRGB{89 / 255.0f, 155 / 255.0f, 223 / 255.0f}));

    const SketchLayout& outputLevel = sketchLayouts.at(1);
    EXPECT_TRUE(outputLevel.showsParameter);
    EXPECT_EQ(outputLevel.parameter, 10);
    EXPECT_TRUE(outputLevel.manualAnchor.empty());
}

TEST(HudRow, TheRowHasOneSafeGainCellWithOffAndOn)
{
    // Stops the test when the list has another size, because the next line indexes it unchecked.
    ASSERT_EQ(hudRowConfig.cells.size(), 1u);
    const HudCellConfig& cell = hudRowConfig.cells[0];
    // The cell shows the switch with index 17, and its two states use that switch's values 0 and
    // 1. As the only cell it fills the whole row.
    EXPECT_EQ(cell.parameter, 17);
    EXPECT_EQ(cell.bounds, hudRowConfig.bounds);
    ASSERT_EQ(cell.states.size(), 2u);
    EXPECT_EQ(cell.states[0].value, 0.0f);
    EXPECT_EQ(cell.states[0].text, "Off");
    EXPECT_EQ(cell.states[1].value, 1.0f);
    EXPECT_EQ(cell.states[1].text, "On");
}

TEST(FocusTraversal, TabAndShiftTabWrapAtBothEnds)
{
    const auto& order = parameterDisplayOrder();
    // Focus moves over display positions, not parameter indices, so the result is looked up in the
    // display order. From 23 forward leads to position 0, which holds parameter 1; from 0 backward
    // leads to position 23, which holds parameter 23.
    EXPECT_EQ(order[static_cast<std::size_t>(focusPositionAfter(23, FocusDirection::forward))], 1);
    EXPECT_EQ(order[static_cast<std::size_t>(focusPositionAfter(0, FocusDirection::backward))], 23);
    EXPECT_EQ(focusPositionAfter(4, FocusDirection::forward), 5);
    EXPECT_EQ(focusPositionAfter(4, FocusDirection::backward), 3);
}

TEST(FocusTraversal, AnyPositionLandsInsideTheList)
{
    // Positions outside the list are allowed as input. A plain remainder would stay negative for
    // -25, and adding or subtracting 1 before reducing would overflow at INT_MAX or INT_MIN.
    for (std::int32_t position : {-1, -24, -25, 24, 47, INT_MIN, INT_MAX})
    {
        for (FocusDirection direction : {FocusDirection::forward, FocusDirection::backward})
        {
            const std::int32_t next = focusPositionAfter(position, direction);
            EXPECT_GE(next, 0) << position;
            EXPECT_LT(next, 24) << position;
        }
    }
    // One step from just outside enters the list at the nearer end.
    EXPECT_EQ(focusPositionAfter(-1, FocusDirection::forward), 0);
    EXPECT_EQ(focusPositionAfter(24, FocusDirection::backward), 23);
}
} // namespace

}  // namespace window_layout_tests
