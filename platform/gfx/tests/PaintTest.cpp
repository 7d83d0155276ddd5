#include "platform/gfx/tests/Raster.h"

#include <gtest/gtest.h>

#include <cmath>

namespace paint_test {

namespace
{
using namespace gfx;
using gfxtest::channelB;
using gfxtest::channelR;
using gfxtest::fillPaint;
using gfxtest::Raster;
using gfxtest::strokePaint;

TEST(Paint, GradientInterpolatesUnpremultiplied)
{
    // Transparent red to opaque blue: halfway, alpha 1/2 of red and blue at 1/2 each, so the
    // premultiplied red is 1/4 (where premultiplied interpolation would give 0).
    Raster r(101, 1);
    Paint p;
    p.shader = Shader::LinearGradient({0.5f, 0}, {100.5f, 0}, 0x00FF0000u, 0xFF0000FFu);
    r.canvas().drawPaint(p);
    const std::uint32_t mid = r.at(50, 0);
    EXPECT_NEAR(static_cast<int>(mid >> 24), 128, 1);
    EXPECT_NEAR(static_cast<int>(channelR(mid)), 64, 1);
    EXPECT_NEAR(static_cast<int>(channelB(mid)), 64, 1);
    // Clamped beyond the ends.
    EXPECT_EQ(r.at(0, 0), 0u);
    EXPECT_EQ(r.at(100, 0), 0xFF0000FFu);
}

TEST(Paint, ColourAlphaScalesAShaderAndDegenerateGradientsTakeTheEndColour)
{
    Raster r(10, 1);
    Paint p;
    p.color = 0x80123456u; // only its alpha counts
    p.shader = Shader::LinearGradient({5, 0}, {5, 0}, 0xFFFF0000u, 0xFF00FF00u);
    r.canvas().drawPaint(p);
    EXPECT_EQ(r.at(0, 0), 0x80008000u);
    EXPECT_EQ(r.at(9, 0), 0x80008000u);
}

TEST(Paint, BlendModes)
{
    // Over an opaque grey 0x80, a paint of half-transparent red: source-over mixes, source
    // replaces, plus adds with saturation, clear erases.
    const std::uint32_t grey = 0xFF808080u;
    const struct
    {
        BlendMode mode;
        std::uint32_t expected;
    } cases[] = {
        {BlendMode::SrcOver, 0xFFC04040u}, // 0x80 + 0x80 x (1 - 128/255) = 0x40 for green and blue
        {BlendMode::Src, 0x80800000u},
        {BlendMode::Plus, 0xFFFF8080u},
        {BlendMode::Clear, 0x00000000u},
    };
    for (const auto& k : cases)
    {
        Raster r(4, 4);
        r.canvas().clear(grey);
        Paint p = fillPaint(0x80FF0000u, false);
        p.blendMode = k.mode;
        r.canvas().drawRect(Rect::MakeLTRB(0, 0, 2, 4), p);
        EXPECT_NEAR(static_cast<int>(r.at(1, 1) >> 24), static_cast<int>(k.expected >> 24), 1);
        for (const auto channel : {channelR, gfxtest::channelG, channelB})
            EXPECT_NEAR(static_cast<int>(channel(r.at(1, 1))), static_cast<int>(channel(k.expected)), 1)
                << static_cast<int>(k.mode);
        EXPECT_EQ(r.at(3, 1), grey) << "outside the shape";
    }
}

TEST(Paint, ClearStrokeCutsAnAntiAliasedRing)
{
    Raster r(60, 60);
    Canvas& c = r.canvas();
    c.drawCircle(30, 30, 25, fillPaint(0xFF00FF00u));
    Paint ring = strokePaint(0xFFFFFFFFu, 4);
    ring.blendMode = BlendMode::Clear;
    c.drawCircle(30, 30, 15, ring);
    // The ring runs from radius 13 to 17: pixels well inside it are erased, pixels well clear
    // of it untouched, and its curved edges leave partly erased pixels.
    int partial = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y)
        {
            const double d = std::hypot(x + 0.5 - 30, y + 0.5 - 30);
            const unsigned a = r.alphaAt(x, y);
            if (d > 13.8 && d < 16.2)
            {
                EXPECT_EQ(a, 0u) << x << ", " << y;
            }
            if (d < 12.2 || (d > 17.8 && d < 24.2))
            {
                EXPECT_EQ(a, 255u) << x << ", " << y;
            }
            if (d < 24 && a > 0 && a < 255)
                ++partial;
        }
    EXPECT_GT(partial, 40);
}

TEST(Paint, HairlineIsOneDevicePixelWideUnderAnyScale)
{
    Raster r(40, 40);
    Canvas& c = r.canvas();
    c.scale(2, 2);
    // Local y 10.25 is device y 20.5, the centre of device row 20.
    c.drawLine(2, 10.25f, 18, 10.25f, strokePaint(0xFFFFFFFFu, 0));
    for (int y = 15; y < 26; ++y)
        EXPECT_EQ(r.alphaAt(20, y), y == 20 ? 255u : 0u) << "row " << y;
}

TEST(Paint, StrokeWidthScalesWithTheTransform)
{
    Raster r(40, 40);
    Canvas& c = r.canvas();
    c.scale(2, 2);
    Paint p = fillPaint(0xFFFFFFFFu); // lines are stroked whatever the style
    p.strokeWidth = 2;
    c.drawLine(2, 10, 18, 10, p); // device rows 18..21
    for (int y = 15; y < 26; ++y)
        EXPECT_EQ(r.alphaAt(20, y), (y >= 18 && y < 22) ? 255u : 0u) << "row " << y;
}

TEST(Paint, PointsAreDotsOfTheStrokeWidthAndLinesArePairs)
{
    Raster r(40, 20);
    Canvas& c = r.canvas();
    Paint round = strokePaint(0xFFFFFFFFu, 6);
    round.cap = StrokeCap::Round;
    const Point dots[] = {{5, 5}, {15, 5}};
    c.drawPoints(PointMode::Points, 2, dots, round);
    Paint square = strokePaint(0xFFFFFFFFu, 4, false); // a butt cap still gives a square
    const Point squareDot[] = {{30, 5}};
    c.drawPoints(PointMode::Points, 1, squareDot, square);
    const Point pairs[] = {{0, 15}, {10, 15}, {20, 15}, {30, 15}, {39, 2}};
    c.drawPoints(PointMode::Lines, 5, pairs, strokePaint(0xFFFFFFFFu, 2, false));

    EXPECT_EQ(r.alphaAt(5, 5), 255u);
    EXPECT_EQ(r.alphaAt(15, 5), 255u);
    EXPECT_EQ(r.alphaAt(10, 5), 0u);
    EXPECT_LT(r.alphaAt(2, 2), 128u); // the corner of the dot's box is outside the circle
    for (int x = 27; x <= 32; ++x)
        EXPECT_EQ(r.alphaAt(x, 5), (x >= 28 && x < 32) ? 255u : 0u) << "column " << x;
    EXPECT_EQ(r.alphaAt(5, 14), 255u);
    EXPECT_EQ(r.alphaAt(15, 14), 0u); // between the two lines
    EXPECT_EQ(r.alphaAt(25, 14), 255u);
    EXPECT_EQ(r.alphaAt(39, 3), 0u); // the odd last point draws nothing
}
} // namespace

}  // namespace paint_test
