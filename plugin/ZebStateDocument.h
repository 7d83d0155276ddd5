#pragma once

#include "plugin/ZebPluginState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace juce
{
// The state an instance hands the host: one XML document "MYPLUGINSETTINGS" with the normalised
// value of each parameter as the attribute "_" + its id and the plug-in state element as the
// first child, in JUCE's binary framing of XML. Message thread only.

// Writes the document of the first 24 parameters of the list and the plug-in state.
void writeStateDocument(MemoryBlock& destination, const ZebPluginState& state,
                        const Array<AudioProcessorParameter*>& parameters);

// Restores a document: the plug-in state element first (which announces it), then every one of
// the first 24 parameters, each told to its listeners, a parameter without an attribute keeping
// its value. Bytes that are not a whole document of ours (foreign, truncated, garbage, a
// parameter value that is not a number) change nothing: returns false.
bool readStateDocument(const void* data, int sizeInBytes, ZebPluginState& state,
                       const Array<AudioProcessorParameter*>& parameters);
} // namespace juce
