#pragma once

// A widget's frames rendered at scale 1 into a raster target of its area, read back pixel by
// pixel and saved as screenshots.

#include "ui/foundation/tests/support/TestImages.h"
#include "ui/sketches/KRNSketch.h"
#include "ui/sketches/SketchRenderTarget.h"

#include <cstdint>
#include <string>

struct WidgetRaster
{
    explicit WidgetRaster(const KRNSketch& widget) : target(widget.layout->bounds, 1.0f, false) {}

    // One frame as the host draws it: the animating layers are marked, then due layers redrawn
    // and all composited over the background.
    void render(KRNSketch& widget, gfx::Color background, bool fullRedraw = false);

    // Premultiplied 0xAARRGGBB.
    std::uint32_t pixel(int x, int y) const;
    // True when the pixel differs from the background.
    bool inked(int x, int y, gfx::Color background) const { return pixel(x, y) != background; }
    // How many pixels differ from another raster of the same widget.
    int differingPixels(const WidgetRaster& other) const;
    std::string save(const std::string& suffix = {}) const;

    SketchRenderTarget target;
};
