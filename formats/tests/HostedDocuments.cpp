#include "HostedDocuments.h"

#include "HostedFormats.h"

juce::MemoryBlock framed(const juce::XmlElement& document)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(document, block);
    return block;
}

StateDocument unframed(const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
}

juce::MemoryBlock stateOf(juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}

// The VST3 wrapper puts its own data behind the plug-in's framed document, which unframing leaves out.
StateDocument documentInVst3(juce::AudioProcessor& instance)
{
    const StateDocument hostState = unframed(stateOf(instance));
    juce::MemoryBlock component;
    if (hostState == nullptr || !component.fromBase64Encoding(hostState->getChildElementAllSubText("IComponent", {})))
        return {};
    return unframed(component);
}

const juce::String lv2StateProperty = "<" + juce::String(lv2Uri) + ":StateString> \"";

// The property is a string literal of the plug-in's state in JUCE's base64.
StateDocument documentInLv2(juce::AudioProcessor& instance)
{
    const juce::String hostState = stateOf(instance).toString();
    const juce::String text =
        hostState.fromFirstOccurrenceOf(lv2StateProperty, false, false).upToFirstOccurrenceOf("\"", false, false);
    juce::MemoryBlock plugin;
    if (!plugin.fromBase64Encoding(text))
        return {};
    return unframed(plugin);
}
