#pragma once

// Colours of the visualisations as four floats 0..1, and their hue, saturation and lightness.

struct RGBA
{
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 1.0f;
};

struct HSL
{
    // Degrees 0..360.
    float hue = 0.0f, saturation = 0.0f, lightness = 0.0f;
};

HSL toHSL(const RGBA& colour);
// Alpha 1; a hue outside 0..360 (not a number) gives the grey m = l - c/2.
RGBA fromHSL(const HSL& hsl);

// The colour t of the way from a to b in hue (the short way round), saturation and lightness; a
// grey takes the other colour's hue. Alpha is interpolated linearly.
RGBA interpolateColorHSL(const RGBA& a, const RGBA& b, float t);

// ARGB bytes: each channel 0 at or below 0, 255 at or above 1, else rounded to nearest.
unsigned colourBytes(const RGBA& colour);
