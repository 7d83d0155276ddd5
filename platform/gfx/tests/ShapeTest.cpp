/*
 * Shapes short strings with Inter at size 24 and checks where each glyph lands, which byte of the
 * text it came from and which typeface drew it. Most tests go through shape(), flatten the blob's
 * runs with glyphsOf() and then compare advances or left edges. One test feeds the shaper a
 * RunHandler instead, to see the order of the runs themselves. A test must assert inter() before
 * it shapes, because interAt() dereferences that pointer, and tests that need other scripts skip
 * when no installed font has them.
 */
#include "platform/gfx/tests/TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace shape_test {

namespace
{
using namespace gfx;
using gfxtest::inter;
using gfxtest::interAt;
using gfxtest::kTnum;

const FontStyle kBold{700, 5, FontSlant::Upright};

std::shared_ptr<const TextBlob> shape(std::string_view text, std::span<const FontFeature> features = {},
                                      std::uint8_t level = kBidiDefaultLeftToRight)
{
    // "Times" and kBold guide the choice of a fallback typeface for characters Inter lacks; they
    // do not change the Inter font itself. The result is null when there is nothing to shape.
    return shapeLine(text, interAt(24), features, level, "Times", kBold);
}

// Each glyph's x and the byte of the text it came from, over all runs.
struct PlacedGlyph
{
    float x;
    std::size_t byte;
    GlyphID glyph;
    // Borrowed from the run's font and used only to compare identity.
    const Typeface* typeface;
};

std::vector<PlacedGlyph> glyphsOf(const TextBlob& blob)
{
    std::vector<PlacedGlyph> out;
    // Clusters count from the start of their run, so textOffset is added to get a byte of the
    // whole text: cluster 2 in a run at offset 7 is byte 9.
    for (const GlyphRun& run : blob.runs())
        for (std::size_t i = 0; i < run.glyphs.size(); ++i)
            out.push_back(
                {run.positions[i].x, run.textOffset + run.clusters[i], run.glyphs[i], run.font.getTypeface().get()});
    return out;
}

// The advance of each glyph: the distance to the next glyph (to the blob's end for the last).
std::vector<float> advancesOf(const TextBlob& blob)
{
    std::vector<PlacedGlyph> glyphs = glyphsOf(blob);
    // Glyphs arrive run by run, so they are sorted by x first; otherwise the next element need not
    // be the right-hand neighbour.
    std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    std::vector<float> advances;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        advances.push_back((i + 1 < glyphs.size() ? glyphs[i + 1].x : blob.advance()) - glyphs[i].x);
    return advances;
}

// An empty vector counts as equal: all_of then never calls the lambda, so front() is not reached.
bool allEqual(const std::vector<float>& v)
{
    return std::all_of(v.begin(), v.end(), [&](float a) { return std::abs(a - v.front()) < 1e-4f; });
}

// The left edge of the glyphs from bytes [first, last).
float leftOf(const std::vector<PlacedGlyph>& glyphs, std::size_t first, std::size_t last)
{
    // Stays infinite when no glyph falls in the range, so an EXPECT_LT with that range on its left
    // side fails.
    float x = INFINITY;
    for (const PlacedGlyph& g : glyphs)
        if (g.byte >= first && g.byte < last)
            x = std::min(x, g.x);
    return x;
}

TEST(Shaping, TabularDigitsOnlyWhereTheFeatureReaches)
{
    ASSERT_TRUE(inter()) << "fonts-inter-variable is not installed";
    // Turns the feature on for bytes 0 to 100 only. In the mixed text below, the first digits are
    // bytes 0-9, the x's 10-104 and the second digits 105-114, so the boundary falls among the x's
    // and splits neither group of digits.
    const FontFeature tnum[] = {{kTnum, 1, 0, 100}};
    const auto tabular = shape("0123456789", tnum);
    const auto proportional = shape("0123456789");
    ASSERT_TRUE(tabular && proportional);
    EXPECT_TRUE(allEqual(advancesOf(*tabular)));
    EXPECT_FALSE(allEqual(advancesOf(*proportional)));

    // The same digits again past byte 100 are proportional.
    const std::string text = "0123456789" + std::string(95, 'x') + "0123456789";
    const auto mixed = shape(text, tnum);
    ASSERT_TRUE(mixed);
    std::vector<float> before, after;
    std::vector<PlacedGlyph> glyphs = glyphsOf(*mixed);
    std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    for (std::size_t i = 0; i + 1 < glyphs.size(); ++i)
    {
        const float advance = glyphs[i + 1].x - glyphs[i].x;
        if (glyphs[i].byte < 10)
            before.push_back(advance);
        else if (glyphs[i].byte >= 105)
            after.push_back(advance);
    }
    // The loop stops before the last glyph, which has no right-hand neighbour; its advance runs to
    // the blob's end.
    after.push_back(mixed->advance() - glyphs.back().x);
    EXPECT_TRUE(allEqual(before));
    EXPECT_FALSE(allEqual(after));
    // Unequal advances alone would not prove the feature is off, so the digits are also matched
    // one by one with the same digits shaped alone. The tolerance is wider than in allEqual()
    // because subtracting large x values loses float precision.
    const std::vector<float> alone = advancesOf(*proportional);
    ASSERT_EQ(after.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i)
        EXPECT_NEAR(after[i], alone[i], 1e-3f) << "digit " << i;
}

TEST(Shaping, StopsAtTheFirstNul)
{
    ASSERT_TRUE(inter());
    // The length is given because construction from a plain C string would already stop at the
    // NUL: 2 bytes, the NUL and 6 more make 9.
    const std::string withNul("dB\0hidden", 9);
    const auto cut = shape(withNul);
    const auto plain = shape("dB");
    ASSERT_TRUE(cut && plain);
    EXPECT_EQ(glyphsOf(*cut).size(), 2u);
    EXPECT_EQ(cut->advance(), plain->advance());
    EXPECT_FALSE(shape(std::string_view("\0abc", 4))) << "nothing before the NUL";
    EXPECT_FALSE(shape(""));
}

TEST(Shaping, BoundsRunFromTheCapHeightToTheBaseline)
{
    ASSERT_TRUE(inter());
    const auto blob = shape("-12.5 dB");
    ASSERT_TRUE(blob);
    FontMetrics m;
    interAt(24).getMetrics(&m);
    // y grows downwards from the baseline at 0, so the top edge is the negated cap height. The box
    // depends on the font's metrics and the advance, not on the ink of these particular glyphs.
    EXPECT_EQ(blob->bounds(), Rect::MakeLTRB(0, -m.capHeight, blob->advance(), 0));
    EXPECT_GT(blob->advance(), interAt(24).measureText("-12.5"));
}

TEST(Shaping, CharactersTheFontLacksComeFromAFallbackTypeface)
{
    ASSERT_TRUE(inter());
    if (!gfxtest::installedFontHas(0x4E2D))
        GTEST_SKIP() << "no installed font has CJK characters (fonts-noto-cjk)";
    const auto blob = shape("Preset \xE4\xB8\xAD\xE6\x96\x87 1");
    ASSERT_TRUE(blob);
    int fallbackGlyphs = 0;
    for (const PlacedGlyph& g : glyphsOf(*blob))
    {
        EXPECT_NE(g.glyph, 0) << "missing glyph at byte " << g.byte;
        // "Preset " takes bytes 0-6 and the two CJK characters three bytes each, 7-12. The
        // typeface must differ from Inter exactly there, so needless fallback for the Latin text
        // fails as well.
        const bool cjk = g.byte >= 7 && g.byte < 13;
        EXPECT_EQ(g.typeface != inter().get(), cjk) << "byte " << g.byte;
        fallbackGlyphs += cjk;
    }
    // One glyph for each of the two characters; the check also fails if the loop met no CJK glyph.
    EXPECT_EQ(fallbackGlyphs, 2);
}

namespace
{
// Keeps the typeface of each run as the shaper hands the runs over.
class RunTypefaces final : public RunHandler
{
public:
    std::vector<const Typeface*> typefaces;

private:
    void beginLine() override {}
    void runInfo(const RunInfo& info) override { typefaces.push_back(info.font.getTypeface().get()); }
    void commitRunInfo() override {}
    // Storage is resized and reused for each run, so a run's glyphs last only until the next one
    // asks for a buffer. The null entries are outputs this handler does not take.
    Buffer runBuffer(const RunInfo& info) override
    {
        glyphs_.resize(info.glyphCount);
        positions_.resize(info.glyphCount);
        return {glyphs_.data(), positions_.data(), nullptr, nullptr, {}};
    }
    void commitRunBuffer(const RunInfo&) override {}
    void commitLine() override {}

    std::vector<GlyphID> glyphs_;
    std::vector<Point> positions_;
};
} // namespace

TEST(Shaping, CharactersTheFontLacksComeFromTheFirstGivenTypefaceThatHasThemBeforeInstalledOnes)
{
    ASSERT_TRUE(inter());
    const std::vector<std::string> cjkFiles = installedFontFiles("", 0x4E2D);
    if (cjkFiles.empty())
        GTEST_SKIP() << "no installed font has CJK characters (fonts-noto-cjk)";
    // Typefaces of their own, not the ones fontconfig's matching opens; a missing one is passed over.
    const std::vector<std::shared_ptr<const Typeface>> given{nullptr, inter(), Typeface::MakeFromFile(cjkFiles.front()),
                                                             Typeface::MakeFromFile(cjkFiles.back())};
    ASSERT_TRUE(given[2] && given[2]->hasGlyph(0x4E2D));
    RunTypefaces runs;
    // Calls the library's overload that reports to a handler, with the given typefaces placed
    // ahead of the family name in the fallback settings.
    gfx::shape("Preset \xE4\xB8\xAD\xE6\x96\x87 1", interAt(24), {}, kBidiDefaultLeftToRight, {given, "Times", kBold},
               runs);
    // Three runs: "Preset ", the CJK pair and " 1". For the pair the null entry is skipped, Inter
    // lacks the characters and given[2] is the first that has them, so given[3] is not reached.
    EXPECT_EQ(runs.typefaces, (std::vector<const Typeface*>{inter().get(), given[2].get(), inter().get()}));
}

TEST(Shaping, RightToLeftParagraphPutsItsRunsInVisualOrder)
{
    ASSERT_TRUE(inter());
    if (!gfxtest::installedFontHas(0x0627))
        GTEST_SKIP() << "no installed font has Arabic (fonts-dejavu-core)";
    // "الصوت 12 dB": the Arabic word is bytes 0-9, "12" bytes 11-12, "dB" bytes 14-15.
    const auto blob = shape("\xD8\xA7\xD9\x84\xD8\xB5\xD9\x88\xD8\xAA 12 dB");
    ASSERT_TRUE(blob);
    const auto glyphs = glyphsOf(*blob);
    // The first strongly directional character is Arabic, which makes the whole paragraph right to
    // left: from the left edge the order is "dB", "12", then the Arabic word.
    EXPECT_LT(leftOf(glyphs, 14, 16), leftOf(glyphs, 11, 13));
    EXPECT_LT(leftOf(glyphs, 11, 13), leftOf(glyphs, 0, 10));
    EXPECT_LT(leftOf(glyphs, 14, 15), leftOf(glyphs, 15, 16)) << "\"dB\" reads left to right";
    EXPECT_LT(leftOf(glyphs, 11, 12), leftOf(glyphs, 12, 13)) << "\"12\" reads left to right";
}

TEST(Shaping, RightToLeftRunInsideALeftToRightLine)
{
    ASSERT_TRUE(inter());
    if (!gfxtest::installedFontHas(0x0627))
        GTEST_SKIP() << "no installed font has Arabic (fonts-dejavu-core)";
    // "Preset الصوت 123 test": the Arabic word is bytes 7-16.
    const std::string text = "Preset \xD8\xA7\xD9\x84\xD8\xB5\xD9\x88\xD8\xAA 123 test";
    const auto blob = shape(text);
    ASSERT_TRUE(blob);
    const auto glyphs = glyphsOf(*blob);
    // Checks that x moves in one direction as the byte grows: +1 for rightwards, -1 for leftwards.
    // The map orders glyphs by byte whatever order the runs hold them in, and glyphs sharing a
    // byte leave one entry.
    const auto reads = [&](std::size_t first, std::size_t last, int direction) {
        std::map<std::size_t, float> byByte;
        for (const PlacedGlyph& g : glyphs)
            if (g.byte >= first && g.byte < last)
                byByte[g.byte] = g.x;
        // Must come before the loop, since std::next on an empty map's begin is undefined and a
        // single entry would compare nothing. A failed ASSERT leaves only this lambda, not the
        // test.
        ASSERT_GE(byByte.size(), 2u);
        for (auto a = byByte.begin(), b = std::next(a); b != byByte.end(); ++a, ++b)
            EXPECT_GT((b->second - a->second) * direction, 0) << "bytes " << a->first << " and " << b->first;
    };
    reads(0, 6, +1);
    reads(7, 17, -1);
    reads(22, 26, +1);
    // The leading Latin text makes the line left to right, so the words keep their text order
    // although the Arabic one is reversed inside.
    EXPECT_LT(leftOf(glyphs, 0, 6), leftOf(glyphs, 7, 17));
    EXPECT_LT(leftOf(glyphs, 7, 17), leftOf(glyphs, 22, 26));
}
} // namespace

}  // namespace shape_test
