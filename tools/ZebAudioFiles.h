#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace juce
{
class AudioFormatReader;
class AudioFormatWriter;
} // namespace juce

// WAV files for the render tool and its tests, whole or a block at a time.

struct ZebAudioFile
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

// The sample rates a WAV file may have: those the plug-in is made to run at.
constexpr std::uint32_t lowestWavSampleRate = 8000;
constexpr std::uint32_t highestWavSampleRate = 384000;

// A mono or stereo WAV file (RIFF) read a block at a time; only its format and data chunks are
// read, its metadata is ignored. Fails with std::runtime_error naming the file and the reason,
// before any sample is read, when it cannot be opened, is not a WAV file, has more than two
// channels, holds samples other than 8, 16, 24 or 32-bit PCM or 32-bit float (also in the
// extensible format), has a rate outside lowestWavSampleRate..highestWavSampleRate, or declares
// more samples than its bytes from the data chunk's start on hold.
class ZebWavReader
{
public:
    explicit ZebWavReader(const juce::File& file);
    ~ZebWavReader();
    ZebWavReader(const ZebWavReader&) = delete;
    ZebWavReader& operator=(const ZebWavReader&) = delete;

    double sampleRate() const;
    int numChannels() const;
    int length() const;
    // Frames [start, start + n) into `block` from its frame `offset` on, one channel of the block
    // per channel of the file; a mono file fills a stereo block's both channels. Fails when the
    // file cannot be read that far, and when a sample read is not finite (NaN or infinity), naming
    // the channel (from 1) and the frame (from 0) of the first such sample.
    void read(juce::AudioBuffer<float>& block, int offset, int start, int n);

private:
    juce::File mFile;
    std::unique_ptr<juce::AudioFormatReader> mReader;
};

// 32-bit float samples written a block at a time into a temporary file beside `file`, which
// replaces `file` (its folder created when missing) only at finish(): a run that fails on the
// way leaves no output. Fails with std::runtime_error naming the file when it cannot be written.
class ZebWavWriter
{
public:
    ZebWavWriter(const juce::File& file, double sampleRate, int numChannels);
    ~ZebWavWriter();
    ZebWavWriter(const ZebWavWriter&) = delete;
    ZebWavWriter& operator=(const ZebWavWriter&) = delete;

    // Frames [offset, offset + n) of `block`, after those written before.
    void write(const juce::AudioBuffer<float>& block, int offset, int n);
    void finish();

private:
    juce::File mFile;
    std::unique_ptr<juce::TemporaryFile> mTemporary;
    std::unique_ptr<juce::AudioFormatWriter> mWriter;
};

// The whole of a ZebWavReader's file.
ZebAudioFile readWavFile(const juce::File& file);

// The whole of `samples` through a ZebWavWriter.
void writeWavFile(const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate);
