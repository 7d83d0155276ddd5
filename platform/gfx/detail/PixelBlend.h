#pragma once

#include "platform/gfx/Color.h"

#include <cstddef>
#include <cstdint>

namespace gfx::detail
{
// Writing a plain colour into premultiplied 0xAARRGGBB pixels through an 8-bit coverage, with the
// arithmetic Cairo's image backend (pixman) uses, so that fully covered pixels come out the same
// as Cairo's own fills: the source scaled by the coverage, then over or added to the pixel.

// Each byte of the pixel times m / 255, rounded to nearest.
constexpr std::uint32_t scalePixel(std::uint32_t pixel, std::uint32_t m)
{
    std::uint32_t rb = (pixel & 0xFF00FFu) * m + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t ag = ((pixel >> 8) & 0xFF00FFu) * m + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Byte-wise sum, each byte clamped at 255.
constexpr std::uint32_t addPixels(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t rb = (a & 0xFF00FFu) + (b & 0xFF00FFu);
    rb = (rb | (0x1000100u - ((rb >> 8) & 0xFF00FFu))) & 0xFF00FFu;
    std::uint32_t ag = ((a >> 8) & 0xFF00FFu) + ((b >> 8) & 0xFF00FFu);
    ag = (ag | (0x1000100u - ((ag >> 8) & 0xFF00FFu))) & 0xFF00FFu;
    return rb | (ag << 8);
}

// The colour premultiplied as Cairo stores a solid source (16 bits a channel, the top 8 used).
inline std::uint32_t premultiplied(Color c)
{
    const double alpha = ColorGetA(c) / 255.0;
    const auto channel = [alpha](unsigned byte) {
        return static_cast<std::uint32_t>(byte / 255.0 * alpha * 65535.0 + 0.5) >> 8;
    };
    return (channel(255) << 24) | (channel(ColorGetR(c)) << 16) | (channel(ColorGetG(c)) << 8) | channel(ColorGetB(c));
}

enum class PixelOp
{
    Over,
    Add
};

// A premultiplied source written through coverage bytes.
struct PixelWriter
{
    std::uint32_t source;
    PixelOp op;

    void write(std::uint32_t& pixel, std::uint32_t coverage) const
    {
        const std::uint32_t s = coverage == 255 ? source : scalePixel(source, coverage);
        if (op == PixelOp::Add)
            pixel = addPixels(s, pixel);
        else
            pixel = addPixels(s, scalePixel(pixel, 255 - (s >> 24)));
    }

    // What a wholly covered pixel keeps of itself, 0 to 255.
    std::uint32_t kept() const { return op == PixelOp::Add ? 255 : 255 - (source >> 24); }

    // A row of pixels through their coverage bytes, as write() does to each.
    void writeSpan(std::uint32_t* pixels, const std::uint8_t* coverage, std::size_t count) const;
    // A row of wholly covered pixels.
    void fillSpan(std::uint32_t* pixels, std::size_t count) const;
};
} // namespace gfx::detail
