#pragma once

#include "ui/foundation/ZebGPUContext.h"
#include "ui/foundation/ZebScaffoldRoad.h"

// The GL road of the scaffolds: textures and layers are GPU objects listed in the GPU context
// (which owns them and frees them at the end of a frame once their release is requested); the
// scaffold keeps weak references. OpenGL thread, with the context current.
class ZebGLRoad final : public ZebScaffoldRoad
{
public:
    explicit ZebGLRoad(ZebGPUContext& gpu) : gpu(gpu) {}

    // Flags the scaffold's texture and layer for release and forgets them; any thread.
    static void requestRelease(Scaffold& scaffold);

    float renderingScale() const override { return gpu.renderingScale; }
    float zoom() const override { return gpu.zoom; }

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
    ZebGPUContext& gpu;
};
