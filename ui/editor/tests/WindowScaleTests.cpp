// The window's size for a zoom factor: the design width of the pane state scaled in single
// precision, clamped to the widths the format allows.

#include "ui/editor/ZebWindowScale.h"

#include <gtest/gtest.h>

TEST(WindowScale, TheMenuFactorsGiveTheListedSizes)
{
    struct Case
    {
        int percent;
        int basicWidth, basicHeight, advancedWidth, advancedHeight;
    };
    // The window-size menu's factors are percent x 0.01 multiplied in single precision, so 80 %
    // is a hair below 0.8 and 120 % a hair below 1.2.
    // clang-format off
    const Case cases[] = {
        {80,  415, 304, 588, 305},
        {100, 520, 382, 736, 382},
        {120, 623, 457, 883, 458},
        {140, 728, 534, 1030, 534},
        {200, 1040, 764, 1472, 764},
    };
    // clang-format on
    const juce::WindowWidthRange range = juce::allowedWindowWidths(false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.percent);
        const float factor = static_cast<float>(c.percent) * 0.01f;
        const juce::WindowSize basic = juce::windowSizeFor(false, factor, range);
        const juce::WindowSize advanced = juce::windowSizeFor(true, factor, range);
        EXPECT_EQ(basic.width, c.basicWidth);
        EXPECT_EQ(basic.height, c.basicHeight);
        EXPECT_EQ(advanced.width, c.advancedWidth);
        EXPECT_EQ(advanced.height, c.advancedHeight);
        EXPECT_FLOAT_EQ(basic.scale, static_cast<float>(c.basicWidth) / 520.0f);
    }
}

TEST(WindowScale, FactorsOutsideTheRangeAreClamped)
{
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
        const juce::WindowSize size = juce::windowSizeFor(c.advanced, c.factor, juce::allowedWindowWidths(c.aax));
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
    EXPECT_EQ(juce::designWidth(true), 736);
    EXPECT_EQ(juce::designWidth(false), 520);
}
