// The host's state bytes, through setStateInformation's road, into one prepared processor that
// starts every input from its default state.
#include "fuzz/harnesses/ZebFuzzHarness.h"

#include "plugin/ZebAudioProcessor.h"

namespace
{
struct Instance
{
    Instance()
    {
        processor.prepareToPlay(48000.0, 64);
        processor.getStateInformation(defaultState);
    }
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::ZebAudioProcessor processor{
        {userPresetFileIn(zebfuzz::scratchFolder()), zebfuzz::scratchFolder().getChildFile("ZevPresets.json")}};
    juce::MemoryBlock defaultState;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Instance instance;
    instance.processor.restoreState(instance.defaultState.getData(), static_cast<int>(instance.defaultState.getSize()));
    return zebfuzz::report(checkHostState(instance.processor, zebfuzz::inputBlock(data, size)));
}
