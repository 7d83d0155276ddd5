// A settings text pasted into one prepared processor; each input's pastes are undone afterwards,
// so every input starts from the values the first one met.
#include "fuzz/harnesses/ZebFuzzHarness.h"

#include "plugin/ZebAudioProcessor.h"

namespace
{
struct Instance
{
    Instance() { processor.prepareToPlay(48000.0, 64); }
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::ZebAudioProcessor processor{
        {userPresetFileIn(zebfuzz::scratchFolder()), zebfuzz::scratchFolder().getChildFile("ZevPresets.json")}};
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Instance instance;
    return zebfuzz::report(checkSettingsPaste(instance.processor, zebfuzz::inputBlock(data, size)));
}
