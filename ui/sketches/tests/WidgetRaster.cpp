/*
 * Draws a widget's frames into the raster target and reads them back as 32-bit words, which the
 * comparison and the screenshot both go through.
 */
#include "ui/sketches/tests/WidgetRaster.h"

#include <cstring>

void WidgetRaster::render(KRNSketch& widget, gfx::Color background, bool fullRedraw)
{
    target.canvas()->clear(background);
    // Marking comes first, so that layers which animate are already due when render looks at their
    // states.
    widget.markAnimatingLayers();
    widget.render(target.canvas(), fullRedraw);
}

std::uint32_t WidgetRaster::pixel(int x, int y) const
{
    std::uint32_t word = 0;
    std::memcpy(&word, target.pixels.data() + (static_cast<std::size_t>(y) * target.width + x) * 4, 4);
    return word;
}

int WidgetRaster::differingPixels(const WidgetRaster& other) const
{
    int differing = 0;
    // The loop runs over this raster's size, so the other one must be at least as large.
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x)
            differing += pixel(x, y) != other.pixel(x, y) ? 1 : 0;
    return differing;
}

std::string WidgetRaster::save(const std::string& suffix) const
{
    RGBAImage image;
    image.width = target.width;
    image.height = target.height;
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x)
        {
            const std::uint32_t p = pixel(x, y);
            const unsigned a = p >> 24;
            const auto channel = [a](unsigned premultiplied) {
                // Undoes the premultiplication, rounding to nearest: 102 at alpha 102 gives (102 *
                // 255 + 51) / 102 = 255. Alpha 0 would divide by zero and yields 0.
                return static_cast<std::uint8_t>(a == 0 ? 0 : (premultiplied * 255 + a / 2) / a);
            };
            image.pixels.push_back(
                {channel((p >> 16) & 0xff), channel((p >> 8) & 0xff), channel(p & 0xff), static_cast<std::uint8_t>(a)});
        }
    return saveTestImage(image, suffix);
}
