/*
 * Checks how the generated fonts behave when text is set with them: digit widths, alternate
 * digits, kerning, proportions, cap height, variation axes and the format of the outlines. Most
 * tests shape the same text twice through shaped(), with a feature on and off or in two fonts, and
 * compare advances or glyphs. Others compare outline boxes from outlineOf(). The numbers font is
 * loaded once by numbers() and shared by its tests.
 */
#include "tools/fonts/tests/GeneratedFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace features_test {

namespace
{
using namespace gfx;

// The first three tags name OpenType features, tabular figures, kerning and stylistic set one; the
// last two name the weight and slant axes of a variable font.
constexpr FourByteTag kTnum = SetFourByteTag('t', 'n', 'u', 'm');
constexpr FourByteTag kKern = SetFourByteTag('k', 'e', 'r', 'n');
constexpr FourByteTag kSs01 = SetFourByteTag('s', 's', '0', '1');
constexpr FourByteTag kWght = SetFourByteTag('w', 'g', 'h', 't');
constexpr FourByteTag kSlnt = SetFourByteTag('s', 'l', 'n', 't');

const std::string kDigits = "0123456789";

std::shared_ptr<const TextBlob> shaped(const Font& font, const std::string& text, std::vector<FontFeature> features)
{
    // Callers give only a tag and a value; the end is set here so that the feature reaches to the
    // end of the text. It counts bytes of UTF-8, so the degree sign alone gives 2. The vector is a
    // copy, so the caller's list is unchanged.
    for (FontFeature& f : features)
        f.end = text.size();
    return shapeLine(text, font, features, kBidiDefaultLeftToRight, "Times", FontStyle{700, 5, FontSlant::Upright});
}

// Joins the glyphs of all runs in their order, so two results can be compared whatever the
// division into runs.
std::vector<GlyphID> glyphsOf(const TextBlob& blob)
{
    std::vector<GlyphID> glyphs;
    for (const GlyphRun& run : blob.runs())
        glyphs.insert(glyphs.end(), run.glyphs.begin(), run.glyphs.end());
    return glyphs;
}

// Each digit's advance, shaped on its own.
std::vector<float> digitAdvances(const Font& font, const std::vector<FontFeature>& features)
{
    std::vector<float> advances;
    for (char digit : kDigits)
        advances.push_back(shaped(font, std::string(1, digit), features)->advance());
    return advances;
}

const Font& numbers()
{
    static const Font font(fonttest::typefaceOf(fonttest::kNumbersFont), 100);
    return font;
}

TEST(NumbersFont, TabularFiguresGiveEveryDigitTheSameAdvance)
{
    ASSERT_TRUE(numbers().getTypeface());
    const auto tabular = digitAdvances(numbers(), {{kTnum, 1}});
    // Digit 0 is the reference for the other nine.
    for (float advance : tabular)
        EXPECT_NEAR(advance, tabular[0], 1e-3f);
    // Without the feature the digits are proportional: the feature is what lines them up.
    const auto proportional = digitAdvances(numbers(), {{kTnum, 0}});
    EXPECT_GT(*std::max_element(proportional.begin(), proportional.end()) -
                  *std::min_element(proportional.begin(), proportional.end()),
              1.0f);
}

TEST(NumbersFont, StylisticSetOneDrawsOtherDigits)
{
    const auto plain = shaped(numbers(), kDigits, {});
    const auto open = shaped(numbers(), kDigits, {{kSs01, 1}});
    ASSERT_TRUE(plain && open);
    const auto a = glyphsOf(*plain), b = glyphsOf(*open);
    // One glyph for each digit. With equal lengths, the difference found below can only come from
    // other glyphs, not from a different number of them.
    ASSERT_EQ(a.size(), kDigits.size());
    ASSERT_EQ(b.size(), kDigits.size());
    EXPECT_NE(a, b);
}

TEST(NumbersFont, KerningIsKept)
{
    const auto kerned = shaped(numbers(), "AT", {{kKern, 1}});
    const auto unkerned = shaped(numbers(), "AT", {{kKern, 0}});
    ASSERT_TRUE(kerned && unkerned);
    // A and T slant towards and overhang each other, so kerning has to draw them together by more
    // than one unit at size 100.
    EXPECT_LT(kerned->advance(), unkerned->advance() - 1.0f);
}

// The text glyphs are Inter's heaviest instance narrowed along x alone: one factor, well below
// one, for every outline, side bearing, advance and kerning pair; heights as Inter has them.
TEST(NumbersFont, TextGlyphsAreInterHeavyNarrowedAlongXAlone)
{
    const auto inter = fonttest::typefaceOf(ZEB_FONT_INTER);
    ASSERT_TRUE(inter);
    // Both axes are set, so the comparison does not depend on the defaults of the source font.
    const VariationCoordinate heaviest[] = {{kWght, 900}, {kSlnt, 0}};
    const Font source(inter->makeClone(heaviest), 100);
    // The factor is measured on the digit 0 and then has to hold for every other glyph. If it were
    // 0.55, a source advance of 60 would require 33, give or take 0.1.
    const float factor = shaped(numbers(), "0", {})->advance() / shaped(source, "0", {})->advance();
    EXPECT_LT(factor, 0.6f);
    EXPECT_GT(factor, 0.5f);
    constexpr float tolerance = 0.1f;
    for (char32_t c : {U'1', U'4', U'7', U'+', U'-', U'.', U'A', U'E', U'k', U'\u00B0'})
    {
        const std::string text = fonttest::utf8(c);
        EXPECT_NEAR(shaped(numbers(), text, {})->advance(), factor * shaped(source, text, {})->advance(), tolerance)
            << text;
        const Rect wide = fonttest::outlineOf(source.getTypeface(), c, 100).getBounds();
        const Rect narrow = fonttest::outlineOf(numbers().getTypeface(), c, 100).getBounds();
        // Left and right scale with the factor while top and bottom must match unscaled, which
        // shows that only x was narrowed.
        EXPECT_NEAR(narrow.left, factor * wide.left, tolerance) << text;
        EXPECT_NEAR(narrow.right, factor * wide.right, tolerance) << text;
        EXPECT_NEAR(narrow.top, wide.top, tolerance) << text;
        EXPECT_NEAR(narrow.bottom, wide.bottom, tolerance) << text;
    }
    // The amount by which kerning shortens the pair, positive when the letters move together.
    const auto kerning = [](const Font& font) {
        return shaped(font, "AT", {{kKern, 0}})->advance() - shaped(font, "AT", {{kKern, 1}})->advance();
    };
    // If the source pair had no kerning, the comparison below would hold as 0 against 0.
    EXPECT_GT(kerning(source), 1.0f);
    EXPECT_NEAR(kerning(numbers()), factor * kerning(source), tolerance);
}

TEST(NumbersFont, CapHeightIsTheHeightOfItsCapitals)
{
    FontMetrics metrics;
    numbers().getMetrics(&metrics);
    for (char32_t capital : {U'E', U'I', U'T'})
    {
        const Rect bounds = fonttest::outlineOf(numbers().getTypeface(), capital, 100).getBounds();
        // The y axis points down, so the top of a capital standing on the baseline is negative and
        // is negated to compare it with the positive cap height.
        EXPECT_NEAR(metrics.capHeight, -bounds.top, 0.5f) << static_cast<char>(capital);
        EXPECT_NEAR(bounds.bottom, 0, 0.5f);
    }
}

TEST(EmbedFont, KeepsTheWeightAndSlantAxes)
{
    const auto typeface = fonttest::typefaceOf(fonttest::kEmbedFont);
    ASSERT_TRUE(typeface);
    // An upright I is a plain stem: as wide as the stroke, which weight 900 makes several times
    // thicker than weight 100; slanted 10 degrees it leans by tan 10° of its height.
    const auto stem = [&](VariationCoordinate coordinate) {
        // Sets one axis only; the other keeps its default in both outlines of a comparison.
        const VariationCoordinate coordinates[] = {coordinate};
        return fonttest::outlineOf(typeface->makeClone(coordinates), U'I', 100).getBounds();
    };
    const Rect thin = stem({kWght, 100}), black = stem({kWght, 900});
    EXPECT_GT(black.width(), 3 * thin.width());
    const Rect upright = stem({kSlnt, 0}), leaning = stem({kSlnt, -10});
    // The tangent of 10 degrees is about 0.176, so a stem 70 high becomes about 12.3 wider when it
    // leans.
    EXPECT_NEAR(leaning.width() - upright.width(), 0.176f * upright.height(), 1.0f);
}

TEST(IconFont, HasCompactFontFormatOutlines)
{
    const std::vector<char> bytes = fonttest::fileBytes(fonttest::kIconFont);
    ASSERT_GE(bytes.size(), 12u);
    // These four bytes open an OpenType file whose outlines are in the Compact Font Format.
    EXPECT_EQ(std::string(bytes.data(), 4), "OTTO");
    // The table count is stored with its high byte first: 0 and 10 give 10 tables. The casts keep
    // bytes above 127 from turning negative.
    const std::size_t tables = static_cast<unsigned char>(bytes[4]) << 8 | static_cast<unsigned char>(bytes[5]);
    // The directory follows the 12-byte header with 16 bytes for each table, so 10 tables take 160
    // bytes. The smaller of the two lengths keeps the read within a file that is shorter than its
    // count says.
    const std::string directory(bytes.data() + 12, std::min(bytes.size() - 12, 16 * tables));
    EXPECT_NE(directory.find("CFF "), std::string::npos);
}
} // namespace

}  // namespace features_test
