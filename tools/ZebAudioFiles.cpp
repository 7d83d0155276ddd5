#include "tools/ZebAudioFiles.h"

#include "tools/ZebFiles.h"
#include "tools/ZebOutputFile.h"
#include "tools/ZebWavSound.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>

namespace
{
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
void requireReadable(const std::filesystem::path& file, const ZebWavSound& sound)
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

// NaN or infinity: in a file read, the processor's filters would keep it in their state and spread
// it over the rest of the render; in a file written, no player could play it. The earliest such
// frame is named, its first channel.
void requireFinite(const std::string& problem, const std::filesystem::path& file, const juce::AudioBuffer<float>& block,
                   int channels, int offset, std::int64_t start, int n)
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
        throw fileError(file, problem + " a sample that is not a finite number (NaN or infinity) in channel " +
                                  std::to_string(firstChannel + 1) + " at frame " + std::to_string(start + firstFrame) +
                                  " (frames count from 0)");
}

void appendLittleEndian(std::vector<char>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

void appendId(std::vector<char>& out, const char (&id)[5])
{
    out.insert(out.end(), id, id + 4);
}

// The header JUCE's WAV writer gave our files, of the same 104 bytes in either form: a RIFF file
// keeps a JUNK chunk where an RF64 file (EBU Tech 3306) has its ds64 chunk and the longer,
// extensible format chunk.
std::vector<char> floatWavHeader(int channels, double sampleRate, std::int64_t frames)
{
    constexpr std::uint32_t unknownLength = 0xFFFFFFFF;
    const auto frameBytes = static_cast<std::uint32_t>(4 * channels);
    const auto dataBytes = static_cast<std::uint64_t>(frames) * frameBytes;
    const std::uint64_t riffBytes = 96 + dataBytes;
    // RF64 once the RIFF chunk's length no longer fits its 32 bits (JUCE waited for the samples').
    const bool rf64 = riffBytes > std::numeric_limits<std::uint32_t>::max();
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<char> header;
    appendId(header, rf64 ? "RF64" : "RIFF");
    appendLittleEndian(header, rf64 ? unknownLength : riffBytes, 4);
    appendId(header, "WAVE");
    appendId(header, rf64 ? "ds64" : "JUNK");
    appendLittleEndian(header, rf64 ? 28 : 52, 4);
    if (rf64)
    {
        appendLittleEndian(header, riffBytes, 8);
        appendLittleEndian(header, dataBytes, 8);
        header.resize(header.size() + 12);
    }
    else
        header.resize(header.size() + 52);
    appendId(header, "fmt ");
    appendLittleEndian(header, rf64 ? 40 : 16, 4);
    appendLittleEndian(header, rf64 ? 0xFFFE : 3, 2);
    appendLittleEndian(header, static_cast<std::uint64_t>(channels), 2);
    appendLittleEndian(header, rate, 4);
    appendLittleEndian(header, static_cast<std::uint64_t>(rate) * frameBytes, 4);
    appendLittleEndian(header, frameBytes, 2);
    appendLittleEndian(header, 32, 2);
    if (rf64)
    {
        // The extension: valid bits, no channel mask, the IEEE float sub-format.
        appendLittleEndian(header, 22, 2);
        appendLittleEndian(header, 32, 2);
        appendLittleEndian(header, 0, 4);
        constexpr unsigned char floatSubFormat[] = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                    0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        header.insert(header.end(), std::begin(floatSubFormat), std::end(floatSubFormat));
    }
    appendId(header, "data");
    appendLittleEndian(header, rf64 ? unknownLength : dataBytes, 4);
    return header;
}
} // namespace

// The file as JUCE's reader reads it, through a buffer of a few hundred KiB: JUCE's reader asks
// for a few KiB at a time. A failure of a read, and a file found shorter than when it was opened,
// are kept for the reader's owner: JUCE's reader takes a short read for the file's end and reads
// silence on.
class ZebWavReader::Stream : public juce::InputStream
{
public:
    explicit Stream(const std::filesystem::path& file) : mFile(file) {}

    juce::int64 getTotalLength() override { return mFile.size(); }
    bool isExhausted() override { return mPosition >= getTotalLength(); }
    juce::int64 getPosition() override { return mPosition; }
    bool setPosition(juce::int64 newPosition) override
    {
        mPosition = std::clamp<juce::int64>(newPosition, 0, getTotalLength());
        return true;
    }
    int read(void* destination, int maxBytes) override
    {
        auto* out = static_cast<char*>(destination);
        int done = 0;
        while (done < maxBytes && (holds(mPosition) || fill()))
        {
            const auto from = static_cast<std::size_t>(mPosition - mBufferAt);
            const int size = static_cast<int>(
                std::min<std::size_t>(static_cast<std::size_t>(maxBytes - done), mBuffer.size() - from));
            std::memcpy(out + done, mBuffer.data() + from, static_cast<std::size_t>(size));
            done += size;
            mPosition += size;
        }
        if (done < maxBytes && mPosition < getTotalLength() && mFailure.empty() && !mEnd)
            mEnd = mPosition;
        return done;
    }

    void throwAnyFailure() const
    {
        if (!mFailure.empty())
            throw std::runtime_error(mFailure);
    }
    // Where the file was found to end before the length it had when it was opened.
    std::optional<juce::int64> shortenedTo() const { return mEnd; }

private:
    // Far beyond JUCE's reads, few enough to take a 10-minute file in some 200 reads.
    static constexpr std::size_t bufferSize = std::size_t{256} << 10;

    const ZebReadableFile mFile;
    juce::int64 mPosition = 0;
    std::vector<char> mBuffer;
    // The file's position of the buffer's first byte.
    juce::int64 mBufferAt = 0;
    std::string mFailure;
    std::optional<juce::int64> mEnd;

    bool holds(juce::int64 position) const
    {
        return position >= mBufferAt && position < mBufferAt + static_cast<juce::int64>(mBuffer.size());
    }
    // The buffer from the position on; false when nothing more can be read there.
    bool fill()
    {
        mBuffer.resize(static_cast<std::size_t>(
            std::min<juce::int64>(static_cast<juce::int64>(bufferSize), getTotalLength() - mPosition)));
        mBufferAt = mPosition;
        try
        {
            mBuffer.resize(mFile.readAt(mPosition, mBuffer.data(), mBuffer.size()));
        }
        catch (const std::runtime_error& error)
        {
            mFailure = error.what();
            mBuffer.clear();
        }
        return !mBuffer.empty();
    }
};

ZebWavReader::ZebWavReader(const std::filesystem::path& file) : mFile(file), mStream(std::make_unique<Stream>(file))
{
    // JUCE's reader sees the sound alone, never the metadata chunks it would parse.
    ZebWavSound sound = wavSound(*mStream);
    mStream->throwAnyFailure();
    if (sound.stream == nullptr)
        throw fileError(file, "is not a WAV file");
    requireReadable(file, sound);
    mSamplesAt = mStream->getTotalLength() - sound.bytesFromSamples;
    mFrameBytes = sound.channels * sound.bitsPerSample / 8;
    juce::WavAudioFormat wav;
    mReader.reset(wav.createReaderFor(sound.stream.release(), true));
    mStream->throwAnyFailure();
    if (mReader == nullptr)
        throw fileError(file, "is not a WAV file");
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

std::int64_t ZebWavReader::length() const
{
    return mReader->lengthInSamples;
}

void ZebWavReader::read(juce::AudioBuffer<float>& block, int offset, std::int64_t start, int n)
{
    const bool read = mReader->read(&block, offset, n, start, true, true);
    mStream->throwAnyFailure();
    if (const std::optional<juce::int64> end = mStream->shortenedTo())
        throw fileError(mFile, "was shortened while it was read: frame " +
                                   std::to_string(std::max<std::int64_t>(start, (*end - mSamplesAt) / mFrameBytes)) +
                                   " of its " + std::to_string(length()) + " is gone (frames count from 0)");
    if (!read)
        throw fileError(mFile, "cannot be read to its end");
    requireFinite("holds", mFile, block, numChannels(), offset, start, n);
}

ZebWavWriter::ZebWavWriter(const std::filesystem::path& file, double sampleRate, int numChannels, std::int64_t frames)
    : mFile(file), mChannels(numChannels), mFrames(frames), mBytes(floatWavHeader(numChannels, sampleRate, frames)),
      mOutput(std::make_unique<ZebOutputFile>(file))
{
    mOutput->write(mBytes.data(), mBytes.size());
}

ZebWavWriter::~ZebWavWriter() = default;

void ZebWavWriter::write(const juce::AudioBuffer<float>& block, int offset, int n)
{
    if (n > mFrames - mWritten)
        throw fileError(mFile, "was to hold " + std::to_string(mFrames) + " frames, and more came");
    requireFinite("would get", mFile, block, mChannels, offset, mWritten, n);
    mBytes.resize(static_cast<std::size_t>(n * mChannels) * 4);
    char* out = mBytes.data();
    for (int i = offset; i < offset + n; ++i)
    {
        for (int channel = 0; channel < mChannels; ++channel)
        {
            std::uint32_t bits = 0;
            const float sample = block.getSample(channel, i);
            std::memcpy(&bits, &sample, 4);
            for (int byte = 0; byte < 4; ++byte)
                *out++ = static_cast<char>(bits >> (8 * byte));
        }
    }
    mOutput->write(mBytes.data(), mBytes.size());
    mWritten += n;
}

void ZebWavWriter::finish()
{
    if (mWritten != mFrames)
        throw fileError(mFile, "was to hold " + std::to_string(mFrames) + " frames, not " + std::to_string(mWritten));
    mOutput->sync();
}

void ZebWavWriter::commit()
{
    mOutput->commit();
}

ZebAudioFile readWavFile(const std::filesystem::path& file)
{
    ZebWavReader reader(file);
    if (reader.length() > std::numeric_limits<int>::max())
        throw fileError(file, "is too long to be read whole");
    ZebAudioFile result;
    result.sampleRate = reader.sampleRate();
    result.samples.setSize(reader.numChannels(), static_cast<int>(reader.length()));
    reader.read(result.samples, 0, 0, result.samples.getNumSamples());
    return result;
}

void writeWavFile(const std::filesystem::path& file, const juce::AudioBuffer<float>& samples, double sampleRate)
{
    ZebWavWriter writer(file, sampleRate, samples.getNumChannels(), samples.getNumSamples());
    writer.write(samples, 0, samples.getNumSamples());
    writer.finish();
    writer.commit();
}
