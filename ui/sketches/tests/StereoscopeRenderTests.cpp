// The stereoscope as drawn: where the band and the dots land in the rendered widget for
// broadband signals of known stereo image, and its construction.

#include "ui/sketches/tests/StereoscopeFeed.h"
#include "ui/sketches/tests/WidgetRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <typeinfo>
#include <vector>

namespace stereoscope_render_tests {

namespace
{
constexpr gfx::Color white = 0xffffffffu;
// Rows from about 110 Hz to 9.5 kHz: away from the sparse lowest bins and the top edge.
constexpr int firstRow = 30;
constexpr int lastRow = 210;
} // namespace

TEST(Stereoscope, BandAndDotsFollowTheStereoImage)
{
    struct Case
    {
        const char* name;
        const char* shot;
        StereoSignal signal;
        // Columns (pixel centres x + 0.5) where ink may appear.
        std::function<bool(double)> mayInk;
        // Column ranges [from, to] that hold ink in nearly every row.
        std::vector<std::pair<int, int>> inked;
    };
    const Case cases[] = {
        // Width 0: the band collapses onto the centre line; only the dots (radius at most
        // 0.05 w) remain, centred.
        {"mono",
         "mono",
         [](unsigned, unsigned long i) { return stereoNoise(0, i); },
         [](double x) { return std::fabs(x - 125.0) <= 14.0; },
         {{123, 126}}},
        // Position -1 and width 0.5: the band is centred on the left edge, w / 4 wide each way.
        {"left only",
         "left",
         [](unsigned c, unsigned long i) { return c == 0 ? stereoNoise(0, i) : 0.0f; },
         [](double x) { return x <= 64.0; },
         {{13, 15}, {57, 61}}},
        // Width 1: the band spans the whole width.
        {"left = -right",
         "opposite",
         [](unsigned c, unsigned long i) { return c == 0 ? stereoNoise(0, i) : -stereoNoise(0, i); },
         [](double) { return true; },
         {{13, 15}, {123, 126}, {234, 236}}},
        // Nothing but zeros: nothing visible.
        {"silence", "silence", [](unsigned, unsigned long) { return 0.0f; }, [](double) { return false; }, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StereoscopeFeed feed(c.signal);
        feed.start();
        // Three seconds: the band's position and width settle within half a pixel.
        feed.step(180);
        WidgetRaster raster(feed.scope);
        raster.render(feed.scope, white);
        raster.save(std::string("-") + c.shot);

        int strayPixels = 0;
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 250; ++x)
                if (raster.inked(x, y, white) && !c.mayInk(x + 0.5))
                    ++strayPixels;
        EXPECT_EQ(strayPixels, 0);
        for (const auto& [from, to] : c.inked)
        {
            int rows = 0;
            for (int y = firstRow; y <= lastRow; ++y)
                for (int x = from; x <= to; ++x)
                    if (raster.inked(x, y, white))
                    {
                        ++rows;
                        break;
                    }
            EXPECT_GE(rows, (lastRow - firstRow + 1) * 95 / 100) << from << " .. " << to;
        }
    }
}

TEST(Stereoscope, OneAnimatedMeteringLayerInTheLayoutsSaturatedColour)
{
    StereoscopeFeed feed([](unsigned, unsigned long) { return 0.0f; });
    const KRNStereoscope& s = feed.scope;
    ASSERT_EQ(s.layers.size(), 1u);
    EXPECT_TRUE(s.layers[0].meteringLayer);
    ASSERT_TRUE(s.layers[0].animates);
    EXPECT_TRUE(s.layers[0].animates());
    // "Stereo Field" (26, 79, 133) / 255 at saturation 1: chroma 1 - |2l - 1| with m = 0.
    EXPECT_NEAR(s.colour.red, 0.0, 1e-5);
    EXPECT_NEAR(s.colour.green, 0.30885, 1e-5);
    EXPECT_NEAR(s.colour.blue, 0.62353, 1e-5);
    EXPECT_EQ(s.column.height(), 250);
    EXPECT_EQ(s.levelState[0], -120.0f);

    // Meter stream 0 carries audio blocks only.
    EXPECT_THROW(feed.scope.processMeterData(MeterData{}), std::bad_cast);
}

TEST(Stereoscope, ColumnRowsCarryTheBinsOpacityInterpolatedBetweenTheirRows)
{
    // A settled full-scale sine at bin 10 (117 Hz at 48 kHz), where bins lie about four rows
    // apart: bin 10 at v = 1, its neighbours 6 dB down at v = (96 - 6.02) / 96, the rest empty.
    constexpr unsigned bin = 10;
    const auto rowOf = [](unsigned k) {
        const double f = k * 48000.0 / 4096.0;
        return static_cast<int>(250.0 - std::log(f / 40.0) / std::log(500.0) * 250.0);
    };
    const int below = rowOf(bin - 1), at = rowOf(bin), above = rowOf(bin + 1);
    ASSERT_GT(below - at, 2);
    ASSERT_GT(at - above, 2);
    const double neighbour = std::pow((96.0 + 20.0 * std::log10(0.5)) / 96.0, 2.0);

    struct Case
    {
        bool dark;
        // The layout's colour (0, 0.30885, 0.62353) at a quarter, plus 0.75 in the dark theme,
        // in bytes.
        double red, green, blue;
    };
    for (const Case& c : {Case{false, 0, 20, 40}, Case{true, 191, 211, 231}})
    {
        SCOPED_TRACE(c.dark);
        StereoscopeFeed feed([](unsigned, unsigned long i) {
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * bin * static_cast<double>(i % 4096) / 4096.0));
        });
        feed.scope.darkColours = c.dark;
        feed.start();
        feed.step(600);

        // Premultiplied by the opacity; each byte within one (the reference is not quite settled).
        const auto column = feed.scope.column.asImage();
        const auto expectRow = [&](int y, double alpha) {
            const std::uint32_t p = column->pixels()[static_cast<std::size_t>(y)];
            EXPECT_NEAR(gfx::ColorGetA(p), alpha * 255.0, 1.0) << y;
            EXPECT_NEAR(gfx::ColorGetR(p), c.red * alpha, 1.0) << y;
            EXPECT_NEAR(gfx::ColorGetG(p), c.green * alpha, 1.0) << y;
            EXPECT_NEAR(gfx::ColorGetB(p), c.blue * alpha, 1.0) << y;
        };
        expectRow(at, 1.0);
        expectRow(below, neighbour);
        expectRow(above, neighbour);
        for (int y = at + 1; y < below; ++y)
        {
            const double t = static_cast<double>(y - at) / (below - at);
            expectRow(y, t * neighbour + (1.0 - t));
        }
        // Two bins away and beyond nothing.
        for (const int y : {rowOf(bin + 2), rowOf(bin - 2), 0, 249})
            EXPECT_EQ(column->pixels()[static_cast<std::size_t>(y)], 0u) << y;
    }
}

// The layer animates while the picture moves and rests once nothing visible changes: frames at
// rest leave it unmarked, and a full redraw many frames later draws the same pixels as the last
// marked frame. Sound again marks it.
TEST(Stereoscope, TheLayerAnimatesOnlyWhileItsPictureChanges)
{
    bool sounding = true;
    StereoscopeFeed feed(
        [&](unsigned channel, unsigned long index) { return sounding ? stereoNoise(channel, index) : 0.0f; });
    KRNStereoscope& s = feed.scope;
    WidgetRaster marked(s);
    const auto stepMarked = [&] {
        feed.step();
        s.markAnimatingLayers();
        const bool due = s.layers[0].state == KRNSketch::SkiaDrawLayer::redrawNow;
        if (due)
            marked.render(s, white);
        return due;
    };
    feed.start();
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(stepMarked()) << "noise, frame " << i;

    sounding = false;
    int restingFrom = -1;
    for (int i = 0; i < 1200; ++i)
        if (stepMarked())
            ASSERT_EQ(restingFrom, -1) << "marked again at frame " << i << " in silence";
        else if (restingFrom < 0)
            restingFrom = i;
    ASSERT_GE(restingFrom, 0) << "the picture never came to rest";
    EXPECT_LT(restingFrom, 600) << "ten seconds after the sound stopped";

    WidgetRaster redrawn(s);
    s.needsFullRender = true;
    redrawn.render(s, white);
    EXPECT_EQ(marked.differingPixels(redrawn), 0);

    sounding = true;
    EXPECT_TRUE(stepMarked());
}

}  // namespace stereoscope_render_tests
