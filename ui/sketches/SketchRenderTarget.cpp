/*
 * Pairs a raster surface with pixel memory it draws into directly and, when asked, a texture that
 * receives those pixels. The constructor fixes size and origin, drawing goes through canvas(), and
 * upload() then copies the result.
 */
#include "ui/sketches/SketchRenderTarget.h"

#include "platform/gfx/Canvas.h"

#include <cmath>
#include <cstddef>

SketchRenderTarget::SketchRenderTarget(const CanvasRect& bounds, float scale, bool withTexture)
{
    const float px = bounds.x * scale;
    const float py = bounds.y * scale;
    originX = std::floor(px);
    originY = std::floor(py);
    // Measured from the floored origin: x 10.5, width 20 and scale 1.5 start at 15.75, so the
    // origin is 15 and the width ceil(30.75) = 31.
    width = static_cast<int>(std::ceil(px + bounds.width * scale - originX));
    height = static_cast<int>(std::ceil(py + bounds.height * scale - originY));
    if (width <= 0 || height <= 0)
        return;
    pixels = KRNArray<char>(static_cast<unsigned>(width * height * 4));
    surface = gfx::Surface::MakeRasterDirect(width, height, pixels.data(), static_cast<std::size_t>(width) * 4);
    if (gfx::Canvas* target = canvas())
    {
        // Translated before scaling, so the fractional offset counts in window pixels.
        target->translate(px - originX, py - originY);
        target->scale(scale, scale);
    }
    if (withTexture)
        texture = std::make_shared<ZebTexture>(width, height);
}

bool SketchRenderTarget::isComplete(bool withTexture) const
{
    return canvas() != nullptr && !pixels.empty() && (!withTexture || texture != nullptr);
}

void SketchRenderTarget::upload()
{
    if (texture != nullptr)
        texture->upload(pixels.data(), originX, originY);
}

void SketchRenderTarget::release()
{
    if (texture != nullptr)
        texture->release();
    texture.reset();
}
