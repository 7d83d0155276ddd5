// A host's text read back as a parameter value: every text getText writes, and a plain number.
// The text is read as bytes: a host may hand over any bytes, and JUCE's string operations that
// step backwards read before the start of malformed UTF-8.
#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebNumberText.h"

#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace juce
{
namespace
{
// The unit words of the value texts that scale their number into the parameter's unit.
struct ScaledUnit
{
    ParameterUnitKind unitKind;
    std::string_view word;
    double factor;
};

constexpr ScaledUnit scaledUnits[] = {
    {ParameterUnitKind::hertz, "kHz", 1000.0},
    {ParameterUnitKind::milliseconds, "s", 1000.0},
};

std::string_view withoutBlanks(std::string_view text)
{
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

char lowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal but for the case of ASCII letters.
bool sameWord(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerCase(x) == lowerCase(y); });
}

double unitFactor(const ParameterSpec& spec, std::string_view unit)
{
    for (const ScaledUnit& scaled : scaledUnits)
        if (scaled.unitKind == spec.unitKind && sameWord(unit, scaled.word))
            return scaled.factor;
    return 1.0;
}

// The plain values that show as a word rather than a number: every value of a switch or a choice,
// and the values with a special text.
std::vector<float> namedValues(const ParameterSpec& spec)
{
    std::vector<float> values;
    if (!spec.valueNames.empty())
        for (float value = spec.minimum; value <= spec.maximum; value += 1.0f)
            values.push_back(value);
    for (const ParameterSpecialText& special : spec.specialTexts)
        values.push_back(special.value);
    return values;
}
} // namespace

float ZebAudioParameter::getValueForText(const String& text) const
{
    const ParameterSpec& spec = parameterSpecs.at(parameterIndex);
    const std::string bytes = text.toStdString();
    const std::string_view trimmed = withoutBlanks(bytes);
    for (const float named : namedValues(spec))
        if (sameWord(trimmed, getValueText(parameterIndex, false, 0, true, named).text.toStdString()))
            return normalisedValueFromPlain(parameterIndex, named);

    const std::optional<double> number = parseLeadingNumber(bytes);
    if (!number)
        return getValue();
    const double factor = unitFactor(spec, withoutBlanks(textAfterLeadingNumber(bytes)));
    // "-Inf" and numbers beyond the float range read as the largest float of their sign, whose
    // normalised value lies beyond 0..1 and is clamped by setValue; a normalised value that still
    // overflows keeps the current value.
    constexpr double largest = std::numeric_limits<float>::max();
    const float plain = static_cast<float>(std::clamp(*number * factor, -largest, largest));
    const float normalised = normalisedValueFromPlain(parameterIndex, plain);
    return std::isfinite(normalised) ? normalised : getValue();
}
} // namespace juce
