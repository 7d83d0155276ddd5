/*
 * Checks Inter, a variable font, against independent measures: its metrics against the font's own
 * tables, its weight and slant axes against ink counted on rasters. Glyph outlines are compared
 * with drawn text, and unkerned advances with shaped ones. Text is either shaped into a blob and
 * drawn, or measured directly on the Font. A missing Inter fails these tests rather than skipping
 * them.
 */
#include "platform/gfx/tests/TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace font_test {

namespace
{
using namespace gfx;
using gfxtest::inter;
using gfxtest::interAt;
using gfxtest::kSlnt;
using gfxtest::kWght;

std::shared_ptr<const TextBlob> shaped(const Font& font, const char* text)
{
    return shapeLine(text, font, {}, kBidiDefaultLeftToRight, "Times", FontStyle{700, 5, FontSlant::Upright});
}

TEST(Font, CapHeightIsTheTablesScaledToTheSize)
{
    ASSERT_TRUE(inter()) << "fonts-inter-variable is not installed";
    const gfxtest::FontTables tables(gfxtest::interWithWeightAndSlant());
    ASSERT_TRUE(tables.capHeight());
    FontMetrics m;
    const float spacing = interAt(24).getMetrics(&m);
    // The table holds font units, so size over units per em turns it into pixels: 1400 units of a
    // 2000-unit em would be 16.8 px at size 24.
    EXPECT_NEAR(m.capHeight, *tables.capHeight() * 24.0f / tables.unitsPerEm(), 1e-3f);
    // Y grows downwards, so the ascent is negative and must reach above the capitals.
    EXPECT_LT(m.ascent, -m.capHeight);
    EXPECT_GT(m.descent, 0);
    EXPECT_GT(m.xHeight, 0);
    EXPECT_LT(m.xHeight, m.capHeight);
    EXPECT_FLOAT_EQ(spacing, m.descent - m.ascent + m.leading);
}

TEST(Font, WeightAxisThickensTheInkAndWidensTheText)
{
    ASSERT_TRUE(inter());
    const auto regular = shaped(interAt(48, {{kWght, 400}}), "Weight 0123");
    const auto bold = shaped(interAt(48, {{kWght, 700}}), "Weight 0123");
    ASSERT_TRUE(regular && bold);
    const auto inkRegular = gfxtest::inkOf(gfxtest::drawn(regular.get(), 400, 80, 10, 60));
    const auto inkBold = gfxtest::inkOf(gfxtest::drawn(bold.get(), 400, 80, 10, 60));
    // Both blobs are drawn from the same origin on rasters of equal size, so the ratio reflects
    // the strokes alone: at least 30% more ink.
    EXPECT_GE(inkBold.coverage / inkRegular.coverage, 1.3);
    EXPECT_GT(bold->advance(), regular->advance());
}

TEST(Font, SlantAxisLeansTheInkToTheRight)
{
    ASSERT_TRUE(inter());
    // The shift of the ink's centre from the lower to the upper half of the capitals.
    const auto lean = [](float slant) {
        const auto blob = shaped(interAt(64, {{kSlnt, slant}}), "HIH");
        const gfxtest::Raster r = gfxtest::drawn(blob.get(), 200, 100, 20, 80);
        const gfxtest::Ink ink = gfxtest::inkOf(r);
        const int middle = (ink.top + ink.bottom) / 2;
        return ink.centreXOfRows(r, ink.top, middle) - ink.centreXOfRows(r, middle, ink.bottom);
    };
    EXPECT_NEAR(lean(0), 0, 0.5);
    // 10 degrees over half the cap height (about 23 px) apart: tan 10° x 23 = 4 px.
    EXPECT_GT(lean(-10), 3);
}

TEST(Font, OutlinesFollowTheVariationAndMatchTheDrawnGlyph)
{
    ASSERT_TRUE(inter());
    for (const float weight : {400.0f, 800.0f})
    {
        const Font font = interAt(60, {{kWght, weight}});
        Path outline;
        ASSERT_TRUE(font.getPath(font.unicharToGlyph(U'O'), &outline));
        ASSERT_FALSE(outline.isEmpty());

        gfxtest::Raster fromPath(100, 100), fromText(100, 100);
        // The outline is relative to the glyph's origin; this moves it to the point where the text
        // is drawn.
        outline.transform(Matrix::Translate(20, 80));
        fromPath.canvas().drawPath(outline, gfxtest::textPaint());
        fromText.canvas().drawSimpleText("O", 20, 80, font, gfxtest::textPaint());
        const double a = gfxtest::inkOf(fromPath).coverage, b = gfxtest::inkOf(fromText).coverage;
        EXPECT_NEAR(a / b, 1.0, 0.02) << "weight " << weight;
    }
    Path regular, heavy;
    // The glyph is looked up in the base typeface, since a variation changes outlines and not
    // glyph numbers.
    interAt(60, {{kWght, 400}}).getPath(inter()->unicharToGlyph(U'O'), &regular);
    interAt(60, {{kWght, 800}}).getPath(inter()->unicharToGlyph(U'O'), &heavy);
    EXPECT_GT(heavy.getBounds().width(), regular.getBounds().width());
    Path none;
    // A glyph without an outline must report false and leave the path empty.
    EXPECT_FALSE(interAt(60).getPath(60000, &none));
    EXPECT_TRUE(none.isEmpty());
}

TEST(Font, MeasuresNominalAdvancesWithoutKerning)
{
    ASSERT_TRUE(inter());
    const Font font = interAt(40);
    // The range 0 to 1000 is far longer than the text, so kerning covers both letters.
    const FontFeature kern[] = {{gfxtest::kKern, 1, 0, 1000}};
    const auto kerned = shapeLine("AV", font, kern, 0, "", FontStyle{});
    ASSERT_TRUE(kerned);
    EXPECT_LT(kerned->advance(), font.measureText("AV")) << "Inter kerns A and V";
    EXPECT_FLOAT_EQ(font.measureText("AV"), font.measureText("A") + font.measureText("V"));
    EXPECT_EQ(font.measureText(""), 0);
}
} // namespace

}  // namespace font_test
