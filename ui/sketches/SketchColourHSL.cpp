/*
 * Converts colours between RGB and HSL so that two can be blended along the hue circle, and packs
 * a colour into a 32-bit word. Blending converts both ends, mixes hue, saturation and lightness
 * separately, converts back, and mixes alpha on its own.
 */
#include "ui/sketches/SketchColourHSL.h"

#include <algorithm>
#include <cmath>

HSL toHSL(const RGBA& colour)
{
    const float r = colour.red, g = colour.green, b = colour.blue;
    const float high = std::max({r, g, b});
    const float low = std::min({r, g, b});
    const float c = high - low;
    HSL hsl;
    hsl.lightness = (high + low) / 2.0f;
    // Greys leave here with HSL's initial hue and saturation, which also avoids dividing by a zero
    // chroma.
    if (c == 0.0f)
        return hsl;
    float sector = 0.0f;
    if (high == r)
        sector = std::fmod((g - b) / c, 6.0f);
    else if (high == g)
        sector = (b - r) / c + 2.0f;
    else
        sector = (r - g) / c + 4.0f;
    // With red highest the sector can be negative: magenta gives -1, hence -60 and then 300
    // degrees.
    hsl.hue = 60.0f * sector;
    if (hsl.hue < 0.0f)
        hsl.hue += 360.0f;
    hsl.saturation = c / (1.0f - std::fabs(2.0f * hsl.lightness - 1.0f));
    return hsl;
}

RGBA fromHSL(const HSL& hsl)
{
    const float c = (1.0f - std::fabs(2.0f * hsl.lightness - 1.0f)) * hsl.saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(hsl.hue / 60.0f, 2.0f) - 1.0f));
    const float m = hsl.lightness - c / 2.0f;
    // The six sectors of 60 degrees; 360 counts as the first.
    const float table[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    // Written as a negation so that a NaN hue also ends here, not in the table index.
    if (!(hsl.hue >= 0.0f && hsl.hue <= 360.0f))
        return {m, m, m, 1.0f};
    const int sector = hsl.hue == 360.0f ? 0 : static_cast<int>(hsl.hue / 60.0f);
    const float* rgb = table[sector];
    return {rgb[0] + m, rgb[1] + m, rgb[2] + m, 1.0f};
}

RGBA interpolateColorHSL(const RGBA& a, const RGBA& b, float t)
{
    HSL from = toHSL(a);
    HSL to = toHSL(b);
    // A grey end has no hue of its own and borrows the other's, so the blend doesn't drift through
    // unrelated hues.
    if (from.saturation != 0.0f && to.saturation == 0.0f)
        to.hue = from.hue;
    if (from.saturation == 0.0f)
        from.hue = to.hue;

    HSL mixed;
    // Takes the shorter way round: 350 and 20 become 350 and 380, whose midpoint 365 wraps to 5.
    if (std::fabs(from.hue - to.hue) > 180.0f)
    {
        (from.hue < to.hue ? from.hue : to.hue) += 360.0f;
        mixed.hue = std::fmod(from.hue * (1.0f - t) + to.hue * t, 360.0f);
    }
    else
        mixed.hue = from.hue * (1.0f - t) + to.hue * t;
    mixed.saturation = from.saturation * (1.0f - t) + to.saturation * t;
    mixed.lightness = from.lightness * (1.0f - t) + to.lightness * t;

    RGBA result = fromHSL(mixed);
    // fromHSL answers an opaque colour, so alpha is set afterwards.
    result.alpha = a.alpha * (1.0f - t) + b.alpha * t;
    return result;
}

unsigned colourBytes(const RGBA& colour)
{
    const auto byte = [](float v) -> unsigned {
        if (v <= 0.0f)
            return 0;
        if (v >= 1.0f)
            return 255;
        return static_cast<unsigned>(std::lround(v * 255.0f));
    };
    // Alpha takes the top byte: opaque red 1, green 0.5, blue 0 packs to 0xFFFF8000, as 127.5
    // rounds to 128.
    return byte(colour.alpha) << 24 | byte(colour.red) << 16 | byte(colour.green) << 8 | byte(colour.blue);
}
