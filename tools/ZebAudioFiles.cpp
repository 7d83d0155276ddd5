#include "tools/ZebAudioFiles.h"

#include "tools/ZebWavSound.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace
{
std::runtime_error fileError(const juce::File& file, const std::string& problem)
{
    return std::runtime_error(file.getFullPathName().toStdString() + ": " + problem);
}

struct SampleFormat
{
    int tag;
    int bitsPerSample;
};

// The formats JUCE's reader decodes exactly: PCM of whole bytes and 32-bit float.
constexpr SampleFormat decodedFormats[] = {{1, 8}, {1, 16}, {1, 24}, {1, 32}, {3, 32}};

// Refuses what JUCE's reader would decode wrongly or never finish (other bit depths and tags),
// would divide by or allocate after (rates beyond the plug-in's), or would read past the file's
// end as silence or full scale (samples the file does not hold).
void requireReadable(const juce::File& file, const ZebWavSound& sound)
{
    if (sound.channels < 1 || sound.channels > 2)
        throw fileError(file, "has " + std::to_string(sound.channels) + " channels; one or two are processed");
    const auto decoded = std::find_if(std::begin(decodedFormats), std::end(decodedFormats), [&](SampleFormat format) {
        return format.tag == sound.formatTag && format.bitsPerSample == sound.bitsPerSample;
    });
    if (decoded == std::end(decodedFormats))
        throw fileError(file, "holds " + std::to_string(sound.bitsPerSample) + "-bit samples of format " +
                                  std::to_string(sound.formatTag) +
                                  "; 8, 16, 24 or 32-bit PCM and 32-bit float are read");
    if (sound.sampleRate < lowestWavSampleRate || sound.sampleRate > highestWavSampleRate)
        throw fileError(file, "has a sample rate of " + std::to_string(sound.sampleRate) + " Hz; " +
                                  std::to_string(lowestWavSampleRate) + " to " + std::to_string(highestWavSampleRate) +
                                  " Hz are processed");
    const auto frameBytes = static_cast<std::uint32_t>(sound.channels * sound.bitsPerSample / 8);
    if (static_cast<juce::int64>(sound.dataLength / frameBytes * frameBytes) > sound.bytesFromSamples)
        throw fileError(file, "declares more samples than it holds");
}

// A float file may hold NaN or infinity, which the processor's filters would keep in their state
// and spread over the rest of the render. The earliest such frame is named, its first channel.
void requireFinite(const juce::File& file, const juce::AudioBuffer<float>& block, int channels, int offset, int start,
                   int n)
{
    int firstFrame = n;
    int firstChannel = 0;
    for (int channel = 0; channel < channels; ++channel)
    {
        const float* samples = block.getReadPointer(channel, offset);
        const auto frame = static_cast<int>(
            std::find_if(samples, samples + firstFrame, [](float sample) { return !std::isfinite(sample); }) - samples);
        if (frame < firstFrame)
        {
            firstFrame = frame;
            firstChannel = channel;
        }
    }
    if (firstFrame < n)
        throw fileError(file, "holds a sample that is not a finite number (NaN or infinity) in channel " +
                                  std::to_string(firstChannel + 1) + " at frame " + std::to_string(start + firstFrame) +
                                  " (frames count from 0)");
}
} // namespace

ZebWavReader::ZebWavReader(const juce::File& file) : mFile(file)
{
    auto stream = file.createInputStream();
    if (stream == nullptr)
        throw fileError(file, "cannot be opened");
    // JUCE's reader sees the sound alone, never the metadata chunks it would parse.
    ZebWavSound sound = wavSound(std::move(stream));
    if (sound.stream == nullptr)
        throw fileError(file, "is not a WAV file");
    requireReadable(file, sound);
    juce::WavAudioFormat wav;
    mReader.reset(wav.createReaderFor(sound.stream.release(), true));
    if (mReader == nullptr)
        throw fileError(file, "is not a WAV file");
    if (mReader->lengthInSamples > std::numeric_limits<int>::max())
        throw fileError(file, "is too long");
}

ZebWavReader::~ZebWavReader() = default;

double ZebWavReader::sampleRate() const
{
    return mReader->sampleRate;
}

int ZebWavReader::numChannels() const
{
    return static_cast<int>(mReader->numChannels);
}

int ZebWavReader::length() const
{
    return static_cast<int>(mReader->lengthInSamples);
}

void ZebWavReader::read(juce::AudioBuffer<float>& block, int offset, int start, int n)
{
    if (!mReader->read(&block, offset, n, start, true, true))
        throw fileError(mFile, "cannot be read to its end");
    requireFinite(mFile, block, numChannels(), offset, start, n);
}

ZebWavWriter::ZebWavWriter(const juce::File& file, double sampleRate, int numChannels) : mFile(file)
{
    if (!file.getParentDirectory().createDirectory())
        throw fileError(file, "cannot be replaced");
    mTemporary = std::make_unique<juce::TemporaryFile>(file);
    auto stream = mTemporary->getFile().createOutputStream();
    if (stream == nullptr)
        throw fileError(file, "cannot be written");
    juce::WavAudioFormat wav;
    // 32 bits are written as float samples, so nothing the processor produced is lost.
    mWriter.reset(wav.createWriterFor(stream.get(), sampleRate, static_cast<unsigned>(numChannels), 32, {}, 0));
    if (mWriter == nullptr)
        throw fileError(file, "cannot be written as WAV");
    // The writer owns the stream now.
    stream.release(); // NOLINT(bugprone-unused-return-value)
}

ZebWavWriter::~ZebWavWriter() = default;

void ZebWavWriter::write(const juce::AudioBuffer<float>& block, int offset, int n)
{
    if (!mWriter->writeFromAudioSampleBuffer(block, offset, n))
        throw fileError(mFile, "could not be written completely");
}

void ZebWavWriter::finish()
{
    // The writer completes the header when it closes its file.
    const bool flushed = mWriter->flush();
    mWriter.reset();
    if (!flushed || !mTemporary->overwriteTargetFileWithTemporary())
        throw fileError(mFile, "could not be written completely");
}

ZebAudioFile readWavFile(const juce::File& file)
{
    ZebWavReader reader(file);
    ZebAudioFile result;
    result.sampleRate = reader.sampleRate();
    result.samples.setSize(reader.numChannels(), reader.length());
    reader.read(result.samples, 0, 0, reader.length());
    return result;
}

void writeWavFile(const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate)
{
    ZebWavWriter writer(file, sampleRate, samples.getNumChannels());
    writer.write(samples, 0, samples.getNumSamples());
    writer.finish();
}
