#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>

namespace gfx
{
class Canvas;
class Surface;
} // namespace gfx

// Draws with the drawing layer where juce paints (tooltips, popup-menu items): draw paints, in
// the area's units, into a cleared image at the physical pixel scale of g, which is then drawn
// into the area. Nothing for an area of zero width or height; an empty function throws
// std::bad_function_call.
void drawSkiaIntoGraphics(juce::Graphics& g, const std::function<void(gfx::Canvas*)>& draw,
                          juce::Rectangle<float> area);

// A juce ARGB image in memory of its own, which the drawing layer can paint into.
juce::Image makeSkiaImage(int width, int height, bool clear);

// A surface of the drawing layer over the image's pixels, valid as long as the image. juce's ARGB
// is premultiplied B, G, R, A bytes on Linux, exactly what the drawing layer paints, so nothing is
// converted. Null when the image cannot give its pixels.
std::shared_ptr<gfx::Surface> surfaceOverImage(juce::Image& image);

// Tells juce (and the image's caches) that the pixels were painted.
void imagePixelsChanged(juce::Image& image);

// Draws an image made at the pixel scale into (x, y) in g's units, stretched to fit, with low
// resampling quality, in a saved graphics state.
void drawScaledImage(juce::Graphics& g, const juce::Image& image, float x, float y, float scale);
