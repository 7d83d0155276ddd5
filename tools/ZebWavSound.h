#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The sound of a RIFF WAVE file without its metadata: a document of the same format and data
// chunks (the first of each, the data chunk's declared length kept, its bytes as far as the file
// holds them) and nothing else. JUCE's reader parses every metadata chunk it knows (sampler
// loops, cue points, broadcast and XML texts), and some of those parsers read past their data or
// run for minutes on a few hundred bytes; the render tool needs none of them. Nothing when the
// file is no RIFF WAVE file or lacks either chunk.
std::optional<juce::MemoryBlock> wavSoundOnly(const juce::MemoryBlock& file);
