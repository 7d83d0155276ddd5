#pragma once

// Pixel expectations of the widget paint tests, worked out from colours, not from the painters.

#include "ui/foundation/tests/support/TestImages.h"

#include <cstdint>
#include <cstdlib>

// An ARGB colour (not premultiplied) laid over an opaque RGB pixel.
inline RGBAImage::Pixel over(std::uint32_t argb, RGBAImage::Pixel below)
{
    const unsigned a = argb >> 24;
    const auto channel = [a](unsigned top, unsigned bottom) {
        return static_cast<std::uint8_t>((top * a + bottom * (255 - a) + 127) / 255);
    };
    return {channel((argb >> 16) & 0xff, below[0]), channel((argb >> 8) & 0xff, below[1]),
            channel(argb & 0xff, below[2]), 255};
}

inline RGBAImage::Pixel opaque(std::uint32_t argb)
{
    return over(argb | 0xff000000u, {0, 0, 0, 255});
}

// Within a few steps per channel: the rasteriser rounds premultiplied values.
inline bool near(const RGBAImage::Pixel& a, const RGBAImage::Pixel& b, int tolerance = 3)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[static_cast<std::size_t>(i)]) - int(b[static_cast<std::size_t>(i)])) > tolerance)
            return false;
    return true;
}

inline bool isBlack(const RGBAImage::Pixel& p)
{
    return p[0] < 8 && p[1] < 8 && p[2] < 8;
}
