/*
 * Draws text onto small rasters and judges the result by pixels: stroke against fill, simple text
 * against a run built by hand, and the effect of the canvas's scale and clip. Expected values come
 * from a second drawing or from inkOf() rather than from stored images. Each test asserts inter()
 * first because interAt() dereferences it.
 */
#include "platform/gfx/tests/TestFonts.h"

#include <gtest/gtest.h>

namespace text_draw_test {

namespace
{
using namespace gfx;
using gfxtest::inter;
using gfxtest::interAt;
using gfxtest::Raster;

constexpr Color kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

TEST(TextDrawing, StrokeOutlinesTheGlyphsAndTheFillGoesOverIt)
{
    ASSERT_TRUE(inter()) << "fonts-inter-variable is not installed";
    const auto blob = shapeLine("IO", interAt(60), {}, kBidiDefaultLeftToRight, "", FontStyle{});
    ASSERT_TRUE(blob);
    Raster fillOnly(160, 100), both(160, 100);
    fillOnly.canvas().drawTextBlob(*blob, 20, 80, gfxtest::textPaint(kBlue));
    Paint stroke = gfxtest::strokePaint(kRed, 6);
    // The stroke has to go first: it straddles the outline, so drawn last it would cover the inner
    // edge of the fill.
    both.canvas().drawTextBlob(*blob, 20, 80, stroke);
    both.canvas().drawTextBlob(*blob, 20, 80, gfxtest::textPaint(kBlue));
    int outside = 0, inside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x)
        {
            const std::uint32_t fill = fillOnly.at(x, y), px = both.at(x, y);
            // Antialiased edge pixels, where the fill is partly transparent, fall in neither
            // branch, as their colour is a blend of both paints.
            if (fill == 0 && px != 0)
            {
                // Beyond the glyphs only the stroke shows.
                EXPECT_EQ(gfxtest::channelB(px), 0u) << x << ", " << y;
                outside += gfxtest::channelR(px) == 255;
            }
            if (fill == 0xFF0000FFu)
            {
                EXPECT_EQ(px, 0xFF0000FFu) << "the fill covers the stroke inside, " << x << ", " << y;
                ++inside;
            }
        }
    // The checks in the loop hold trivially on a blank raster, so these counts make sure that both
    // stroke and fill were drawn.
    EXPECT_GT(outside, 200);
    EXPECT_GT(inside, 200);
}

TEST(TextDrawing, SimpleTextPlacesNominalGlyphsAtNominalAdvances)
{
    ASSERT_TRUE(inter());
    const Font font = interAt(40);
    Raster simple(200, 60), byHand(200, 60);
    simple.canvas().drawSimpleText("AVA", 10, 45, font, gfxtest::textPaint());
    // Each glyph stands at the measured width of the text before it: 0, then "A", then "AV". No
    // pair adjustment enters, so simple text that kerned "AV" would differ in its pixels.
    const std::vector<GlyphRun> runs{{font,
                                      {font.unicharToGlyph(U'A'), font.unicharToGlyph(U'V'), font.unicharToGlyph(U'A')},
                                      {{0, 0}, {font.measureText("A"), 0}, {font.measureText("AV"), 0}},
                                      {0, 1, 2},
                                      0}};
    byHand.canvas().drawTextBlob(TextBlob(runs, font.measureText("AVA"), 0), 10, 45, gfxtest::textPaint());
    EXPECT_EQ(simple.pixels, byHand.pixels);
    // Two blank rasters would compare equal too, so some ink is required.
    EXPECT_GT(gfxtest::inkOf(simple).coverage, 100);
}

TEST(TextDrawing, FollowsTheCanvasTransformAndClip)
{
    ASSERT_TRUE(inter());
    const auto blob = shapeLine("H", interAt(20), {}, 0, "", FontStyle{});
    ASSERT_TRUE(blob);
    Raster plain(100, 100), scaled(100, 100);
    plain.canvas().drawTextBlob(*blob, 10, 30, gfxtest::textPaint());
    scaled.canvas().scale(2, 2);
    scaled.canvas().drawTextBlob(*blob, 10, 30, gfxtest::textPaint());
    const gfxtest::Ink a = gfxtest::inkOf(plain), b = gfxtest::inkOf(scaled);
    // Doubling both directions gives four times the area. The baseline moves from y = 30 to 60, as
    // the drawing position is scaled along with the glyph; the tolerances allow for antialiased
    // edges.
    EXPECT_NEAR(b.coverage / a.coverage, 4.0, 0.2);
    EXPECT_NEAR(b.bottom, 2 * a.bottom, 1);

    Raster clipped(100, 100);
    // The clip ends at y = 25, above the baseline at 30, and so cuts through the H. Ink's bottom
    // is exclusive, so the last inked row is 24.
    clipped.canvas().clipRect(Rect::MakeLTRB(0, 0, 100, 25), ClipOp::Intersect, false);
    clipped.canvas().drawTextBlob(*blob, 10, 30, gfxtest::textPaint());
    EXPECT_EQ(gfxtest::inkOf(clipped).bottom, 25);
}
} // namespace

}  // namespace text_draw_test
