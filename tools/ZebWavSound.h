#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

// A RIFF WAVE file, or an RF64 one, as JUCE's WAV reader is to see it: its format and data chunks
// alone (after an RF64 file's ds64 chunk). JUCE's
// reader parses every metadata chunk it knows (sampler loops, cue points, broadcast and XML
// texts), and some of those parsers read past their data or run for minutes on a few hundred
// bytes; the render tool needs none of them. The stream reads the file itself, except that
// everything before the samples reads as a header of the first format chunk (what the file holds
// of it) and the first data chunk (its declared length kept), whose length ends the document
// there. The stream is null when the file is no RIFF WAVE file, lacks either chunk, or has too
// little room before its samples for that header.
struct ZebWavSound
{
    std::unique_ptr<juce::InputStream> stream;
    // As the format chunk declares them: JUCE's reader is to see only files of one or two, since
    // it builds a channel layout with a speaker type per channel, beyond the types there are.
    int channels = 0;
    // The sample format as the format chunk declares it: its tag (for the extensible format, the
    // tag its sub-format stands for: 1 PCM, 3 float; 0 for a sub-format that is neither or a chunk
    // too short to name one), rate and bits per sample.
    int formatTag = 0;
    std::uint32_t sampleRate = 0;
    int bitsPerSample = 0;
    // The data chunk's declared length (in an RF64 file, as its ds64 chunk declares it), and the
    // bytes the file holds from its samples' start on.
    std::uint64_t dataLength = 0;
    juce::int64 bytesFromSamples = 0;
};

// The stream reads `file` without owning it: the file outlives the stream.
ZebWavSound wavSound(juce::InputStream& file);
