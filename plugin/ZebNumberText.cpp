#include "plugin/ZebNumberText.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstddef>

namespace
{
class Scanner
{
public:
    explicit Scanner(std::string_view text) : text(text) {}

    bool atEnd() const { return position == text.size(); }

    bool skip(char wanted)
    {
        if (atEnd() || text[position] != wanted)
            return false;
        ++position;
        return true;
    }

    bool skipSign() { return skip('+') || skip('-'); }

    bool skipExponentMark() { return skip('e') || skip('E'); }

    std::size_t skipDigits()
    {
        const std::size_t start = position;
        while (!atEnd() && text[position] >= '0' && text[position] <= '9')
            ++position;
        return position - start;
    }

private:
    std::string_view text;
    std::size_t position = 0;
};

bool isDecimalNumber(std::string_view text)
{
    Scanner scanner(text);
    scanner.skipSign();
    std::size_t digits = scanner.skipDigits();
    if (scanner.skip('.'))
        digits += scanner.skipDigits();
    if (digits == 0)
        return false;
    if (scanner.skipExponentMark())
    {
        scanner.skipSign();
        if (scanner.skipDigits() == 0)
            return false;
    }
    return scanner.atEnd();
}
} // namespace

std::optional<double> parseDecimalNumber(std::string_view text)
{
    if (!isDecimalNumber(text))
        return std::nullopt;
    // JUCE's reader ignores the locale; the text is known to be a number of the form it reads.
    const juce::String copy = juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
    auto cursor = copy.getCharPointer();
    const double number = juce::CharacterFunctions::readDoubleValue(cursor);
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}
