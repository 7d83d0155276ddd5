/*
 * Turns the product's constant names into JUCE strings and picks, by plug-in format, the program
 * name and the parameter ids a host is given.
 */
#include "plugin/ZebProcessorNames.h"

#include "product/ProductConstants.h"

namespace
{
juce::String toString(std::string_view text)
{
    // The length goes along because a string_view need not end in a null.
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}
} // namespace

juce::String processorName()
{
    return toString(productName);
}

juce::StringArray alternateProcessorNames()
{
    juce::StringArray names;
    for (const std::string_view name : alternateProductNames)
        names.add(toString(name));
    return names;
}

juce::String programName(juce::AudioProcessor::WrapperType format)
{
    const bool needsName = format == juce::AudioProcessor::wrapperType_VST3 ||
                           format == juce::AudioProcessor::wrapperType_LV2;
    return needsName ? "Default" : "";
}

juce::String parameterIdFor(unsigned index, juce::AudioProcessor::WrapperType format)
{
    const juce::String number(index);
    // Index 7 gives "p07" under LV2, sorting before "p10", and "7" elsewhere.
    return format == juce::AudioProcessor::wrapperType_LV2 ? "p" + number.paddedLeft('0', 2) : number;
}
