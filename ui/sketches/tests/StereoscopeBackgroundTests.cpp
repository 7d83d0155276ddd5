// The stereo-field background: where its ticks land on the logarithmic axis, the grid lines
// between the labels, the dashed centre line and the two colour sets.

#include "ui/sketches/KRNStereoscopeBackground.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace stereoscope_background_tests {

namespace
{
constexpr int side = 250;

struct Rendered
{
    explicit Rendered(bool dark)
    {
        auto surface = gfx::Surface::MakeRasterDirect(side, side, pixels.data(), side * 4);
        drawStereoscopeBackground(surface->getCanvas(), side, gfx::Rect::MakeXYWH(0, 0, side, side), dark);
    }

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * side + x)]; }

    // The rows of the band [top, bottom] holding ink of the colour within columns [left, right].
    std::vector<int> inkRows(gfx::Color colour, int left, int right, int top, int bottom) const
    {
        std::vector<int> rows;
        for (int y = std::max(0, top); y <= std::min(side - 1, bottom); ++y)
            for (int x = left; x <= right; ++x)
                if (at(x, y) == colour)
                {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(side * side, 0u);
};

constexpr gfx::Color grey(unsigned level)
{
    return 0xff000000u | level << 16 | level << 8 | level;
}
} // namespace

TEST(StereoscopeBackground, TicksLandOnTheLogarithmicAxis)
{
    struct Case
    {
        float frequency;
        float y;
        const char* label;
        bool major;
    };
    const Case expected[] = {
        {50, 240.5f, "50", false},   {100, 212.5f, "100", true},  {250, 175.5f, "250", false},
        {500, 147.5f, "500", false}, {1000, 120.5f, "1K", true},  {2000, 92.5f, "2K", false},
        {4000, 64.5f, "4K", false},  {10000, 27.5f, "10K", true},
    };
    const auto ticks = stereoscopeTicks(250.0f);
    ASSERT_EQ(ticks.size(), std::size(expected));
    for (std::size_t i = 0; i < ticks.size(); ++i)
    {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(ticks[i].frequency, expected[i].frequency);
        EXPECT_EQ(ticks[i].y, expected[i].y);
        EXPECT_EQ(std::string(ticks[i].label), expected[i].label);
        EXPECT_EQ(ticks[i].major, expected[i].major);
    }
}

TEST(StereoscopeBackground, TicksOutsideTheAreaAreSkipped)
{
    // h = 4: the 10K tick rounds to 0 and lands at -0.5.
    const auto small = stereoscopeTicks(4.0f);
    ASSERT_EQ(small.size(), 7u);
    EXPECT_EQ(small.back().frequency, 4000.0f);
    EXPECT_EQ(stereoscopeTicks(5.0f).size(), 8u);
    EXPECT_TRUE(stereoscopeTicks(0.0f).empty());
}

TEST(StereoscopeBackground, GridLinesRunBetweenTheLabelsOfThePowersOfTen)
{
    for (const bool dark : {false, true})
    {
        SCOPED_TRACE(dark ? "dark" : "light");
        const Rendered image(dark);
        const gfx::Color gridColour = dark ? grey(51) : grey(230);
        const gfx::Color labelColour = dark ? grey(102) : grey(191);
        // Grid lines only at 100, 1K and 10K, one pixel high, through the middle of each half
        // and with a gap around the centre line.
        EXPECT_EQ(image.inkRows(gridColour, 60, 60, 0, side - 1), (std::vector<int>{27, 120, 212}));
        EXPECT_EQ(image.inkRows(gridColour, 190, 190, 0, side - 1), (std::vector<int>{27, 120, 212}));
        for (const int row : {27, 120, 212})
        {
            EXPECT_NE(image.at(124, row), gridColour);
            EXPECT_NE(image.at(126, row), gridColour);
            EXPECT_EQ(image.at(122, row), gridColour);
            EXPECT_EQ(image.at(128, row), gridColour);
        }
        // Every label's ink is centred on its tick at the right edge; the powers of ten are
        // labelled at the left edge too.
        for (const StereoscopeTick& tick : stereoscopeTicks(side))
        {
            SCOPED_TRACE(tick.label);
            const int y = static_cast<int>(tick.y);
            const auto right = image.inkRows(labelColour, side - 40, side - 1, y - 9, y + 9);
            ASSERT_FALSE(right.empty());
            EXPECT_NEAR((right.front() + right.back()) / 2.0, y, 1.5);
            EXPECT_LE(right.back() - right.front(), tick.major ? 10 : 8);
            EXPECT_EQ(image.inkRows(labelColour, 0, 40, y - 9, y + 9).empty(), !tick.major);
        }
    }
}

TEST(StereoscopeBackground, CentreLineIsDashedThreeOnThreeOff)
{
    const Rendered image(false);
    const gfx::Color centre = grey(199);
    // The one-unit line at x = 125 straddles two pixel columns; without anti-aliasing exactly
    // one of them takes it.
    const auto left = image.inkRows(centre, 124, 124, 0, side - 1);
    const auto right = image.inkRows(centre, 125, 125, 0, side - 1);
    ASSERT_TRUE(left.empty() != right.empty());
    const auto& rows = left.empty() ? right : left;
    EXPECT_EQ(rows.front(), 4);
    EXPECT_EQ(rows.back(), 245);
    for (const int y : rows)
        EXPECT_LT((y - 4) % 6, 3) << "row " << y;
    // 242 units from 4 to 246: 40 full periods and two units of a forty-first dash.
    EXPECT_EQ(rows.size(), 40u * 3 + 2);
    EXPECT_TRUE(image.inkRows(centre, 0, 123, 0, side - 1).empty());
    EXPECT_TRUE(image.inkRows(centre, 126, side - 1, 0, side - 1).empty());
}

TEST(StereoscopeBackground, OneLayerThatStaysWithMeteringOff)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const KRNStereoscopeBackground background(0);
    ASSERT_EQ(background.layers.size(), 1u);
    EXPECT_FALSE(background.layers[0].meteringLayer);
    EXPECT_EQ(background.layers[0].state, KRNSketch::SkiaDrawLayer::redrawNow);
    EXPECT_THROW(KRNStereoscopeBackground(-7), std::out_of_range);
}

}  // namespace stereoscope_background_tests
