#include "ui/presets/tests/PresetListTestSupport.h"

#include "platform/gfx/Surface.h"
#include "ui/controls/ZebTextBlock.h"
#include "ui/presets/ZebAlignedText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace text_routine_tests {

namespace
{
constexpr int canvasWidth = 400;
constexpr int canvasHeight = 120;

struct Ink
{
    int left = canvasWidth, right = -1, top = canvasHeight, bottom = -1;
};

// The box of the pixels whose colour matches (alpha above half and the channel the colour has).
template <typename Match>
Ink inkOf(gfx::Surface& surface, Match&& match)
{
    Ink ink;
    const auto image = surface.makeImageSnapshot();
    const auto& pixels = image->pixels();
    for (int y = 0; y < canvasHeight; ++y)
        for (int x = 0; x < canvasWidth; ++x)
            if (match(pixels[static_cast<std::size_t>(y) * canvasWidth + static_cast<std::size_t>(x)]))
            {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

bool opaqueWhite(std::uint32_t pixel)
{
    return gfx::ColorGetA(pixel) > 128;
}
} // namespace

// The line's bounds go to the rectangle's left or right edge or its middle by the style's
// alignment; vertical mode 2 puts the baseline on the bottom, anything else centres the capitals.
TEST(TextRoutines, DrawAlignedTextPlacesTheLineInTheRectangle)
{
    sharedDesktop();
    const gfx::Rect rect = gfx::Rect::MakeLTRB(100, 20, 300, 100);
    struct Case
    {
        int alignment;
        int verticalMode;
        // Where the ink of "HH" must lie, within the letters' side bearings (a few units).
        float left, right, top, bottom;
    };
    // The capitals of a 40-unit face are about 29 high: centred in 20..100 they span 45..75.
    const std::vector<Case> cases = {
        {0, 0, 100, -1, 45, 75},
        {2, 0, -1, 300, 45, 75},
        {1, 1, -1, -1, 45, 75},
        {0, 2, 100, -1, 71, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("alignment " + std::to_string(c.alignment) + " vertical " + std::to_string(c.verticalMode));
        const auto surface = gfx::Surface::MakeRaster(canvasWidth, canvasHeight);
        surface->getCanvas()->clear(0);
        drawAlignedText(surface->getCanvas(), "HH", juce::ZebTextStyle(0, 0xffffffff, c.alignment, 0xff111111, 0, 40),
                        c.verticalMode, rect);
        const Ink ink = inkOf(*surface, opaqueWhite);
        ASSERT_GE(ink.right, 0);
        if (c.left >= 0)
        {
            EXPECT_NEAR(ink.left, c.left, 5);
        }
        else if (c.right >= 0)
        {
            EXPECT_NEAR(ink.right + 1, c.right, 5);
        }
        else
        {
            EXPECT_NEAR((ink.left + ink.right + 1) / 2.0, 200, 2);
        }
        // Mode 2: the capitals stand on the baseline, their last ink row the one above it.
        EXPECT_NEAR(ink.bottom + 1, c.bottom, c.verticalMode == 2 ? 0 : 4);
        EXPECT_NEAR(ink.top, c.top, 4);
        if (c.verticalMode != 2)
        {
            EXPECT_NEAR((ink.top + ink.bottom + 1) / 2.0, 60, 1.5);
        }
    }
}

// Two appends with a style change between them make one paragraph of two runs, each in the
// style the block had when it was added.
TEST(TextRoutines, AppendTextBuildsOneParagraphOfStyledRuns)
{
    sharedDesktop();
    juce::ZebTextBlock block;
    block.style = juce::ZebTextStyle(1, 0xffff0000, 0, 0xff111111, 0, 30);
    block.appendText("MMMM");
    const std::shared_ptr<juce::ZebParagraph> first = block.paragraph;
    ASSERT_TRUE(first);
    block.style = juce::ZebTextStyle(1, 0xff0000ff, 0, 0xff111111, 0, 30);
    block.appendText("WWWW");
    EXPECT_EQ(block.paragraph, first);

    block.paragraph->layout(canvasWidth);
    const auto surface = gfx::Surface::MakeRaster(canvasWidth, canvasHeight);
    surface->getCanvas()->clear(0);
    block.paragraph->paragraph->paint(surface->getCanvas(), 0, 0);
    const Ink red = inkOf(*surface, [](std::uint32_t p) {
        return gfx::ColorGetA(p) > 128 && gfx::ColorGetR(p) > 128 && gfx::ColorGetB(p) < 64;
    });
    const Ink blue = inkOf(*surface, [](std::uint32_t p) {
        return gfx::ColorGetA(p) > 128 && gfx::ColorGetB(p) > 128 && gfx::ColorGetR(p) < 64;
    });
    ASSERT_GE(red.right, 0);
    ASSERT_GE(blue.right, 0);
    // One line: the second run follows the first on the same baseline.
    EXPECT_LT(red.right, blue.left);
    EXPECT_NEAR(red.bottom, blue.bottom, 1);
}

}  // namespace text_routine_tests
