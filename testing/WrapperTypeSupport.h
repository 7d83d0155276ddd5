#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace zebtest
{
// What `make` builds, built as a format's wrapper builds its instance: while it runs the
// parameters take the format's ids and a new processor records the format as its wrapper type.
template <typename Make>
auto builtUnder(juce::AudioProcessor::WrapperType format, Make&& make)
{
    const auto previous = juce::PluginHostType::jucePlugInClientCurrentWrapperType;
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = format;
    juce::AudioProcessor::setTypeOfNextNewPlugin(format);
    auto made = make();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = previous;
    return made;
}
} // namespace zebtest
