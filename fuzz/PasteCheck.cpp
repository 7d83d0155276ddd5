/*
 * Pastes arbitrary bytes as settings text, then checks that parameters are in range, that the
 * values survive being written out and pasted again, and that undo leads back to the start. The
 * rules broken on the way gather in one object, whose text is the result.
 */
#include "fuzz/ZebInputChecks.h"

#include "fuzz/ZebBrokenRules.h"
#include "plugin/ZebAudioProcessor.h"
#include "product/ParameterSpec.h"
#include "ui/editor/ZebSettingsText.h"

std::string checkSettingsPaste(juce::ZebAudioProcessor& processor, const juce::MemoryBlock& input)
{
    ZebBrokenRules rules;
    const juce::ZebParameterValues before = juce::captureParameterValues(processor);
    // JUCE's X11 clipboard hands another program's bytes over unchecked, as this does.
    juce::pasteSettingsURL(processor, juce::String::fromUTF8(static_cast<const char*>(input.getData()),
                                                             static_cast<int>(input.getSize())));
    for (unsigned index = 0; index < parameterCount; ++index)
        rules.requireInRange(*processor.getParameterArray()[index], index);

    const juce::ZebParameterValues pasted = juce::captureParameterValues(processor);
    juce::pasteSettingsURL(processor, juce::settingsURL(pasted));
    juce::ZebParameterValues readBack = juce::captureParameterValues(processor);
    // Index 0 must come back as its default, whatever it was; it is then overwritten so that one
    // comparison covers the rest.
    rules.require(readBack[0] == parameterSpecs[0].defaultValue, "the master switch did not return to its default");
    readBack[0] = pasted[0];
    rules.require(readBack == pasted, "the settings text of the pasted values read back to other values");

    // Two pastes take two undo steps, and the values are captured only after both.
    rules.require(processor.undoManager.undo() && processor.undoManager.undo() &&
                      juce::captureParameterValues(processor) == before,
                  "undoing the pastes did not bring back the values before them");
    return rules.text;
}
