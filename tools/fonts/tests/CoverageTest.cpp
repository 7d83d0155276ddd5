/*
 * Checks which characters three generated fonts cover. fontCases() lists for each font the family
 * name, the code points it must have and some it must not have, and the GeneratedFont tests run
 * once per font with that entry as their parameter. Each test loads the typeface anew and stops at
 * once if that fails, since the pointer is used right after. Failure messages name a code point
 * through hex().
 */
#include "tools/fonts/tests/GeneratedFonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace coverage_test {

namespace
{
using fonttest::typefaceOf;

// Code points from single values and inclusive ranges.
struct Span
{
    // Both ends are included. The constructors are not explicit, so a list can mix single values
    // such as 0x2B with pairs such as {0x2D, 0x3A}.
    char32_t first, last;
    Span(char32_t single) : first(single), last(single) {}
    Span(char32_t from, char32_t to) : first(from), last(to) {}
};

// Expands the spans in the order given and keeps duplicates: {0x2D, 0x3A} alone gives 14 code
// points.
std::vector<char32_t> codePoints(std::initializer_list<Span> spans)
{
    std::vector<char32_t> points;
    for (const Span& span : spans)
        for (char32_t c = span.first; c <= span.last; ++c)
            points.push_back(c);
    return points;
}

// Takes a by value, so the caller's vector stays as it was while b is appended to the copy.
std::vector<char32_t> joined(std::vector<char32_t> a, const std::vector<char32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The private-use glyphs the window draws with the numbers font: unit glyphs in three modes,
// menu, toolbar and preset icons, arrows, markers.
const std::vector<char32_t> kPrivateUse = codePoints({0xE100,
                                                      0xE104,
                                                      {0xE110, 0xE115},
                                                      {0xE118, 0xE121},
                                                      {0xE202, 0xE204},
                                                      0xE207,
                                                      0xE208,
                                                      {0xE236, 0xE238},
                                                      0xE23A,
                                                      0xE23B,
                                                      {0xE800, 0xE80D},
                                                      0xE906,
                                                      0xE907,
                                                      {0xEB00, 0xEB06},
                                                      {0xEC00, 0xEC06}});

struct FontCase
{
    // Also becomes the last part of the test's name, so it must be unique and consist of letters,
    // digits or underscores.
    std::string name;
    std::string path;
    std::string family;
    std::vector<char32_t> listed;   // every one must map to a glyph, with an outline unless a space
    std::vector<char32_t> unlisted; // must map to none
};

std::vector<FontCase> fontCases()
{
    const auto numbersText = codePoints({0x20,
                                         0x2B,
                                         {0x2D, 0x3A},
                                         {0x41, 0x47},
                                         0x49,
                                         {0x4B, 0x50},
                                         {0x52, 0x55},
                                         0x58,
                                         0x61,
                                         0x62,
                                         {0x64, 0x66},
                                         0x69,
                                         0x6B,
                                         {0x6D, 0x70},
                                         0x74,
                                         0x75,
                                         0x78});
    const auto symbols = codePoints({0xB0, 0x2009, 0x2206, 0x266D, 0x266F, 0x2714});
    const auto icons = codePoints({{0x41, 0x47}, 0x61});
    // Most unlisted code points border on a listed range, which catches a range that runs too far:
    // 0xE116 follows 0xE110 to 0xE115, 0xE80E follows 0xE800 to 0xE80D, and 0x48 follows the
    // icons' 0x41 to 0x47.
    return {
        {"Numbers", fonttest::kNumbersFont, "Kernwald Numbers", joined(joined(numbersText, symbols), kPrivateUse),
         codePoints({0xE000, 0xE101, 0xE116, 0xE122, 0xE239, 0xE80E, 0xEB07, 0xF8FF})},
        {"Icons", fonttest::kIconFont, "Kernwald Plugin Symbols", icons, codePoints({0x48, 0x62, 0xE100, 0xE110})},
        {"Embed", fonttest::kEmbedFont, "Kernwald Embed",
         codePoints({0x20, 0x2C, 0x2E, 0x3A, 0x3B, {0x41, 0x5A}, 0x132, 0x201A, {0x201C, 0x201E}, {0x2190, 0x2193}}),
         codePoints({0x61, 0xE100, 0xE800})},
    };
}

// GoogleTest finds this function by its name and argument type and uses it to print the parameter;
// without it the output would be the bytes of the structure.
void PrintTo(const FontCase& font, std::ostream* out)
{
    *out << font.name;
}

std::string hex(char32_t c)
{
    // Four digits are the minimum, not the limit: 0x20 becomes U+0020. Even eight digits with the
    // prefix and the final zero take 11 of the 16 characters.
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// Holds no state; it only ties the tests below to FontCase as the type of their parameter.
class GeneratedFont : public testing::TestWithParam<FontCase>
{
};

TEST_P(GeneratedFont, LoadsUnderAFamilyNameOfOurOwn)
{
    const auto typeface = typefaceOf(GetParam().path);
    ASSERT_TRUE(typeface) << GetParam().path;
    EXPECT_EQ(typeface->getFamilyName(), GetParam().family);
}

TEST_P(GeneratedFont, MapsEveryListedCodePoint)
{
    const auto typeface = typefaceOf(GetParam().path);
    ASSERT_TRUE(typeface);
    for (char32_t c : GetParam().listed)
        EXPECT_TRUE(typeface->hasGlyph(c)) << hex(c);
}

TEST_P(GeneratedFont, ListedGlyphsHaveOutlines)
{
    const auto typeface = typefaceOf(GetParam().path);
    ASSERT_TRUE(typeface);
    for (char32_t c : GetParam().listed)
    {
        // The space and the thin space are mapped but have nothing to draw, so the size check
        // would fail for them.
        if (c == U' ' || c == U'\u2009')
            continue;
        const gfx::Rect bounds = fonttest::outlineOf(typeface, c, 100).getBounds();
        // A code point can be mapped and still lead to a glyph without an outline, which the
        // mapping test alone would not notice.
        EXPECT_GT(bounds.width(), 5) << hex(c);
        EXPECT_GT(bounds.height(), 5) << hex(c);
    }
}

TEST_P(GeneratedFont, UnlistedCodePointsMapToNoGlyph)
{
    const auto typeface = typefaceOf(GetParam().path);
    ASSERT_TRUE(typeface);
    for (char32_t c : GetParam().unlisted)
        EXPECT_FALSE(typeface->hasGlyph(c)) << hex(c);
}

// The last argument turns the entry's name into the test's suffix, as in
// Fonts/GeneratedFont.MapsEveryListedCodePoint/Icons, where a plain number would stand otherwise.
INSTANTIATE_TEST_SUITE_P(Fonts, GeneratedFont, testing::ValuesIn(fontCases()),
                         [](const testing::TestParamInfo<FontCase>& info) { return info.param.name; });
} // namespace

}  // namespace coverage_test
