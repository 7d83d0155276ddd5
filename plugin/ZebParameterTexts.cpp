// The texts that show a parameter's value, to the host and in the window, all driven by the
// parameter table: the value text, the unit text, the two joined, and the host's text.
#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebNumberFormat.h"

#include "product/Languages.h"
#include "product/ParameterQuantiser.h"
#include "product/ParameterSpec.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

namespace juce
{
namespace
{
// No parameter of this product has this text kind: its zero shows without decimals and a value
// text longer than one character stands without a unit.
constexpr std::int32_t compactTextKind = 10;

// The entry of a name list at the value truncated to an index; beyond the list fails with
// std::out_of_range.
const std::string& nameAt(const std::vector<std::string>& names, float plain)
{
    const bool inList = plain > -1.0f && plain < static_cast<float>(names.size());
    return names.at(inList ? static_cast<std::size_t>(plain) : names.size());
}

const ParameterSpecialText* specialTextAt(const ParameterSpec& spec, float plain)
{
    const auto found = std::find_if(spec.specialTexts.begin(), spec.specialTexts.end(), [plain](const auto& special) {
        return std::fabs(static_cast<double>(plain) - static_cast<double>(special.value)) < 0.01;
    });
    return found != spec.specialTexts.end() && *found->text != '\0' ? &*found : nullptr;
}

bool showsKilohertz(const ParameterSpec& spec, float plain)
{
    return plain >= 1000.0f && spec.scale == ParameterScale::logarithmic && spec.unitKind == ParameterUnitKind::hertz;
}

bool showsSeconds(const ParameterSpec& spec, float plain)
{
    return spec.unitKind == ParameterUnitKind::milliseconds && plain >= 1000.0f;
}

String printed(const std::string& format, double number)
{
    return String::fromUTF8(formatNumber(format, number).c_str());
}

// prefix, the decimal count and "f": the tail of a printf conversion with that many decimals.
// Built by appending: `"." + std::to_string(n)` inserts in front of the temporary, for which
// GCC 12 reports overlapping copies that cannot happen.
std::string fixedDecimals(const char* prefix, int decimals)
{
    std::string text = prefix;
    text += std::to_string(decimals);
    text += 'f';
    return text;
}

// The decimals that show the fine step at the value.
int stepDecimals(unsigned index, float plain)
{
    const StepRatio step = stepForGranularity(index, StepGranularity::fine, plain);
    const double size = static_cast<double>(step.numerator) / static_cast<double>(step.denominator);
    return static_cast<int>(std::ceil(std::max(-std::log10(size), 0.0)));
}

String formattedNumber(unsigned index, const ParameterSpec& spec, bool keepZeroFormat, float plain)
{
    std::string format = spec.format;
    // A "+" sign is shown for positive values only.
    if (plain <= 0.0f && format.starts_with('+'))
        format.erase(0, 1);

    if (showsKilohertz(spec, plain))
        return printed(plain < 10000.0f ? "%0.2f" : "%0.1f", plain / 1000.0f);

    const int decimals = stepDecimals(index, plain);
    if (plain != 0.0f && spec.bipolar && std::fabs(plain) < 10.0f)
        return printed(std::regex_replace(format, std::regex(R"(\.(\d+)f)"), fixedDecimals(".", decimals)), plain);
    if (spec.unitKind == ParameterUnitKind::milliseconds)
        return plain < 1000.0f ? printed(fixedDecimals("%0.", decimals), plain)
                               : printed(fixedDecimals("%0.", decimals + 3), plain / 1000.0f);
    if (plain == 0.0f && !keepZeroFormat && spec.textLayout == compactTextKind)
        return printed("%0.0f", plain);
    return printed(format, plain);
}
} // namespace

ZebAudioParameter::ValueText ZebAudioParameter::getValueText(unsigned index, bool singleNameAsIs, std::int32_t language,
                                                             bool keepZeroFormat, float plain)
{
    const ParameterSpec& spec = parameterSpecs.at(index);

    const auto localised = spec.localisedValueNames.find(std::string(languageCode(language)));
    if (localised != spec.localisedValueNames.end())
        return {String::fromUTF8(nameAt(localised->second, plain).c_str())};

    if (spec.valueNames.size() == 1)
    {
        if (spec.controlKind == ParameterControlKind::switchButton && !singleNameAsIs)
            return {plain > 0.0f ? "On" : "Off"};
        return {String::fromUTF8(spec.valueNames.front().c_str())};
    }
    if (!spec.valueNames.empty())
        return {String::fromUTF8(nameAt(spec.valueNames, plain).c_str())};

    if (const ParameterSpecialText* special = specialTextAt(spec, plain))
        return {String::fromUTF8(special->text), true};

    return {formattedNumber(index, spec, keepZeroFormat, plain)};
}

String ZebAudioParameter::getUnitText(unsigned index, bool keepUnitForNames, float plain)
{
    const ParameterSpec& spec = parameterSpecs.at(index);
    // A special text stands alone.
    if (specialTextAt(spec, plain) != nullptr)
        return {};
    if (showsKilohertz(spec, plain))
        return "kHz";
    if (showsSeconds(spec, plain))
        return "s";
    if (!keepUnitForNames && spec.textLayout == compactTextKind &&
        getValueText(index, true, 0, false, plain).text.length() > 1)
        return {};
    return spec.unit != nullptr ? String::fromUTF8(spec.unit) : String();
}

String ZebAudioParameter::getTextWithUnit(std::int32_t language, float plain) const
{
    plain += 0.0f; // -0 shows as 0
    return getValueText(parameterIndex, false, language, true, plain).text + " " +
           getUnitText(parameterIndex, true, plain);
}

String ZebAudioParameter::getText(float normalised, int) const
{
    const float plain = plainFromHost(normalised) + 0.0f;
    String text = getValueText(parameterIndex, false, 0, true, plain).text;
    const String unit = getUnitText(parameterIndex, true, plain);
    if (unit.isNotEmpty())
        text << " " << unit;
    // Host texts show values that cannot be chosen in parentheses.
    return isLockedValue(plain) ? "(" + text + ")" : text;
}
} // namespace juce
