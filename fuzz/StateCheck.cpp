/*
 * Restores the input into the caller's processor and judges the outcome by comparing saved states
 * byte for byte, leaving the processor with whatever the input set.
 */
#include "fuzz/ZebInputChecks.h"

#include "fuzz/ZebBrokenRules.h"
#include "plugin/ZebAudioProcessor.h"

namespace
{
juce::MemoryBlock savedState(juce::ZebAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    return state;
}

bool restore(juce::ZebAudioProcessor& processor, const juce::MemoryBlock& state)
{
    return processor.restoreState(state.getData(), static_cast<int>(state.getSize()));
}
} // namespace

std::string checkHostState(juce::ZebAudioProcessor& processor, const juce::MemoryBlock& input)
{
    ZebBrokenRules rules;
    // Has to be saved before the input goes in, as the record of what a refusal must leave
    // untouched.
    const juce::MemoryBlock before = savedState(processor);
    const bool restored = restore(processor, input);
    for (unsigned index = 0; index < parameterCount; ++index)
        rules.requireInRange(*processor.getParameterArray()[index], index);
    const juce::MemoryBlock after = savedState(processor);
    if (!restored)
        rules.require(after == before, "a refused state changed the instance");
    // Restores the processor's own save, so that the next line can compare a second save with the
    // first.
    rules.require(restore(processor, after), "the instance refused the state it saved");
    rules.require(savedState(processor) == after, "the saved state did not restore to the same bytes");
    return rules.text;
}
