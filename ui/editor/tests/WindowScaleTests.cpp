// The window's size for a zoom factor outside the widths a plug-in format allows.

#include "ui/editor/ZebEditorRules.h"

#include <gtest/gtest.h>

namespace window_scale_tests {

TEST(WindowScale, FactorsOutsideTheAllowedWidthsAreClamped)
{
    using namespace ZebEditorRules;
    struct Case
    {
        bool aax, advanced;
        float factor;
        int width, height;
    };
    // clang-format off
    const Case cases[] = {
        {false, false, 0.0f,  100, 73},    // 382 x 100 / 520 = 73.46
        {false, true,  0.0f,  100, 51},    // 382 x 100 / 736 = 51.90
        {false, false, -2.0f, 100, 73},
        {false, false, 10.0f, 2000, 1469}, // 382 x 2000 / 520 = 1469.23
        {false, true,  10.0f, 2000, 1038}, // 382 x 2000 / 736 = 1038.04
        {true,  false, 0.0f,  453, 332},   // 382 x 453 / 520 = 332.78
        {true,  true,  10.0f, 1511, 784},  // 382 x 1511 / 736 = 784.23
        {true,  false, 1.0f,  520, 382},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.aax << c.advanced << " " << c.factor);
        EXPECT_EQ(windowSizeFor(c.advanced, c.factor, allowedWindowWidths(c.aax)),
                  juce::Rectangle<int>(c.width, c.height));
    }
    EXPECT_EQ(designWidthFor(true), 736);
    EXPECT_EQ(designWidthFor(false), 520);
}

}  // namespace window_scale_tests
