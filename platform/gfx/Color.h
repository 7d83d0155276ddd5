/*
 * Packs four channels into one 32-bit colour and takes them out again by shifts and masks.
 */
#pragma once

#include <cstdint>

namespace gfx
{
// A colour as 0xAARRGGBB, not premultiplied.
using Color = std::uint32_t;

constexpr Color ColorSetARGB(unsigned a, unsigned r, unsigned g, unsigned b)
{
    // Only the low byte of each argument counts: 0x1FF gives 0xFF and cannot spill into the next
    // channel.
    return (a & 0xFFu) << 24 | (r & 0xFFu) << 16 | (g & 0xFFu) << 8 | (b & 0xFFu);
}

constexpr unsigned ColorGetA(Color c)
{
    return c >> 24;
}
constexpr unsigned ColorGetR(Color c)
{
    return (c >> 16) & 0xFFu;
}
constexpr unsigned ColorGetG(Color c)
{
    return (c >> 8) & 0xFFu;
}
constexpr unsigned ColorGetB(Color c)
{
    return c & 0xFFu;
}

inline constexpr Color kColorTransparent = 0;
inline constexpr Color kColorBlack = 0xFF000000u;
} // namespace gfx
