/*
 * Checks the path from styled text runs to painted pixels, mostly by comparing pixels in memory
 * rasters. A paragraph must be reset before it takes text, and laid out at a width before paint
 * draws anything; text added later makes that layout stale until the next one. Painting places the
 * laid-out box inside an area, while the text's own alignment works within the box. The rich-text
 * test adds the step before this, where consecutive runs are gathered into paragraphs, and the
 * font test covers the family names that styles rely on.
 */
#include "product/TypefaceFamilyNames.h"
#include "ui/foundation/ZebParagraph.h"
#include "ui/foundation/ZebParagraphFonts.h"
#include "ui/foundation/ZebRichText.h"
#include "ui/foundation/tests/support/DrawingFixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace paragraph_tests
{

namespace
{
using juce::ZebParagraph;
using juce::ZebTextStyle;

ZebTextStyle styleOf(int fontId, int alignment, float size = 16, std::uint32_t fill = 0xFF000000u)
{
    return ZebTextStyle(fontId, fill, alignment, 0xFF111111u, 0, size);
}

// Resets first because text added to a paragraph that was never reset is dropped. The result is
// not laid out; the caller picks the width.
ZebParagraph paragraphOf(const std::string& text, int alignment = 1, float size = 16)
{
    ZebParagraph p;
    p.reset(false);
    p.addText(text, styleOf(0, alignment, size));
    return p;
}

TEST(ParagraphFonts, TwelveIdsAreRegisteredUnderTheirFamilyNames)
{
    const auto collection = juce::getParagraphFontCollection();
    EXPECT_EQ(juce::getParagraphFontCollection(), collection);
    // The null check comes first because two null typefaces would compare equal and hide a missing
    // registration.
    for (const int id : {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 13, 11})
    {
        ASSERT_TRUE(juce::getTypeface(id)) << "id " << id;
        EXPECT_EQ(collection->matchFamily(typefaceFamilyName(id)), juce::getTypeface(id)) << "id " << id;
    }
    // These two family names are not in the collection, so matching them falls back to the default
    // typeface. The check on 12 after the loop shows that its fallback comes from the missing
    // name, not from its own typeface being the default.
    for (const int id : {10, 12})
        EXPECT_EQ(collection->matchFamily(typefaceFamilyName(id)), gfx::Typeface::MakeDefault()) << "id " << id;
    EXPECT_NE(juce::getTypeface(12), gfx::Typeface::MakeDefault()) << "id 12 has a typeface of its own";
}

TEST(ZebParagraph, LaysOutAgainOnlyAtAnotherWidth)
{
    ZebParagraph p = paragraphOf("Crossfeed amount");
    EXPECT_FALSE(p.paragraph);
    p.layout(300);
    const gfx::Paragraph* first = p.paragraph.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(p.width.value(), 300);
    p.layout(300);
    EXPECT_EQ(p.paragraph.get(), first) << "built again at the same width";
    p.layout(301);
    EXPECT_NE(p.paragraph.get(), first);
    EXPECT_EQ(p.paragraph->getMaxWidth(), 301);

    // Without a reset, layout and addText both do nothing, so the paragraph stays empty and none
    // is built.
    ZebParagraph never;
    never.layout(100);
    never.addText("no builder yet", styleOf(0, 0));
    never.layout(100);
    EXPECT_TRUE(never.isEmpty);
    EXPECT_FALSE(never.paragraph);
}

TEST(ZebParagraph, PaintsAlignedInsideTheArea)
{
    ZebParagraph p = paragraphOf("Speaker angle", 1, 20);
    p.layout(100);
    const float h = p.paragraph->getHeight();
    ASSERT_GT(h, 0);
    // The box is 100 wide in an area 200 wide, so the spare 100 gives x = 0, 50 or 100 for
    // alignments 0, 1 and 2. Vertically the spare is 100 - h. Values outside 0 to 2, such as 7 and
    // -1, centre.
    const gfx::Rect area = gfx::Rect::MakeXYWH(0, 0, 200, 100);
    // Horizontal and vertical alignment, and where the paragraph's box then starts; a paragraph
    // 40 high would start at (50, 30) centred.
    const struct
    {
        int horizontal, vertical;
        float x, y;
    } cases[] = {
        {1, 1, 50, 50 - h / 2},  {0, 0, 0, 0},   {2, 2, 100, 100 - h}, {0, 2, 0, 100 - h},
        {7, -1, 50, 50 - h / 2}, {2, 0, 100, 0},
    };
    for (const auto& c : cases)
    {
        gfxtest::Raster painted(200, 100), expected(200, 100);
        p.paint(&painted.canvas(), c.horizontal, c.vertical, area);
        p.paragraph->paint(&expected.canvas(), c.x, c.y);
        EXPECT_EQ(painted.pixels, expected.pixels) << c.horizontal << ", " << c.vertical;
        if (c.horizontal == 1 && c.vertical == 1)
            saveRaster(painted);
    }
    // The offsets are added to the aligned position: (0, 0) becomes (3, -2).
    p.offsetX = 3;
    p.offsetY = -2;
    gfxtest::Raster painted(200, 100), expected(200, 100);
    p.paint(&painted.canvas(), 0, 0, area);
    p.paragraph->paint(&expected.canvas(), 3, -2);
    EXPECT_EQ(painted.pixels, expected.pixels) << "offsets";
}

TEST(ZebParagraph, PaintingTextAddedAfterTheLastLayoutThrows)
{
    ZebParagraph p;
    p.reset(false);
    gfxtest::Raster raster(100, 40);
    const gfx::Rect area = gfx::Rect::MakeXYWH(0, 0, 100, 40);
    EXPECT_NO_THROW(p.paint(&raster.canvas(), 1, 1, area)) << "nothing laid out since the reset";
    p.addText("Dim", styleOf(0, 0));
    // Text is waiting but no layout exists yet, so there is nothing stale to refuse.
    EXPECT_NO_THROW(p.paint(&raster.canvas(), 1, 1, area));
    p.layout(100);
    EXPECT_NO_THROW(p.paint(&raster.canvas(), 1, 1, area));
    p.addText(" level", styleOf(0, 0));
    try
    {
        p.paint(&raster.canvas(), 1, 1, area);
        FAIL() << "painted a stale layout";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "KRNChecked: value not valid");
    }
    // The width is the same as before, yet this must build again: adding text has to cancel the
    // shortcut for an unchanged width.
    p.layout(100);
    EXPECT_NO_THROW(p.paint(&raster.canvas(), 1, 1, area));
}

TEST(ZebParagraph, TheLastRunsAlignmentAlignsTheWholeParagraph)
{
    ZebParagraph p;
    p.reset(false);
    p.addText("Bass ", styleOf(0, 0));
    p.addText("shelf", styleOf(0, 2));
    EXPECT_EQ(p.alignment, 2);
    p.layout(300);
    gfxtest::Raster raster(300, 40);
    // Horizontal 0 puts the box at x = 0 and the box fills the raster, so any shift to the right
    // comes from the text's alignment alone.
    p.paint(&raster.canvas(), 0, 0, gfx::Rect::MakeXYWH(0, 0, 300, 40));
    int leftmost = 300;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 300; ++x)
            if (raster.alphaAt(x, y) != 0)
                leftmost = std::min(leftmost, x);
    // With a longest line of 80, the first painted column must be 218 or later; the 2 allows for
    // glyph edges.
    EXPECT_GE(leftmost, static_cast<int>(300 - p.paragraph->getLongestLine()) - 2) << "not right-aligned";
}

TEST(RichText, RunsShareAParagraphUntilTheAlignmentChanges)
{
    juce::ParagraphRunState state;
    std::vector<ZebParagraph> paragraphs;
    juce::appendParagraphText(state, paragraphs, 0xFFFF0000u, "Crossfeed ", styleOf(0, 0));
    // Another font alone does not start a new paragraph.
    juce::appendParagraphText(state, paragraphs, 0xFF0000FFu, "amount", styleOf(2, 0));
    juce::appendParagraphText(state, paragraphs, 0xFF00FF00u, "Version", styleOf(0, 1));
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0].alignment, 0);
    EXPECT_EQ(paragraphs[1].alignment, 1);

    // An empty run with a new alignment starts a paragraph, which the next run fills.
    juce::appendParagraphText(state, paragraphs, 0xFF000000u, "", styleOf(0, 2));
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_TRUE(paragraphs[2].isEmpty);
    juce::appendParagraphText(state, paragraphs, 0xFF000000u, "", styleOf(0, 0));
    EXPECT_EQ(paragraphs.size(), 3u) << "the empty paragraph is used again";
    juce::appendParagraphText(state, paragraphs, 0xFF00FF00u, "Build 7", styleOf(0, 2));
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_FALSE(paragraphs[2].isEmpty);
    EXPECT_EQ(paragraphs[2].alignment, 2);

    // The run's colour replaces its style's.
    ZebParagraph& green = paragraphs[2];
    // Appending runs does not lay them out, so this must come before painting.
    green.layout(200);
    gfxtest::Raster raster(200, 40);
    green.paint(&raster.canvas(), 0, 0, gfx::Rect::MakeXYWH(0, 0, 200, 40));
    // Keeps the pixel with the highest alpha, since smoothed glyph edges are only partly covered.
    // The style's fill is black, so opaque green can only come from the colour passed with the
    // run.
    std::uint32_t darkest = 0;
    for (const std::uint32_t px : raster.pixels)
        darkest = (px >> 24) > (darkest >> 24) ? px : darkest;
    EXPECT_EQ(darkest, 0xFF00FF00u);
}
} // namespace

} // namespace paragraph_tests
