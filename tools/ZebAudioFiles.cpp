#include "tools/ZebAudioFiles.h"

#include "tools/ZebWavSound.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

namespace
{
std::runtime_error fileError(const juce::File& file, const std::string& problem)
{
    return std::runtime_error(file.getFullPathName().toStdString() + ": " + problem);
}
} // namespace

ZebAudioFile readWavFile(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes))
        throw fileError(file, "cannot be opened");
    // JUCE's reader sees the sound alone, never the metadata chunks it would parse.
    std::optional<juce::MemoryBlock> sound = wavSoundOnly(bytes);
    if (!sound)
        throw fileError(file, "is not a WAV file");
    juce::WavAudioFormat wav;
    const std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(new juce::MemoryInputStream(std::move(*sound)), true));
    if (reader == nullptr)
        throw fileError(file, "is not a WAV file");
    if (reader->numChannels < 1 || reader->numChannels > 2)
        throw fileError(file, "has " + std::to_string(reader->numChannels) + " channels; one or two are processed");
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
        throw fileError(file, "is too long");
    // The header's length is believed only as far as the file's bytes can hold it: each sample
    // takes at least a byte. Otherwise a few bytes could make the buffer below gigabytes large.
    const auto bytesPerSample = static_cast<juce::int64>(std::max(1u, reader->bitsPerSample / 8));
    if (reader->lengthInSamples * reader->numChannels * bytesPerSample > file.getSize())
        throw fileError(file, "declares more samples than it holds");

    ZebAudioFile result;
    result.sampleRate = reader->sampleRate;
    const auto length = static_cast<int>(reader->lengthInSamples);
    result.samples.setSize(static_cast<int>(reader->numChannels), length);
    if (!reader->read(&result.samples, 0, length, 0, true, true))
        throw fileError(file, "cannot be read to its end");
    return result;
}

void writeWavFile(const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate)
{
    if (!file.getParentDirectory().createDirectory() || (file.exists() && !file.deleteFile()))
        throw fileError(file, "cannot be replaced");
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        throw fileError(file, "cannot be written");
    juce::WavAudioFormat wav;
    // 32 bits are written as float samples, so nothing the processor produced is lost.
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
        stream.get(), sampleRate, static_cast<unsigned>(samples.getNumChannels()), 32, {}, 0));
    if (writer == nullptr)
        throw fileError(file, "cannot be written as WAV");
    stream.release();
    if (!writer->writeFromAudioSampleBuffer(samples, 0, samples.getNumSamples()) || !writer->flush())
        throw fileError(file, "could not be written completely");
}
