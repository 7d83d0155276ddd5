/*
 * Reads decimal numbers from text, strictly or leniently. Both readers first measure the number
 * with the same scan and pass only the measured characters to std::from_chars, so the accepted
 * form is set here and not by the library. The strict reader wants the number to fill the whole
 * text; the lenient one skips leading blanks, ignores what follows and handles the words for
 * infinity and NaN itself.
 */
#include "plugin/ZebNumberText.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

namespace
{
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSign(char c)
{
    return c == '+' || c == '-';
}

bool isBlank(char c)
{
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view withoutLeadingBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The length of the digits at `position`.
std::size_t digitsAt(std::string_view text, std::size_t position)
{
    std::size_t end = position;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - position;
}

// The length of the decimal number at the start of the text; 0 when there is none.
std::size_t numberLength(std::string_view text)
{
    std::size_t position = !text.empty() && isSign(text[0]) ? 1 : 0;
    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers while
    // "." and "-." are not.
    std::size_t digits = digitsAt(text, position);
    position += digits;
    if (position < text.size() && text[position] == '.')
    {
        const std::size_t fraction = digitsAt(text, position + 1);
        digits += fraction;
        position += 1 + fraction;
    }
    if (digits == 0)
        return 0;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E'))
    {
        // The exponent joins only when it has a digit: "2e-3 s" measures 4, but "2e-" measures 1
        // and leaves "e-" as following text.
        const std::size_t signLength = position + 1 < text.size() && isSign(text[position + 1]) ? 1 : 0;
        const std::size_t exponent = digitsAt(text, position + 1 + signLength);
        if (exponent > 0)
            position += 1 + signLength + exponent;
    }
    return position;
}

// The value of a text that is one whole decimal number, or nothing beyond the range of double.
std::optional<double> valueOf(std::string_view number)
{
    // from_chars reads no plus sign.
    if (number.front() == '+')
        number.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value such as 1e999 comes back with an out-of-range error and so yields nothing.
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

bool startsWithWord(std::string_view text, std::string_view lowerCaseWord)
{
    if (text.size() < lowerCaseWord.size())
        return false;
    for (std::size_t i = 0; i < lowerCaseWord.size(); ++i)
    {
        // Only A to Z are folded, by hand, so the locale has no say as it would with tolower.
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerCaseWord[i])
            return false;
    }
    return true;
}
} // namespace

std::optional<double> parseDecimalNumber(std::string_view text)
{
    const std::size_t length = numberLength(text);
    // An empty text has length 0, equal to its size, so it needs the first test; valueOf must not
    // get an empty text, as it looks at the front character.
    if (length == 0 || length != text.size())
        return std::nullopt;
    return valueOf(text);
}

std::optional<double> parseLeadingNumber(std::string_view text)
{
    text = withoutLeadingBlanks(text);
    const std::size_t length = numberLength(text);
    if (length > 0)
        return valueOf(text.substr(0, length));

    // Reached only when no decimal number was found. The words are compared as prefixes, so
    // "-Infinity" and "-inf dB" both read as minus infinity.
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view word = !text.empty() && isSign(text.front()) ? text.substr(1) : text;
    if (startsWithWord(word, "inf"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (startsWithWord(word, "nan"))
        return std::nullopt;
    return 0.0;
}

std::string_view textAfterLeadingNumber(std::string_view text)
{
    text = withoutLeadingBlanks(text);
    // "-12.5 dB" leaves " dB" with its blank, while "-inf dB" comes back whole because the word is
    // not a decimal number.
    return text.substr(numberLength(text));
}
