#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Surface.h"
#include "ui/foundation/ZebGPUGeometry.h"
#include "ui/foundation/ZebScaffoldRoad.h"

#include <memory>
#include <vector>

// A scaffold's texture on the software road: a copy of its pixels taken at the repaint, and the
// place it is drawn at.
struct ZebSoftwareTexture
{
    int width = 0;
    int height = 0;
    std::shared_ptr<const gfx::Image> image;
    ZebGPUPoint position;
};

// A translucent scaffold's layer on the software road: a raster surface of the texture's size
// and place, and what was composited into it the last time its subtree changed.
struct ZebSoftwareLayer
{
    std::shared_ptr<gfx::Surface> surface;
    std::shared_ptr<const gfx::Image> content;
    ZebGPUPoint position;
    float alpha = 1.0f;
};

// The software road: the composition tree drawn into one window-sized raster canvas, each
// scaffold's pixels at their place with their clip (painted into them) and, through a layer, the
// opacity of a translucent subtree. It takes the place of the GL road where OpenGL cannot be used;
// the scaffolds are prepared and repainted exactly as on the GL road. Made for one frame, on the
// thread that paints the window.
class ZebSoftwareCompositor final : public ZebScaffoldRoad
{
public:
    // The window canvas's pixel (0, 0) is window pixel (0, 0).
    ZebSoftwareCompositor(gfx::Canvas& window, float renderingScale, float zoom);

    float renderingScale() const override { return scale; }
    float zoom() const override { return zoomFactor; }

    bool hasTexture(const Scaffold& scaffold) const override;
    void makeTexture(Scaffold& scaffold, int width, int height) override;
    void releaseTexture(Scaffold& scaffold) override;

    bool hasLayer(const Scaffold& scaffold) const override;
    void makeLayer(Scaffold& scaffold) override;
    void resizeLayer(Scaffold& scaffold, int width, int height) override;
    void releaseLayer(Scaffold& scaffold) override;
    void setLayerAlpha(Scaffold& scaffold, float alpha) override;

    void place(Scaffold& scaffold, float x, float y) override;
    void upload(Scaffold& scaffold, float x, float y) override;

    void drawTexture(const Scaffold& scaffold) override;
    void beginLayer(Scaffold& scaffold) override;
    void endLayer(Scaffold& scaffold) override;
    void drawLayer(const Scaffold& scaffold) override;

private:
    struct Target
    {
        gfx::Canvas* canvas;
        ZebGPUPoint origin;
    };

    void draw(const gfx::Image& image, ZebGPUPoint position, const gfx::Paint* paint) const;

    float scale;
    float zoomFactor;
    // The window at the bottom, the layers being composited above it.
    std::vector<Target> targets;
};
