#pragma once

#include <optional>
#include <string_view>

// The one reader of numbers that come from outside (host states, typed texts, the render tool's
// settings). A decimal number is an optional sign, digits with at most one decimal point (at
// least one digit) and an optional exponent ("e" or "E", an optional sign, digits); always with
// "." as the point, whatever the process's locale. A number whose value lies beyond the range of
// double, too large or too small to be told from zero, is refused like any text that is no number.

// The number a text holds when the whole text is one decimal number; nothing for any other text,
// blanks included.
std::optional<double> parseDecimalNumber(std::string_view text);

// The number at the start of a text, read as JUCE's String::getDoubleValue reads it: leading blanks
// skipped, then the longest decimal number there (an "e" without exponent digits is not part of
// it), whatever follows ignored; a text that does not start with a number reads as 0. The words
// "inf" and "-inf" (in any case), which stand for the ends of a range in the texts a parameter
// shows, read as infinities; "nan" reads as nothing.
std::optional<double> parseLeadingNumber(std::string_view text);

// What follows the decimal number that parseLeadingNumber reads, such as a unit; the text without
// its leading blanks when it starts with no decimal number.
std::string_view textAfterLeadingNumber(std::string_view text);
