/*
 * Formats a number by printf's rules for one "%f" conversion, using std::to_chars because it
 * ignores the locale. The format is scanned for the conversion and its options; then digits, sign
 * and padding are put together in that order and replace the conversion between the literal texts.
 */
#include "plugin/ZebNumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace
{
struct Conversion
{
    // Stays npos unless the whole conversion was recognised, which is how formatNumber tells that
    // there is none.
    std::size_t begin = std::string_view::npos; // position of "%"
    std::size_t end = 0;                        // one past the "f"
    bool plusSign = false;
    std::size_t width = 0;
    int precision = 6;
};

std::size_t readCount(std::string_view text, std::size_t& position)
{
    std::size_t count = 0;
    // Reading stops once the count reaches 100, so it never exceeds 999. Of "1234" it takes 123,
    // and the 4 left over means no "f" follows.
    while (position < text.size() && text[position] >= '0' && text[position] <= '9' && count < 100)
        count = count * 10 + static_cast<std::size_t>(text[position++] - '0');
    return count;
}

Conversion findConversion(std::string_view format)
{
    Conversion conversion;
    const std::size_t percent = format.find('%');
    if (percent == std::string_view::npos)
        return conversion;
    std::size_t position = percent + 1;
    if (position < format.size() && format[position] == '+')
    {
        conversion.plusSign = true;
        ++position;
    }
    conversion.width = readCount(format, position);
    // A point without digits gives precision 0, as in printf.
    if (position < format.size() && format[position] == '.')
        conversion.precision = static_cast<int>(readCount(format, ++position));
    if (position < format.size() && format[position] == 'f')
    {
        conversion.begin = percent;
        conversion.end = position + 1;
    }
    return conversion;
}
} // namespace

std::string formatNumber(std::string_view format, double number)
{
    const Conversion conversion = findConversion(format);
    if (conversion.begin == std::string_view::npos)
        return std::string(format);

    // The largest double has 309 digits before the point, so 201 decimals fit beside sign and
    // point.
    char digits[512];
    const auto [last, error] = std::to_chars(digits, digits + sizeof(digits), number, std::chars_format::fixed,
                                             conversion.precision);
    std::string field(digits, error == std::errc{} ? last : digits);
    // signbit also catches -0.0, whose text already starts with a minus.
    if (conversion.plusSign && !std::signbit(number))
        field.insert(0, 1, '+');
    // For "%+7.2f" and 1.5 the field is "+1.50", five characters, so two blanks go in front of the
    // sign.
    if (field.size() < conversion.width)
        field.insert(0, conversion.width - field.size(), ' ');

    std::string text(format.substr(0, conversion.begin));
    text += field;
    text += format.substr(conversion.end);
    return text;
}
