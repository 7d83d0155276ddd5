#include "formats/KeepPixmanLoaded.h"
#include "plugin/ZebAudioProcessor.h"
#include "ui/editor/ZebAudioProcessorEditor.h"

namespace
{
// The processor with its window: the plug-in core cannot reach the window's library, so the
// instance the formats create adds it here.
class ZebPluginInstance final : public juce::ZebAudioProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new juce::ZebAudioProcessorEditor(*this); }
    bool hasEditor() const override { return true; }
};
} // namespace

// The instance every format's wrapper creates.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    keepPixmanLoaded();
    return new ZebPluginInstance();
}
