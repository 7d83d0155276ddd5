#include "plugin/ZebProcessorNames.h"

#include "product/ProductConstants.h"

namespace
{
juce::String toString(std::string_view text)
{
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
