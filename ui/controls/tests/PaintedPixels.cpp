/*
 * Examines painted rasters for the drawing tests: one function finds the bounds of the visible
 * pixels, the other flattens a raster onto a backdrop and saves it as an image.
 */
#include "ui/controls/tests/PaintedPixels.h"

#include "ui/foundation/tests/support/TestImages.h"

#include <algorithm>

InkBox inkBox(const gfxtest::Raster& raster, unsigned alphaThreshold)
{
    InkBox box;
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
        {
            if (raster.alphaAt(x, y) <= alphaThreshold)
                continue;
            // The first pixel replaces the box outright, since min() against the initial zeros
            // would pin left and top to 0. A lone pixel at (3, 5) gives (3, 5, 4, 6).
            if (box.empty)
                box = {x, y, x + 1, y + 1, false};
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
}

std::string saveScreenshot(const gfxtest::Raster& raster, const std::string& suffix, gfx::Color backdrop)
{
    RGBAImage image{raster.width, raster.height, {}};
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
        {
            const std::uint32_t px = raster.at(x, y);
            const unsigned a = px >> 24;
            // The channel is already multiplied by alpha, so only the backdrop is scaled: 128 at
            // alpha 128 over white gives 128 + 127 = 255.
            const auto over = [a](unsigned premultiplied, unsigned below) {
                return static_cast<std::uint8_t>(std::min(255u, premultiplied + (255 - a) * below / 255));
            };
            image.pixels.push_back({over(gfxtest::channelR(px), gfx::ColorGetR(backdrop)),
                                    over(gfxtest::channelG(px), gfx::ColorGetG(backdrop)),
                                    over(gfxtest::channelB(px), gfx::ColorGetB(backdrop)), 255});
        }
    return saveTestImage(image, suffix);
}
