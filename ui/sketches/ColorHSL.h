#pragma once

#include "platform/gfx/Color.h"

// A colour of the visualisations: four channels in 0..1.
struct SketchRGBA
{
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
};

struct SketchHSL
{
    // Degrees 0..360.
    float hue = 0.0f;
    float saturation = 0.0f;
    float lightness = 0.0f;
};

// Hue, saturation and lightness of a colour (a grey has hue 0 and saturation 0), and back with
// the given alpha; a hue that is not a number gives the grey m = l - c/2.
SketchHSL toHSL(const SketchRGBA& colour);
SketchRGBA fromHSL(const SketchHSL& colour, float alpha);

// The colour t of the way from a to b, in hue, saturation and lightness; the hue takes the
// shorter way round and a grey end takes the other end's hue.
SketchRGBA interpolateColorHSL(const SketchRGBA& a, const SketchRGBA& b, float t);

// Each channel as 8 bits: 0 at or below 0, 255 at or above 1, else rounded to nearest.
gfx::Color sketchColor(const SketchRGBA& colour);
