#include "ui/editor/ZebSettingsText.h"

#include "plugin/ZebNumberText.h"
#include "product/ParameterMapping.h"
#include "product/ParameterQuantiser.h"
#include "product/ParameterSpec.h"
#include "product/ProductLinks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace juce
{
namespace
{
// The two forms a query is read in: the pair separator and the separator of key and value.
struct QueryForm
{
    char pairBreak;
    char valueBreak;
};
constexpr QueryForm queryForms[] = {{'&', '='}, {'/', ':'}};

// The tokens of text between the break characters: empty tokens count, an empty text has none,
// and a break inside double quotes does not split (the quotes stay in the token). Split as bytes:
// a pasted text may come from another program's clipboard unchecked, not as valid UTF-8.
std::vector<std::string_view> tokens(std::string_view text, char breakCharacter)
{
    std::vector<std::string_view> result;
    if (text.empty())
        return result;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t position = 0; position < text.size(); ++position)
    {
        if (text[position] == '"')
            quoted = !quoted;
        else if (!quoted && text[position] == breakCharacter)
        {
            result.push_back(text.substr(start, position - start));
            start = position + 1;
        }
    }
    result.push_back(text.substr(start));
    return result;
}

// The token at the position; empty beyond the last.
std::string_view tokenAt(const std::vector<std::string_view>& all, std::size_t position)
{
    return position < all.size() ? all[position] : std::string_view();
}

// Sets a pasted or default plain value and tells the host the value the parameter keeps.
void applyPlainValue(ZebAudioParameter& parameter, float plain)
{
    if (!std::isfinite(plain))
        return;
    const ParameterSpec& spec = parameterSpecs[parameter.getIndex()];
    const float held = std::clamp(plain, std::min(spec.minimum, spec.maximum), std::max(spec.minimum, spec.maximum));
    parameter.setValueNotifyingHost(normalisedValueFromPlain(parameter.getIndex(), held));
}
} // namespace

ZebParameterValues captureParameterValues(const ZebAudioProcessor& processor)
{
    ZebParameterValues values{};
    for (unsigned index = 0; index < parameterCount; ++index)
        values[index] = quantiseParameterValue(index, processor.getParameterArray()[index]->getPlainValue());
    return values;
}

String settingsURL(const ZebParameterValues& values)
{
    String pairs;
    // The master switch (index 0) is never written.
    for (unsigned index = 1; index < parameterCount; ++index)
    {
        const ParameterSpec& spec = parameterSpecs[index];
        if (values[index] == spec.defaultValue)
            continue;
        if (pairs.isNotEmpty())
            pairs << "&";
        pairs << String(spec.shortIds.front()) << "=" << String(static_cast<double>(values[index]));
    }
    return String(settingsText(pairs.toStdString()));
}

String currentSettingsURL(const ZebAudioProcessor& processor)
{
    return settingsURL(captureParameterValues(processor));
}

void pasteSettingsURL(ZebAudioProcessor& processor, const String& text)
{
    std::map<std::string, unsigned, std::less<>> indexOfShortId;
    for (const ParameterSpec& spec : parameterSpecs)
        for (const std::string& shortId : spec.shortIds)
            indexOfShortId[shortId] = static_cast<unsigned>(spec.index);

    processor.parameterManager.beginPresetChange(processor.presetController->getLastPresetUuid());
    std::array<bool, parameterCount> named{};
    const std::string bytes = text.toStdString();
    const std::vector<std::string_view> parts = tokens(bytes, '?');
    if (!parts.empty())
    {
        const std::string_view query = tokenAt(parts, 1);
        for (const QueryForm& form : queryForms)
        {
            for (const std::string_view pair : tokens(query, form.pairBreak))
            {
                const std::vector<std::string_view> pieces = tokens(pair, form.valueBreak);
                const auto found = indexOfShortId.find(tokenAt(pieces, 0));
                if (found == indexOfShortId.end())
                    continue;
                named[found->second] = true;
                // "nan" and numbers beyond the range of double give no value.
                const std::optional<double> number = parseLeadingNumber(tokenAt(pieces, 1));
                applyPlainValue(*processor.getParameterArray()[found->second],
                                number ? static_cast<float>(*number) : std::numeric_limits<float>::quiet_NaN());
            }
        }
    }
    for (unsigned index = 0; index < parameterCount; ++index)
        if (!named[index])
            applyPlainValue(*processor.getParameterArray()[index], parameterSpecs[index].defaultValue);
    processor.parameterManager.endPresetChange({});
}
} // namespace juce
