#include "tools/ZebWavSound.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace
{
constexpr juce::int64 riffHeaderSize = 12;
constexpr juce::int64 chunkHeaderSize = 8;
// Far more than any format chunk JUCE reads (40 bytes).
constexpr juce::int64 largestFormat = 1024;

void appendLittleEndian32(juce::MemoryBlock& out, std::uint64_t value)
{
    const auto clamped = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
    const char bytes[] = {static_cast<char>(clamped), static_cast<char>(clamped >> 8), static_cast<char>(clamped >> 16),
                          static_cast<char>(clamped >> 24)};
    out.append(bytes, sizeof(bytes));
}

bool readId(juce::InputStream& in, char (&id)[4])
{
    return in.read(id, 4) == 4;
}

// What the file holds before its samples.
struct SoundLayout
{
    // Stands in for the bytes before the samples, as long as those bytes: the format chunk
    // stretched with zeros up to the data chunk's header (its length stays even, so no padding
    // byte is skipped).
    juce::MemoryBlock header;
    // The format chunk as the file holds it.
    juce::MemoryBlock format;
    juce::int64 samplesAt = 0;
    std::uint64_t dataLength = 0;
};

// An RF64 file (EBU Tech 3306, the WAV files beyond 4 GiB) begins with a ds64 chunk that holds
// the RIFF and data chunks' lengths where their own 32 bits say 0xFFFFFFFF.
constexpr juce::int64 ds64Size = chunkHeaderSize + 28;
constexpr std::uint32_t lengthInDs64 = 0xFFFFFFFF;

std::optional<SoundLayout> soundLayout(juce::InputStream& in)
{
    char id[4];
    if (!readId(in, id) || (std::memcmp(id, "RIFF", 4) != 0 && std::memcmp(id, "RF64", 4) != 0))
        return std::nullopt;
    const bool rf64 = std::memcmp(id, "RF64", 4) == 0;
    std::uint64_t ds64DataLength = 0;
    if (!in.setPosition(8) || !readId(in, id) || std::memcmp(id, "WAVE", 4) != 0)
        return std::nullopt;
    if (rf64)
    {
        if (!readId(in, id) || std::memcmp(id, "ds64", 4) != 0 || static_cast<std::uint32_t>(in.readInt()) < 28)
            return std::nullopt;
        in.readInt64();
        ds64DataLength = static_cast<std::uint64_t>(in.readInt64());
        // Lengths are file positions.
        if (ds64DataLength > static_cast<std::uint64_t>(std::numeric_limits<juce::int64>::max()))
            return std::nullopt;
    }
    std::optional<juce::MemoryBlock> format;
    juce::int64 samplesAt = -1;
    std::uint64_t dataLength = 0;
    const juce::int64 size = in.getTotalLength();
    for (juce::int64 at = riffHeaderSize; at + chunkHeaderSize <= size && !(format && samplesAt >= 0);)
    {
        if (!in.setPosition(at) || !readId(in, id))
            return std::nullopt;
        std::uint64_t length = static_cast<std::uint32_t>(in.readInt());
        const juce::int64 body = at + chunkHeaderSize;
        if (!format && std::memcmp(id, "fmt ", 4) == 0)
        {
            format.emplace();
            in.readIntoMemoryBlock(
                *format, std::min<juce::int64>({static_cast<juce::int64>(length), size - body, largestFormat}));
        }
        else if (samplesAt < 0 && std::memcmp(id, "data", 4) == 0)
        {
            if (rf64 && length == lengthInDs64)
                length = ds64DataLength;
            samplesAt = body;
            dataLength = length;
        }
        at = body + static_cast<juce::int64>(std::min(length, static_cast<std::uint64_t>(size)) + length % 2);
    }
    const juce::int64 formatRoom = samplesAt - riffHeaderSize - 2 * chunkHeaderSize - (rf64 ? ds64Size : 0);
    if (!format || samplesAt < 0 || formatRoom < static_cast<juce::int64>(format->getSize()))
        return std::nullopt;
    const auto riffLength = static_cast<std::uint64_t>(samplesAt - chunkHeaderSize) + dataLength;
    juce::MemoryBlock header;
    header.append(rf64 ? "RF64" : "RIFF", 4);
    appendLittleEndian32(header, rf64 ? lengthInDs64 : riffLength);
    header.append("WAVE", 4);
    if (rf64)
    {
        header.append("ds64", 4);
        appendLittleEndian32(header, ds64Size - chunkHeaderSize);
        for (const std::uint64_t length : {riffLength, dataLength, std::uint64_t{0}})
        {
            appendLittleEndian32(header, length & 0xFFFFFFFF);
            appendLittleEndian32(header, length >> 32);
        }
        appendLittleEndian32(header, 0);
    }
    header.append("fmt ", 4);
    appendLittleEndian32(header, static_cast<std::uint64_t>(formatRoom));
    header.append(format->getData(), format->getSize());
    header.setSize(static_cast<std::size_t>(samplesAt - chunkHeaderSize), true);
    header.append("data", 4);
    appendLittleEndian32(header, rf64 ? lengthInDs64 : dataLength);
    return SoundLayout{std::move(header), std::move(*format), samplesAt, dataLength};
}

// The little-endian number of `size` bytes at `at` of the block; 0 when the block ends before it.
std::uint32_t littleEndianAt(const juce::MemoryBlock& block, std::size_t at, std::size_t size)
{
    if (at + size > block.getSize())
        return 0;
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<std::uint8_t>(block[at + i]);
    return value;
}

// The tag of the samples' format: the extensible format's sub-format is PCM or float when its
// identifier is one of the two standard ones, which differ only in their first number.
int formatTagOf(const juce::MemoryBlock& format)
{
    constexpr int extensible = 0xFFFE;
    constexpr std::size_t subFormatAt = 24;
    const int tag = static_cast<int>(littleEndianAt(format, 0, 2));
    if (tag != extensible)
        return tag;
    constexpr std::uint8_t standardRest[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                             0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    if (format.getSize() < subFormatAt + 16 || std::memcmp(static_cast<const char*>(format.getData()) + subFormatAt + 2,
                                                           standardRest, sizeof standardRest) != 0)
        return 0;
    return static_cast<int>(littleEndianAt(format, subFormatAt, 2));
}

// The file with its first bytes replaced by the header.
class HeaderedStream : public juce::InputStream
{
public:
    HeaderedStream(juce::InputStream& source, juce::MemoryBlock replacedStart)
        : file(source), header(std::move(replacedStart))
    {
    }

    juce::int64 getTotalLength() override { return file.getTotalLength(); }
    bool isExhausted() override { return position >= getTotalLength(); }
    juce::int64 getPosition() override { return position; }
    bool setPosition(juce::int64 newPosition) override
    {
        position = std::clamp<juce::int64>(newPosition, 0, getTotalLength());
        return true;
    }

    int read(void* destination, int maxBytes) override
    {
        auto* out = static_cast<char*>(destination);
        int done = 0;
        const auto headerSize = static_cast<juce::int64>(header.getSize());
        if (position < headerSize && maxBytes > 0)
        {
            const auto fromHeader = static_cast<int>(std::min<juce::int64>(maxBytes, headerSize - position));
            std::memcpy(out, static_cast<const char*>(header.getData()) + position,
                        static_cast<std::size_t>(fromHeader));
            done = fromHeader;
            position += fromHeader;
        }
        if (done < maxBytes && file.setPosition(position))
        {
            const int fromFile = file.read(out + done, maxBytes - done);
            if (fromFile > 0)
            {
                done += fromFile;
                position += fromFile;
            }
        }
        return done;
    }

private:
    juce::InputStream& file;
    juce::MemoryBlock header;
    juce::int64 position = 0;
};
} // namespace

ZebWavSound wavSound(juce::InputStream& file)
{
    std::optional<SoundLayout> layout = soundLayout(file);
    if (!layout)
        return {};
    ZebWavSound sound;
    sound.channels = static_cast<int>(littleEndianAt(layout->format, 2, 2));
    sound.formatTag = formatTagOf(layout->format);
    sound.sampleRate = littleEndianAt(layout->format, 4, 4);
    sound.bitsPerSample = static_cast<int>(littleEndianAt(layout->format, 14, 2));
    sound.dataLength = layout->dataLength;
    sound.bytesFromSamples = file.getTotalLength() - layout->samplesAt;
    sound.stream = std::make_unique<HeaderedStream>(file, std::move(layout->header));
    return sound;
}
