/*
 * Checks two pure text functions: one that replaces a unit name by a single glyph chosen by a mode
 * number, and one that puts typographic double quotes around a text. Both are table tests that
 * compare the returned string with the expected one, and they share no state.
 */
#include "ui/foundation/ZebCurlyQuotes.h"
#include "ui/foundation/ZebUnitGlyphs.h"

#include <gtest/gtest.h>

namespace text_function_tests {

namespace
{
using juce::String;

String glyph(juce::juce_wchar c)
{
    return String::charToString(c);
}

TEST(UnitGlyphs, UnitsBecomeGlyphsOfTheirMode)
{
    const struct
    {
        const char* unit;
        // The measured units, from dB/Oct to ms, have a glyph of their own in each mode, while
        // BPM, x, # and b keep one glyph in all three.
        juce::juce_wchar mode0, mode1, mode2;
    } cases[] = {
        {"dB/Oct", 0xE800, 0xEB00, 0xEC00}, {"kHz", 0xE801, 0xEB01, 0xEC01}, {"Hz", 0xE802, 0xEB02, 0xEC02},
        {"dB", 0xE803, 0xEB03, 0xEC03},     {"%", 0xE804, 0xEB04, 0xEC04},   {"s", 0xE805, 0xEB05, 0xEC05},
        {"ms", 0xE806, 0xEB06, 0xEC06},     {"BPM", 0xE808, 0xE808, 0xE808}, {"x", 0xE809, 0xE809, 0xE809},
        {"#", 0x266F, 0x266F, 0x266F},      {"b", 0x266D, 0x266D, 0x266D},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(juce::unitGlyphText(c.unit, 0), glyph(c.mode0)) << c.unit;
        EXPECT_EQ(juce::unitGlyphText(c.unit, 1), glyph(c.mode1)) << c.unit;
        EXPECT_EQ(juce::unitGlyphText(c.unit, 2), glyph(c.mode2)) << c.unit;
        // A mode outside 0 to 2 gives the glyph of mode 0, for negative numbers too.
        for (const int otherMode : {-1, 3, 42})
            EXPECT_EQ(juce::unitGlyphText(c.unit, otherMode), glyph(c.mode0)) << c.unit << " mode " << otherMode;
    }
    EXPECT_EQ(juce::unitGlyphText("#", 2).toStdString(), "\u266F");
    EXPECT_EQ(juce::unitGlyphText("b", 1).toStdString(), "\u266D");
}

TEST(UnitGlyphs, AnyOtherTextStaysAsItIs)
{
    // Only a whole, exact name is replaced: another case, a trailing space or a part such as Oct
    // out of dB/Oct leaves the text alone. The degree sign is not ASCII, hence the explicit
    // conversion from UTF-8.
    for (const char* text : {"hz", "HZ", "db", "dB ", "bpm", "Oct", "", "deg", "\u00B0"})
        for (const int mode : {0, 1, 2})
            EXPECT_EQ(juce::unitGlyphText(String::fromUTF8(text), mode), String::fromUTF8(text)) << text;
}

TEST(CurlyQuotes, TextIsWrappedInTypographicDoubleQuotes)
{
    // Quotes already in the text, straight or curly, are neither changed nor counted, so a quoted
    // text gets a second pair and an empty text becomes just the pair.
    const struct
    {
        const char* text;
        const char* quoted;
    } cases[] = {
        {"Init", "\u201CInit\u201D"},
        {"", "\u201C\u201D"},
        {"My \"Warm\" Room", "\u201CMy \"Warm\" Room\u201D"},
        {"\u201CQuoted\u201D", "\u201C\u201CQuoted\u201D\u201D"},
        {"K\u00F6lner Saal", "\u201CK\u00F6lner Saal\u201D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(juce::withCurlyQuotes(String::fromUTF8(c.text)).toStdString(), c.quoted);
}
} // namespace

}  // namespace text_function_tests
