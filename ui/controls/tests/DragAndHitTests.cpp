// Drags over the value area and the areas that take the pointer.

#include "ui/controls/ZebDragValue.h"
#include "ui/controls/ZebHitAreas.h"

#include "product/ParameterMapping.h"

#include <gtest/gtest.h>

#include <vector>

namespace drag_and_hit_tests {

// Amount: 0..150 %, dragged along y over a value area 78 high; Balance: -100..100, along x over
// 200 wide; Bass Freq: 20..1000 Hz on a logarithmic scale with coarse detents.
TEST(DragValue, ADragAcrossTheValueAreaCoversTheRangeInTheGranularity)
{
    // The start is a normalised value, the drag is in pixels with y growing downwards, and the
    // expected result is a plain value that the loop normalises before comparing.
    struct Case
    {
        const char* name;
        unsigned index;
        StepGranularity granularity;
        float start;
        float dx, dy;
        float expectedPlain;
    };
    // The scale is logarithmic, so the normalised position of 250 Hz is computed rather than read
    // off as a share of the range.
    const float from250 = normalisedValueFromPlain(12, 250.0f);
    // One pixel on Amount is 150 / 78, about 1.92 %: the fine step rounds it to 2, the coarse one
    // back to 0. Ten pixels give about 19.2, which goes to the coarse step at 25. Balance moves
    // 200 / 200 = 1 per pixel, so 100 pixels right from the centre reach 100. Movement across the
    // parameter's own axis counts for nothing.
    const std::vector<Case> cases = {
        {"one height up covers the range", 1, StepGranularity::fine, 0.0f, 0.0f, -78.0f, 150.0f},
        {"one height down covers the range", 1, StepGranularity::fine, 1.0f, 0.0f, 78.0f, 0.0f},
        {"half a height", 1, StepGranularity::fine, 0.0f, 0.0f, -39.0f, 75.0f},
        {"one pixel fine", 1, StepGranularity::fine, 0.0f, 0.0f, -1.0f, 2.0f},
        {"one pixel coarse", 1, StepGranularity::coarse, 0.0f, 0.0f, -1.0f, 0.0f},
        {"ten pixels coarse", 1, StepGranularity::coarse, 0.0f, 0.0f, -10.0f, 25.0f},
        {"held to the range", 1, StepGranularity::fine, 0.5f, 0.0f, -200.0f, 150.0f},
        {"across the axis", 1, StepGranularity::fine, 0.0f, 50.0f, 0.0f, 0.0f},
        {"half a width right", 9, StepGranularity::fine, 0.5f, 100.0f, 0.0f, 100.0f},
        {"a quarter width left", 9, StepGranularity::fine, 0.5f, -50.0f, 0.0f, -50.0f},
        {"coarse stays on the nearer detent", 12, StepGranularity::coarse, from250, 1.0f, 0.0f, 250.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(dragValue(c.index, c.granularity, c.start, c.dx, c.dy),
                        normalisedValueFromPlain(c.index, c.expectedPlain));
    }
}

TEST(HitAreas, ExclusionsIncludeTheirEdgesAndTheValueAreaOnlyItsLeftAndTopEdges)
{
    // The second rectangle has no width. Although edges count as excluded, such an empty exclusion
    // excludes nothing, which the point (50, 55) on it checks.
    const std::vector<CanvasRect> exclusions{{10, 10, 20, 5}, {50, 50, 0, 10}};
    const CanvasRect valueArea{10, 10, 20, 5};
    struct Case
    {
        float x, y;
        bool excluded;
        bool inValueArea;
    };
    // The rectangle ends at x = 30 and y = 15. The corner (30, 15) is therefore excluded from hits
    // but not in the value area, (29.99, 14.99) is both, and 30.01 is neither.
    const std::vector<Case> cases = {
        {10, 10, true, true},      {30, 15, true, false},        {20, 12, true, true},   {30.01f, 12, false, false},
        {9.99f, 12, false, false}, {29.99f, 14.99f, true, true}, {50, 55, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(isExcludedFromHits(exclusions, c.x, c.y), c.excluded);
        EXPECT_EQ(isInValueArea(valueArea, c.x, c.y), c.inValueArea);
    }
}

}  // namespace drag_and_hit_tests
