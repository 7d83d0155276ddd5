#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace juce
{
class AudioFormatReader;
} // namespace juce

class ZebOutputFile;

// WAV files for the render tool and its tests, whole or a block at a time.

struct ZebAudioFile
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

// The sample rates a WAV file may have, and the render tool's demo signal: those the plug-in is
// made to run at.
constexpr std::uint32_t lowestWavSampleRate = 8000;
constexpr std::uint32_t highestWavSampleRate = 384000;

// A mono or stereo WAV file (RIFF or RF64) read a block at a time; only its format and data chunks are
// read, its metadata is ignored. Fails with std::runtime_error naming the file and the reason,
// before any sample is read, when it cannot be opened or is no regular file (ZebReadableFile), is
// not a WAV file, has more than two channels, holds samples other than 8, 16, 24 or 32-bit PCM or
// 32-bit float (also in the extensible format), has a rate outside
// lowestWavSampleRate..highestWavSampleRate, or declares more samples than its bytes from the data
// chunk's start on hold.
class ZebWavReader
{
public:
    explicit ZebWavReader(const std::filesystem::path& file);
    ~ZebWavReader();
    ZebWavReader(const ZebWavReader&) = delete;
    ZebWavReader& operator=(const ZebWavReader&) = delete;

    double sampleRate() const;
    int numChannels() const;
    // Up to 2^32 - 1 frames in a RIFF file (a data chunk of 4 GiB of 8-bit mono samples), more in
    // an RF64 file.
    std::int64_t length() const;
    // Frames [start, start + n) into `block` from its frame `offset` on, one channel of the block
    // per channel of the file; a mono file fills a stereo block's both channels. Fails when the
    // file cannot be read that far (also when it was shortened since it was opened, naming the
    // first frame gone, from 0), and when a sample read is not finite (NaN or infinity), naming
    // the channel (from 1) and the frame (from 0) of the first such sample.
    void read(juce::AudioBuffer<float>& block, int offset, std::int64_t start, int n);

private:
    class Stream;

    std::filesystem::path mFile;
    // The file itself, which JUCE's reader reads through a view of its own and so outlives; it
    // tells of a failure of the file's reads, which JUCE's reader takes for the file's end.
    std::unique_ptr<Stream> mStream;
    std::unique_ptr<juce::AudioFormatReader> mReader;
    // Where the samples start in the file, and the bytes of a frame.
    std::int64_t mSamplesAt = 0;
    int mFrameBytes = 0;
};

// A 32-bit float WAV file of `frames` frames, whose header is written first, so that it can also
// go to a device or a FIFO (ZebOutputFile, which says what happens to what stands at the path):
// RIFF while its samples take less than 4 GiB, RF64 beyond. The samples come a block at a time;
// finish() fails unless they were exactly `frames` frames, then syncs the file, and commit()
// makes it the file at the path (ZebOutputFile: nothing is replaced before). Fails with
// std::runtime_error naming the file and the reason, also before it writes a sample that is not
// finite (NaN or infinity), naming its channel (from 1) and frame (from 0).
class ZebWavWriter
{
public:
    ZebWavWriter(const std::filesystem::path& file, double sampleRate, int numChannels, std::int64_t frames);
    ~ZebWavWriter();
    ZebWavWriter(const ZebWavWriter&) = delete;
    ZebWavWriter& operator=(const ZebWavWriter&) = delete;

    // Frames [offset, offset + n) of `block`, after those written before.
    void write(const juce::AudioBuffer<float>& block, int offset, int n);
    void finish();
    void commit();

private:
    std::filesystem::path mFile;
    int mChannels;
    std::int64_t mFrames;
    std::int64_t mWritten = 0;
    std::vector<char> mBytes;
    std::unique_ptr<ZebOutputFile> mOutput;
};

// The path of a file named through JUCE, for the callers that name their files so.
inline std::filesystem::path filePath(const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

// The whole of a ZebWavReader's file, of at most INT_MAX frames.
ZebAudioFile readWavFile(const std::filesystem::path& file);

// The whole of `samples` through a ZebWavWriter.
void writeWavFile(const std::filesystem::path& file, const juce::AudioBuffer<float>& samples, double sampleRate);
