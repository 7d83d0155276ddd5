/*
 * Tests loading, cloning and measuring of typefaces against the installed Inter variable font.
 * Tests that use inter() first assert that it is not null, so a machine without the font fails
 * there instead of dereferencing null. Expected units and axis tags come from the test helper
 * FontTables, while clones are compared through measured text widths.
 */
#include "platform/gfx/tests/TestFonts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace typeface_test {

namespace
{
using namespace gfx;
using gfxtest::inter;
using gfxtest::interAt;
using gfxtest::kWdth;
using gfxtest::kWght;

// Reads the file in binary through stream-buffer iterators, which skip no whitespace; a file that
// can't be opened gives an empty vector.
std::vector<char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Typeface, ReadsFamilyAndUnitsFromTheFile)
{
    ASSERT_TRUE(inter()) << "fonts-inter-variable is not installed";
    EXPECT_EQ(inter()->getFamilyName(), "Inter");
    // The expected value is taken from the same file, so no number here is tied to one release of
    // the font.
    EXPECT_EQ(inter()->getUnitsPerEm(), gfxtest::FontTables(gfxtest::interWithWeightAndSlant()).unitsPerEm());
    EXPECT_TRUE(inter()->hasGlyph(U'A'));
    EXPECT_FALSE(inter()->hasGlyph(0x4E2D)) << "Inter has no CJK";
}

TEST(Typeface, InstalledFileIsPickedByItsAxes)
{
    ASSERT_TRUE(inter());
    const FourByteTag weightAndSlant[] = {kWght, gfxtest::kSlnt};
    EXPECT_EQ(findInstalledFontWithAxes("Inter", weightAndSlant), gfxtest::interWithWeightAndSlant());
    const FourByteTag withWidth[] = {kWght, kWdth};
    // Asking for an axis the family lacks must give the empty path, not the nearest file.
    EXPECT_EQ(findInstalledFontWithAxes("Inter", withWidth), "") << "Inter has no width axis";
    EXPECT_EQ(findInstalledFontWithAxes("No Such Family Anywhere", {}), "");
}

TEST(Typeface, DataIsCopiedSoTheCallerMayReuseItsBuffer)
{
    ASSERT_TRUE(inter());
    std::vector<char> bytes = fileBytes(gfxtest::interWithWeightAndSlant());
    const auto fromData = Typeface::MakeFromData(bytes.data(), bytes.size());
    // Wiping the buffer before the typeface is used makes a read that still went to the caller's
    // memory show up in the checks below.
    std::fill(bytes.begin(), bytes.end(), '\0');
    ASSERT_TRUE(fromData);
    EXPECT_EQ(fromData->unicharToGlyph(U'W'), inter()->unicharToGlyph(U'W'));
    EXPECT_EQ(Font(fromData, 20).measureText("Weight"), Font(inter(), 20).measureText("Weight"));
}

TEST(Typeface, NothingToReadGivesNull)
{
    const char notAFont[] = "certainly not a font file";
    EXPECT_FALSE(Typeface::MakeFromFile("/nonexistent/font.ttf"));
    EXPECT_FALSE(Typeface::MakeFromData(notAFont, sizeof notAFont));
    EXPECT_FALSE(Typeface::MakeFromData(nullptr, 0));
    EXPECT_FALSE(Typeface::MakeFromFile(gfxtest::interWithWeightAndSlant(), 1))
        << "a single-face file has index 0 only";
}

TEST(Typeface, ClonesClampToTheAxisAndIgnoreMissingAxes)
{
    ASSERT_TRUE(inter());
    const VariationCoordinate width[] = {{kWdth, 60}};
    // This compares pointers: the clone must be the same object, not merely an equal one.
    EXPECT_EQ(inter()->makeClone(width), inter()) << "no wdth axis: nothing changes";
    const std::string text = "Weight 0123";
    const float regular = interAt(20).measureText(text);
    EXPECT_EQ(interAt(20, {{kWdth, 60}}).measureText(text), regular);
    EXPECT_GT(interAt(20, {{kWght, 700}}).measureText(text), regular);
    // Weights out of range must measure like the axis ends: 5000 like 900, and -50 like 100.
    EXPECT_EQ(interAt(20, {{kWght, 5000}}).measureText(text), interAt(20, {{kWght, 900}}).measureText(text));
    EXPECT_EQ(interAt(20, {{kWght, -50}}).measureText(text), interAt(20, {{kWght, 100}}).measureText(text));
    // A clone of a clone keeps the axes it does not set.
    const VariationCoordinate weight[] = {{kWght, 700}}, slant[] = {{gfxtest::kSlnt, -10}};
    const float boldItalic = interAt(20, {{kWght, 700}, {gfxtest::kSlnt, -10}}).measureText(text);
    EXPECT_EQ(Font(inter()->makeClone(weight)->makeClone(slant), 20).measureText(text), boldItalic);
    // Guards the check above: slant alone must measure differently, or losing the weight would go
    // unnoticed.
    EXPECT_NE(Font(inter()->makeClone(slant), 20).measureText(text), boldItalic);
}

TEST(Typeface, ReportsItsAxesAndWhereItStandsOnThem)
{
    ASSERT_TRUE(inter());
    const auto axes = inter()->getVariationDesignParameters();
    std::vector<FourByteTag> tags;
    tags.reserve(axes.size());
    for (const VariationAxis& axis : axes)
        tags.push_back(axis.tag);
    EXPECT_EQ(tags, gfxtest::FontTables(gfxtest::interWithWeightAndSlant()).axisTags());
    const VariationCoordinate light[] = {{kWght, 300}};
    const auto position = inter()->makeClone(light)->getVariationDesignPosition();
    // Asserted, because the loop indexes both lists by the same i.
    ASSERT_EQ(position.size(), axes.size());
    for (std::size_t i = 0; i < axes.size(); ++i)
    {
        EXPECT_EQ(position[i].axis, axes[i].tag);
        EXPECT_EQ(position[i].value, axes[i].tag == kWght ? 300.0f : axes[i].def) << "axis " << i;
    }
}
} // namespace

}  // namespace typeface_test
