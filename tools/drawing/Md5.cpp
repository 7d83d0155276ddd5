/*
 * Computes an MD5 digest in memory and returns it as text. The input is copied and padded to whole
 * 64-byte blocks, then each block is folded in order into four 32-bit words that start from fixed
 * values, so a block's result depends on all blocks before it. Words are assembled and printed
 * byte by byte, lowest byte first, which makes the result independent of the machine's byte order.
 */
#include "tools/drawing/Md5.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
constexpr std::array<std::uint32_t, 64> shifts = {
    7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
    14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
    4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21,
};

// The sine table: the integer part of 2^32 |sin(i + 1)|.
const std::array<std::uint32_t, 64>& sineTable()
{
    static const std::array<std::uint32_t, 64> table = [] {
        std::array<std::uint32_t, 64> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = static_cast<std::uint32_t>(
                std::floor(std::fabs(std::sin(static_cast<double>(i + 1))) * 4294967296.0));
        return t;
    }();
    return table;
}

// Reads exactly 64 bytes from block, so the message must be padded before it gets here.
void processBlock(std::array<std::uint32_t, 4>& state, const unsigned char* block)
{
    std::array<std::uint32_t, 16> m{};
    for (std::size_t i = 0; i < 16; ++i)
        m[i] = static_cast<std::uint32_t>(block[i * 4]) | static_cast<std::uint32_t>(block[i * 4 + 1]) << 8 |
               static_cast<std::uint32_t>(block[i * 4 + 2]) << 16 | static_cast<std::uint32_t>(block[i * 4 + 3]) << 24;
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (std::uint32_t i = 0; i < 64; ++i)
    {
        std::uint32_t f = 0, g = 0;
        if (i < 16)
            f = (b & c) | (~b & d), g = i;
        else if (i < 32)
            f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
        else if (i < 48)
            f = b ^ c ^ d, g = (3 * i + 5) % 16;
        else
            f = c ^ (b | ~d), g = (7 * i) % 16;
        // The sums rely on unsigned arithmetic wrapping modulo 2^32.
        const std::uint32_t rotated = std::rotl(a + f + sineTable()[i] + m[g], static_cast<int>(shifts[i]));
        a = d, d = c, c = b, b = b + rotated;
    }
    state[0] += a, state[1] += b, state[2] += c, state[3] += d;
}
} // namespace

std::string md5Hex(std::string_view bytes)
{
    std::vector<unsigned char> message(bytes.begin(), bytes.end());
    const std::uint64_t bitLength = static_cast<std::uint64_t>(bytes.size()) * 8;
    message.push_back(0x80);
    // Leaves 8 bytes for the length. A 3-byte input grows to 4 with the marker, then to 56, and
    // ends at 64; a 56-byte input is already 57 with the marker, so it runs on to 120 and ends at
    // 128.
    while (message.size() % 64 != 56)
        message.push_back(0);
    for (int i = 0; i < 8; ++i)
        message.push_back(static_cast<unsigned char>(bitLength >> (8 * i)));

    std::array<std::uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (std::size_t at = 0; at < message.size(); at += 64)
        processBlock(state, message.data() + at);

    std::string hex;
    for (const std::uint32_t word : state)
        for (int i = 0; i < 4; ++i)
        {
            char digits[3];
            // Lowest byte first: the word 0x67452301 prints as 01234567.
            std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>((word >> (8 * i)) & 0xff));
            hex += digits;
        }
    return hex;
}
