#include "plugin/ZebAudioProcessor.h"

// The instance every format's wrapper creates.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new juce::ZebAudioProcessor();
}
