#include "tools/ZebWavSound.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
struct Chunk
{
    std::uint32_t declaredLength = 0;
    // The bytes of the chunk the file holds.
    const char* data = nullptr;
    std::size_t length = 0;
};

std::uint32_t readLittleEndian32(const char* at)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(at);
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16
           | std::uint32_t{bytes[3]} << 24;
}

void appendLittleEndian32(juce::MemoryBlock& out, std::uint32_t value)
{
    const char bytes[] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                          static_cast<char>(value >> 24)};
    out.append(bytes, sizeof(bytes));
}

void appendChunk(juce::MemoryBlock& out, const char* id, const Chunk& chunk)
{
    out.append(id, 4);
    appendLittleEndian32(out, chunk.declaredLength);
    out.append(chunk.data, chunk.length);
    if (chunk.length % 2 != 0)
        out.append("", 1);
}
} // namespace

std::optional<juce::MemoryBlock> wavSoundOnly(const juce::MemoryBlock& file)
{
    const auto* bytes = static_cast<const char*>(file.getData());
    const std::size_t size = file.getSize();
    constexpr std::size_t headerSize = 12;
    constexpr std::size_t chunkHeaderSize = 8;
    if (size < headerSize || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::optional<Chunk> format;
    std::optional<Chunk> data;
    // Chunks follow each other, each padded to an even length.
    for (std::uint64_t at = headerSize; at + chunkHeaderSize <= size && !(format && data);)
    {
        const char* header = bytes + at;
        const std::uint32_t declared = readLittleEndian32(header + 4);
        const std::uint64_t start = at + chunkHeaderSize;
        const Chunk chunk{declared, bytes + start, static_cast<std::size_t>(std::min<std::uint64_t>(declared, size - start))};
        if (!format && std::memcmp(header, "fmt ", 4) == 0)
            format = chunk;
        else if (!data && std::memcmp(header, "data", 4) == 0)
            data = chunk;
        at = start + declared + (declared % 2);
    }
    if (!format || !data)
        return std::nullopt;
    // The format chunk as far as the file holds it, so that the data chunk follows where its
    // length says.
    format->declaredLength = static_cast<std::uint32_t>(format->length);
    const std::uint64_t riffLength = 4 + 2 * chunkHeaderSize + format->length + format->length % 2 + data->declaredLength;
    juce::MemoryBlock sound;
    sound.append("RIFF", 4);
    appendLittleEndian32(sound, static_cast<std::uint32_t>(std::min<std::uint64_t>(riffLength, UINT32_MAX)));
    sound.append("WAVE", 4);
    appendChunk(sound, "fmt ", *format);
    appendChunk(sound, "data", *data);
    return sound;
}
