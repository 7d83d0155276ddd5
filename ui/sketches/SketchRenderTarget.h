#pragma once

#include "platform/gfx/Surface.h"
#include "product/CanvasTypes.h"
#include "ui/foundation/ZebTexture.h"
#include "vector/KRNArray.h"

#include <memory>

// What one widget renders into: a raster surface over pixel memory of its own (aligned for the
// vector kernels), whose canvas draws in canvas units relative to the widget's layout origin at
// the device scale, and on the GL road the texture its pixels go up to. The pixels' top-left
// corner lies on a whole window pixel, the origin.
struct SketchRenderTarget
{
    // For a layout rectangle at a scale (window pixels per canvas unit). The texture is made only
    // with `withTexture` (OpenGL thread, context current). Throws std::bad_alloc when the pixel
    // memory cannot be had.
    SketchRenderTarget(const CanvasRect& bounds, float scale, bool withTexture);

    SketchRenderTarget(const SketchRenderTarget&) = delete;
    SketchRenderTarget& operator=(const SketchRenderTarget&) = delete;

    // Surface, canvas and pixel memory, and the texture when asked for.
    bool isComplete(bool withTexture) const;
    gfx::Canvas* canvas() const { return surface != nullptr ? surface->getCanvas() : nullptr; }
    // The pixels to the texture, placed at the origin.
    void upload();
    // Frees the texture's GL objects (OpenGL thread, context current); harmless without one.
    void release();

    int width = 0;
    int height = 0;
    float originX = 0.0f;
    float originY = 0.0f;
    KRNArray<char> pixels;
    std::shared_ptr<gfx::Surface> surface;
    std::shared_ptr<ZebTexture> texture;
};
