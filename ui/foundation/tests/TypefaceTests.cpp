/*
 * Checks how font ids become typefaces: which files serve as text fonts, which ids share a
 * typeface, which variation coordinates each id takes, and what happens when a font cannot be
 * read. Most tests build a ZebTypefaces of their own from FixtureSources and compare design
 * positions as maps from axis to value, using defaultsOf for the values a font file starts with.
 * The last test asks the process-wide functions instead, which use the real embedded fonts.
 */
#include "testing/TemporaryFolder.h"
#include "ui/foundation/ZebTextFontFiles.h"
#include "ui/foundation/ZebTextStyle.h"
#include "ui/foundation/ZebTypefaces.h"
#include "ui/foundation/tests/support/DrawingFixtures.h"

#include <gtest/gtest.h>

#include <map>

namespace typeface_tests {

namespace
{
using juce::ZebFontSources;
using juce::ZebTextStyle;
using juce::ZebTypefaces;

constexpr gfx::FourByteTag wght = gfx::SetFourByteTag('w', 'g', 'h', 't');
constexpr gfx::FourByteTag slnt = gfx::SetFourByteTag('s', 'l', 'n', 't');

// The stand-ins of the shared text fonts on this system.
const std::array<std::string, 2>& standIns()
{
    // Neither path exists, so the resolver gives its replacement for both slots. The static keeps
    // that answer, and every test compares against the same two files.
    static const auto files = juce::resolveTextFontFiles({"/nonexistent/.textv.1", "/nonexistent/.text2v.1"});
    return files;
}

std::string fileBytes(const std::string& path)
{
    juce::MemoryBlock block;
    juce::File(path).loadFileAsData(block);
    return {static_cast<const char*>(block.getData()), block.getSize()};
}

// Sources with the stand-in text fonts and, in place of the embedded fonts, copies of the second
// one (any font will do for what these tests ask).
struct FixtureSources
{
    explicit FixtureSources(std::array<std::string, 2> textFiles)
        : embedded(fileBytes(standIns()[1])), sources{std::move(textFiles), embedded, embedded, embedded}
    {
    }
    // Declared before sources because members are initialised in order of declaration, and three
    // entries of sources are built from this string.
    std::string embedded;
    ZebFontSources sources;
};

std::map<gfx::FourByteTag, float> positionOf(const std::shared_ptr<const gfx::Typeface>& typeface)
{
    // A map makes the comparison independent of the order in which a typeface lists its axes.
    std::map<gfx::FourByteTag, float> position;
    for (const gfx::VariationCoordinate& c : typeface->getVariationDesignPosition())
        position[c.axis] = c.value;
    return position;
}

std::map<gfx::FourByteTag, float> defaultsOf(const std::string& file)
{
    std::map<gfx::FourByteTag, float> position;
    // The file must hold a readable font, since the typeface made from it is used without a check
    // for null.
    for (const gfx::VariationAxis& axis : gfx::Typeface::MakeFromFile(file)->getVariationDesignParameters())
        position[axis.tag] = axis.def;
    return position;
}

TEST(Typefaces, SharedTextFontsFallBackToTheInstalledInterFilesWithWeightAndSlant)
{
    const juce::File folder = newTemporaryFolder("zeb-fonts");
    const std::string present = folder.getChildFile(".textv.1").getFullPathName().toStdString();
    writeFileBytes(juce::File(present), "any bytes: only whether the file exists decides");
    const std::string missing = folder.getChildFile(".text2v.1").getFullPathName().toStdString();

    ASSERT_EQ(juce::File(standIns()[0]).getFileName(), "Inter.var.ttf") << "fonts-inter-variable is not installed";
    EXPECT_EQ(juce::File(standIns()[1]).getFileName(), "InterDisplay.var.ttf");
    // The two slots are resolved separately: with the first file missing and the second present,
    // only the first is replaced, and the other way round.
    const struct
    {
        std::array<std::string, 2> shared, expected;
    } cases[] = {
        {{present, present}, {present, present}},
        {{missing, present}, {standIns()[0], present}},
        {{present, missing}, {present, standIns()[1]}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(juce::resolveTextFontFiles(c.shared), c.expected);
    for (const std::string& file : standIns())
    {
        // The tests below set weight and slant on these fonts and compare whole positions, so both
        // axes have to exist in both files.
        const auto axes = defaultsOf(file);
        EXPECT_TRUE(axes.count(wght) == 1 && axes.count(slnt) == 1) << file;
    }
    folder.deleteRecursively();
}

TEST(Typefaces, FontIdsShareTheirTypefacesAndTakeTheirInstances)
{
    FixtureSources fixture(standIns());
    const ZebTypefaces typefaces(fixture.sources);
    ASSERT_TRUE(typefaces.get(0));
    // Ids 3, 4 and 5 give one and the same typeface, while id 6 has its own.
    EXPECT_EQ(typefaces.get(4), typefaces.get(3));
    EXPECT_EQ(typefaces.get(5), typefaces.get(3));
    EXPECT_NE(typefaces.get(6), typefaces.get(3));
    // Valid ids run from 0 to 13; a number on either side is answered with the typeface of id 0.
    for (const int outside : {-1, 14, 1000})
        EXPECT_EQ(typefaces.get(outside), typefaces.get(0)) << "id " << outside;
    // This compares pointers, so a typeface made anew would fail here even with the same font and
    // coordinates.
    for (int id = 0; id < 14; ++id)
        EXPECT_EQ(typefaces.get(id), typefaces.get(id)) << "made again for id " << id;

    // Weight and slant of the text font's instances (the font has no width axis).
    const struct
    {
        int id;
        float wght, slnt;
    } instances[] = {{0, 600, 0}, {1, 500, -10}, {2, 800, 0},  {7, 800, 0},
                     {8, 800, 0}, {9, 500, -10}, {10, 550, 0}, {11, 700, 0}};
    for (const auto& i : instances)
    {
        // Starting from the font's defaults checks the remaining axes as well: id 1 must have
        // weight 500, slant -10 and the default on any other axis.
        auto expected = defaultsOf(standIns()[0]);
        expected[wght] = i.wght;
        expected[slnt] = i.slnt;
        EXPECT_EQ(positionOf(typefaces.get(i.id)), expected) << "id " << i.id;
    }
    EXPECT_EQ(positionOf(typefaces.get(13)), defaultsOf(standIns()[1])) << "id 13 is the second font as it is";
}

TEST(Typefaces, AnUnreadableTextFontGivesNullOnceAndTextDrawsInTheDefaultFace)
{
    const juce::File folder = newTemporaryFolder("zeb-fonts");
    const juce::File textFont = folder.getChildFile(".textv.1");
    writeFileBytes(textFont, "not a font");
    // Only the first text font is broken. The second stays readable, so the test can tell a
    // failure of one file from a failure of all.
    FixtureSources fixture({textFont.getFullPathName().toStdString(), standIns()[1]});
    const ZebTypefaces typefaces(fixture.sources);

    // The style is made while id 0 has no typeface, and its font has to fall back to the default
    // face and keep the size of 24.
    const ZebTextStyle style(0, 0xFF000000u, 0, 0xFF111111u, 0, 24, {}, typefaces);
    EXPECT_FALSE(typefaces.get(0));
    EXPECT_EQ(style.font.getTypeface(), gfx::Typeface::MakeDefault()) << "a font of no typeface draws in the default";
    EXPECT_EQ(style.font.getSize(), 24);

    // The same text is drawn at the same place and in the same colour with both fonts, so the
    // pixels must match exactly. The later comparison with an untouched raster rules out that both
    // are merely empty.
    gfxtest::Raster drawnWithStyle(120, 40), drawnWithDefault(120, 40);
    drawnWithStyle.canvas().drawSimpleText("Dim 12", 4, 30, style.font, gfxtest::fillPaint(style.fillColour));
    drawnWithDefault.canvas().drawSimpleText("Dim 12", 4, 30, gfx::Font(gfx::Typeface::MakeDefault(), 24),
                                             gfxtest::fillPaint(style.fillColour));
    saveRaster(drawnWithStyle);
    EXPECT_EQ(drawnWithStyle.pixels, drawnWithDefault.pixels);
    EXPECT_NE(drawnWithStyle.pixels, gfxtest::Raster(120, 40).pixels) << "nothing was drawn";

    // A readable font in its place now is not read: the file is not tried again, for any id.
    writeFileBytes(textFont, fileBytes(standIns()[0]));
    // Shows that the replaced file can now be read, so the nulls below come from the remembered
    // failure and not from the file.
    ASSERT_TRUE(gfx::Typeface::MakeFromFile(textFont.getFullPathName().toStdString()));
    EXPECT_FALSE(typefaces.get(0));
    EXPECT_FALSE(typefaces.get(2));
    EXPECT_FALSE(typefaces.makeVariable(400, 100, 0));
    // Id 13 comes from the second font file, which the failure of the first does not touch.
    EXPECT_TRUE(typefaces.get(13));
    folder.deleteRecursively();
}

TEST(Typefaces, ExtraAxesCloneTheStylesTypefaceWithExactlyThoseCoordinates)
{
    FixtureSources fixture(standIns());
    const ZebTypefaces typefaces(fixture.sources);
    // Without extra axes the style uses the shared typeface itself; with them, as in light, it
    // gets a separate one, and the shared one must keep its position.
    const ZebTextStyle plain(13, 0xFF000000u, 1, 0xFF111111u, 0, 12, {}, typefaces);
    const ZebTextStyle light(13, 0xFF000000u, 1, 0xFF111111u, 0, 12, {{wght, 300}}, typefaces);
    EXPECT_EQ(plain.font.getTypeface(), typefaces.get(13));
    auto expected = defaultsOf(standIns()[1]);
    expected[wght] = 300;
    EXPECT_EQ(positionOf(light.font.getTypeface()), expected);
    EXPECT_EQ(positionOf(typefaces.get(13)), defaultsOf(standIns()[1])) << "the shared typeface changed";

    const ZebTextStyle boldSlanted(0, 0xFF000000u, 1, 0xFF111111u, 0, 12, {{slnt, -10}}, typefaces);
    // Id 0 stands at weight 600 and slant 0. Only the slant is given here, so it becomes -10 while
    // the weight stays 600 and does not return to the font's default.
    auto expectedBold = defaultsOf(standIns()[0]);
    expectedBold[wght] = 600;
    expectedBold[slnt] = -10;
    EXPECT_EQ(positionOf(boldSlanted.font.getTypeface()), expectedBold) << "axes not given keep the id's";
}
} // namespace

namespace
{
TEST(Typefaces, TheProcessTakesTheEmbeddedFontsForTheirIds)
{
    ASSERT_TRUE(juce::getTypeface(3));
    EXPECT_EQ(juce::getTypeface(4), juce::getTypeface(3));
    EXPECT_EQ(juce::getTypeface(5), juce::getTypeface(3));
    EXPECT_EQ(juce::getTypeface(-1), juce::getTypeface(0));
    EXPECT_EQ(juce::getTypeface(14), juce::getTypeface(0));
    // A code point each embedded font has and the text font has not.
    const struct
    {
        int id;
        char32_t codePoint;
    } embedded[] = {{3, 0xE808}, {6, U'G'}, {12, 0x201E}};
    for (const auto& e : embedded)
    {
        ASSERT_TRUE(juce::getTypeface(e.id)) << "id " << e.id;
        EXPECT_TRUE(juce::getTypeface(e.id)->hasGlyph(e.codePoint)) << "id " << e.id;
    }
    // This code point is in the font of id 3, so finding it here would mean that the two ids had
    // been given the same font. TextFunctionTests expects it as the glyph for BPM.
    EXPECT_FALSE(juce::getTypeface(0)->hasGlyph(0xE808));
    // 600 and 0 are the weight and slant of id 0. The 90 between them must leave no trace in the
    // position, as the text font has no axis for it.
    EXPECT_EQ(positionOf(juce::makeVariableTypeface(600, 90, 0)), positionOf(juce::getTypeface(0)));
}
} // namespace

}  // namespace typeface_tests
