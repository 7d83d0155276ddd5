#pragma once

#include <cstdint>

namespace juce
{
// The preset panel's glyphs: the panel's title, its buttons and each row's preset glyph.
inline constexpr int presetGlyphColourId = 0x3000005;

// An ARGB colour with its alpha replaced.
inline std::uint32_t withAlpha(std::uint32_t colour, std::uint32_t alpha)
{
    return (colour & 0x00ffffffu) | (alpha << 24);
}
} // namespace juce
