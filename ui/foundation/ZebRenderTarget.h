#pragma once

#include "ui/foundation/ZebGL.h"
#include "ui/foundation/ZebGPUGeometry.h"
#include "ui/foundation/ZebGPUReleasable.h"
#include "ui/foundation/ZebTexture.h"

#include <memory>

// A framebuffer to draw into: the window's (framebuffer 0) or a layer with a colour texture of
// its own. OpenGL thread only.
class ZebRenderTarget : public ZebGPUReleasable
{
public:
    // A target over an existing framebuffer; release deletes it only when owned.
    ZebRenderTarget(GLuint framebuffer, bool ownsFramebuffer, ZebGPUPoint position, ZebGPUSize size);
    // A layer: a new framebuffer that the target owns (attach its colour texture next).
    static std::shared_ptr<ZebRenderTarget> withNewFramebuffer(ZebGPUPoint position, ZebGPUSize size);

    // Replaces the colour texture by a new one of the target's size (truncated to whole pixels)
    // at its position, attached as colour attachment 0 and drawn flipped. Nothing for the window.
    void attachTexture();

    void release() override;

    GLuint framebuffer = 0;
    bool ownsFramebuffer = false;
    // Where the target's pixel (0, 0) lies in window pixels.
    ZebGPUPoint position;
    ZebGPUSize size;
    std::shared_ptr<ZebTexture> colourTexture;

private:
    void releaseColourTexture();
};
