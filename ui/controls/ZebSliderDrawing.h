#pragma once

#include "platform/gfx/Canvas.h"
#include "ui/controls/ZebSliderGeometry.h"

namespace juce
{
// The thumb transform as the drawing layer's matrix.
gfx::Matrix toMatrix(const AffineTransform& transform);

// Draws a slider's thumb, shadow and body, in its style; the canvas is in slider coordinates.
// `accent` is the parameter's colour for the theme (opaque), `surface` the theme's surface colour.
// Leaves the canvas's transform and clip as it found them.
void drawSliderThumb(gfx::Canvas& canvas, const ZebSliderGeometry& geometry, const ZebRect& thumb, float sliderHeight,
                     gfx::Color accent, bool dark, gfx::Color surface);
} // namespace juce
