#pragma once

// The plug-in's own state document inside the state that JUCE's hosts keep for it: the VST3 host
// holds the component's state in base64, the LV2 host an LV2 state in Turtle.

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

using StateDocument = std::unique_ptr<juce::XmlElement>;

// The document in JUCE's binary framing, as the plug-in hands it to a host, and back.
juce::MemoryBlock framed(const juce::XmlElement& document);
StateDocument unframed(const juce::MemoryBlock& block);

juce::MemoryBlock stateOf(juce::AudioProcessor& processor);

// The plug-in's document in a hosted instance's state; null when there is none.
StateDocument documentInVst3(juce::AudioProcessor& instance);
StateDocument documentInLv2(juce::AudioProcessor& instance);

// The start of the LV2 state's one property, up to the opening quote of its string literal.
extern const juce::String lv2StateProperty;
