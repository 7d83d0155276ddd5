#pragma once

namespace gfx::detail
{
// Character classes that line breaking and word boundaries go by.

// Line feed, carriage return, next line, line and paragraph separators.
bool isHardBreak(char32_t cp);
// Where the bidi algorithm starts a new paragraph: all hard breaks but the line separator.
bool isParagraphSeparator(char32_t cp);
// Spaces a line may break after, which hang at a line's end (not the no-break spaces).
bool isBreakingSpace(char32_t cp);
// Dashes a line may break after: hyphen-minus and en dash.
bool isBreakingDash(char32_t cp);
// Han, kana, bopomofo and hangul: a line may break before and after each of them.
bool isIdeographic(char32_t cp);
bool isPunctuation(char32_t cp);
bool isDecimalDigit(char32_t cp);
// Letters, marks, digits and connectors: what words are made of.
bool isWordCharacter(char32_t cp);
// Punctuation that stays inside a word between two word characters ("don't", "12.5").
bool joinsWord(char32_t cp);
} // namespace gfx::detail
