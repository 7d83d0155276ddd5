#include "ui/editor/ZebSettingsText.h"

#include "product/ParameterMapping.h"
#include "product/ParameterQuantiser.h"
#include "product/ParameterSpec.h"
#include "product/ProductLinks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace juce
{
namespace
{
// The two forms a query is read in: the pair separator and the separator of key and value.
struct QueryForm
{
    const char* pairBreak;
    const char* valueBreak;
};
constexpr QueryForm queryForms[] = {{"&", "="}, {"/", ":"}};

// The tokens of text between the break characters; a double-quoted break does not split.
StringArray tokens(const String& text, const char* breakCharacters)
{
    StringArray result;
    result.addTokens(text, breakCharacters, "\"");
    return result;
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
    std::map<String, unsigned> indexOfShortId;
    for (const ParameterSpec& spec : parameterSpecs)
        for (const std::string& shortId : spec.shortIds)
            indexOfShortId[String(shortId)] = static_cast<unsigned>(spec.index);

    processor.parameterManager.beginPresetChange(processor.presetController->getLastPresetUuid());
    std::array<bool, parameterCount> named{};
    const StringArray parts = tokens(text, "?");
    if (!parts.isEmpty())
    {
        const String query = parts.size() >= 2 ? parts[1] : String();
        for (const QueryForm& form : queryForms)
        {
            for (const String& pair : tokens(query, form.pairBreak))
            {
                const StringArray pieces = tokens(pair, form.valueBreak);
                const auto found = indexOfShortId.find(pieces[0]);
                if (found == indexOfShortId.end())
                    continue;
                named[found->second] = true;
                applyPlainValue(*processor.getParameterArray()[found->second],
                                static_cast<float>(pieces[1].getDoubleValue()));
            }
        }
    }
    for (unsigned index = 0; index < parameterCount; ++index)
        if (!named[index])
            applyPlainValue(*processor.getParameterArray()[index], parameterSpecs[index].defaultValue);
    processor.parameterManager.endPresetChange({});
}
} // namespace juce
