#pragma once

#include "plugin/ZebPluginState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace juce
{
// The state an instance hands the host: one XML document "MYPLUGINSETTINGS" with the normalised
// value of each parameter as the attribute "_" + its index and the plug-in state element as the
// first child, in JUCE's binary framing of XML. The keys are the indices in every format, whatever
// ids a format shows its host, so that a state moves between formats. Message thread only.

// Writes the document of the first 24 parameters of the list and the plug-in state.
void writeStateDocument(MemoryBlock& destination, const ZebPluginState& state,
                        const Array<AudioProcessorParameter*>& parameters);

// Restores a document: the plug-in state element first (which announces it; it takes only the
// attributes it knows from the document), then every one of the first 24 parameters, each told to
// its listeners. A parameter keeps its value when its attribute is missing or holds no decimal
// number within the range of double. "_p" + index, the key of earlier LV2 builds, is read where
// "_" + index is missing. Bytes that are not a whole, well-formed document of ours (foreign,
// truncated, garbage, XML beyond the form JUCE's writer gives) change nothing: returns false.
bool readStateDocument(const void* data, int sizeInBytes, ZebPluginState& state,
                       const Array<AudioProcessorParameter*>& parameters);
} // namespace juce
