/*
 * Converts colours between RGB and HSL, blends two of them in HSL, and packs the result into an
 * 8-bit gfx::Color. interpolateColorHSL takes both ends through toHSL, reconciles their hues,
 * mixes each component linearly and returns through fromHSL; alpha is mixed directly. Nothing here
 * keeps state.
 */
#include "ui/sketches/ColorHSL.h"

#include <algorithm>
#include <cmath>

SketchHSL toHSL(const SketchRGBA& c)
{
    const float high = std::max({c.red, c.green, c.blue});
    const float low = std::min({c.red, c.green, c.blue});
    const float chroma = high - low;
    SketchHSL out;
    out.lightness = (high + low) / 2.0f;
    // Equal channels have no hue. Returning here keeps hue and saturation at 0 and avoids dividing
    // by a zero chroma below.
    if (chroma == 0.0f)
        return out;
    float sector = 0.0f;
    if (high == c.red)
        sector = std::fmod((c.green - c.blue) / chroma, 6.0f);
    else if (high == c.green)
        sector = (c.blue - c.red) / chroma + 2.0f;
    else
        sector = (c.red - c.green) / chroma + 4.0f;
    out.hue = 60.0f * sector;
    // A red maximum with more blue than green gives a negative sector: magenta (1, 0, 1) gives -1,
    // so -60 becomes 300.
    if (out.hue < 0.0f)
        out.hue += 360.0f;
    out.saturation = chroma / (1.0f - std::fabs(2.0f * out.lightness - 1.0f));
    return out;
}

SketchRGBA fromHSL(const SketchHSL& c, float alpha)
{
    const float chroma = (1.0f - std::fabs(2.0f * c.lightness - 1.0f)) * c.saturation;
    // The middle channel, rising and falling within each pair of sectors. Hue 30 at full
    // saturation and lightness 0.5 has chroma 1, x 0.5 and m 0, giving (1, 0.5, 0).
    const float x = chroma * (1.0f - std::fabs(std::fmod(c.hue / 60.0f, 2.0f) - 1.0f));
    const float m = c.lightness - chroma / 2.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    const float h = c.hue == 360.0f ? 0.0f : c.hue;
    if (h >= 0.0f && h < 60.0f)
        r = chroma, g = x;
    else if (h >= 60.0f && h < 120.0f)
        r = x, g = chroma;
    else if (h >= 120.0f && h < 180.0f)
        g = chroma, b = x;
    else if (h >= 180.0f && h < 240.0f)
        g = x, b = chroma;
    else if (h >= 240.0f && h < 300.0f)
        r = x, b = chroma;
    else if (h >= 300.0f && h < 360.0f)
        r = chroma, b = x;
    return {r + m, g + m, b + m, alpha};
}

namespace
{
unsigned channelByte(float x)
{
    // Written as a negation so that a NaN also becomes 0 and never reaches lround.
    if (!(x > 0.0f))
        return 0;
    if (x >= 1.0f)
        return 255;
    return static_cast<unsigned>(std::lround(x * 255.0f));
}
} // namespace

SketchRGBA interpolateColorHSL(const SketchRGBA& a, const SketchRGBA& b, float t)
{
    SketchHSL from = toHSL(a);
    SketchHSL to = toHSL(b);
    if (from.saturation != 0.0f && to.saturation == 0.0f)
        to.hue = from.hue;
    if (from.saturation == 0.0f)
        from.hue = to.hue;

    SketchHSL mixed;
    // Raising the smaller hue by a turn makes the blend cross 0: for 350 and 10, 10 becomes 370,
    // and halfway is 360, which fmod wraps to 0.
    if (std::fabs(from.hue - to.hue) > 180.0f)
    {
        (from.hue < to.hue ? from.hue : to.hue) += 360.0f;
        mixed.hue = std::fmod(from.hue * (1.0f - t) + to.hue * t, 360.0f);
    }
    else
        mixed.hue = from.hue * (1.0f - t) + to.hue * t;
    mixed.saturation = from.saturation * (1.0f - t) + to.saturation * t;
    mixed.lightness = from.lightness * (1.0f - t) + to.lightness * t;
    return fromHSL(mixed, a.alpha * (1.0f - t) + b.alpha * t);
}

gfx::Color sketchColor(const SketchRGBA& colour)
{
    return gfx::ColorSetARGB(channelByte(colour.alpha), channelByte(colour.red), channelByte(colour.green),
                             channelByte(colour.blue));
}
