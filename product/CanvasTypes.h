#pragma once

#include <cstdint>

// Geometry and colour values of the product's layout tables. Rectangles are in units of the
// unscaled 736 x 382 window, origin top-left, x to the right and y downwards.

struct CanvasRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

// A colour as three channels in 0..1.
struct ColourRGB
{
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;

    friend bool operator==(const ColourRGB&, const ColourRGB&) = default;
};

// The tables write colours as 8-bit channels; the stored value is each channel divided by 255.
constexpr ColourRGB colourFromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return {red / 255.0f, green / 255.0f, blue / 255.0f};
}

// A colour as 8-bit channels, as the painters draw it.
struct ColourBytes
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    friend bool operator==(const ColourBytes&, const ColourBytes&) = default;
};

// Each channel becomes 0 at or below 0 (or when not a number), 255 at or above 1, and otherwise
// channel * 255 rounded to the nearest integer, ties to even; alpha is 255.
ColourBytes colourBytes(const ColourRGB& colour);
