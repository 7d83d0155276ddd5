// The tooltip window's dead margin: the outer 12 pixels never take the mouse.

#include "ui/editor/ZebTooltipWindow.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"

#include <gtest/gtest.h>

namespace tooltip_window_tests {

TEST(TooltipWindow, TheOuterTwelvePixelsTakeNoMouse)
{
    JuceDesktop desktop;
    juce::ZebTooltipWindow tooltip;
    struct Case
    {
        int width, height, x, y;
        bool hit;
    };
    // clang-format off
    const Case cases[] = {
        {100, 60, 12, 30, true},  {100, 60, 11, 30, false}, {100, 60, 50, 12, true},
        {100, 60, 50, 11, false}, {100, 60, 87, 30, true},  {100, 60, 88, 30, false},
        {100, 60, 50, 47, true},  {100, 60, 50, 48, false}, {100, 60, -5, 30, false},
        {30, 30, 12, 12, true},   {30, 30, 17, 17, true},   {30, 30, 18, 12, false},
        {30, 30, 12, 18, false},  {25, 25, 12, 12, true},   {24, 24, 12, 12, false},
        {20, 20, 12, 12, false},  {20, 20, 15, 15, false},  {20, 20, 5, 5, false},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.x << ", " << c.y);
        tooltip.setSize(c.width, c.height);
        EXPECT_EQ(tooltip.hitTest(c.x, c.y), c.hit);
    }
    // Inside the margins the standard rule applies: a window taking no clicks is hit nowhere.
    tooltip.setSize(100, 60);
    tooltip.setInterceptsMouseClicks(false, false);
    EXPECT_FALSE(tooltip.hitTest(50, 30));
}

}  // namespace tooltip_window_tests
