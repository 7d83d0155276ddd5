#pragma once

#include "ui/foundation/ZebGL.h"
#include "ui/foundation/ZebGPUGeometry.h"
#include "ui/foundation/ZebGPUReleasable.h"

// A 2-D texture with 8-bit RGBA storage, linear filtering and edges clamped, drawn as one quad by
// SingleQuadRender. OpenGL thread only.
class ZebTexture : public ZebGPUReleasable
{
public:
    // Allocates level 0 (no data); the quad size is the texture size.
    ZebTexture(int width, int height);

    // Replaces the whole texture with width x height premultiplied pixels of the drawing layer,
    // tightly packed, and places the quad's top-left at (x, y).
    //
    // The drawing layer's pixels are B, G, R, A bytes. They go up as GL_RGBA, unconverted, and the
    // texture's swizzle swaps red and blue back when it is sampled: drivers that keep RGBA storage
    // (Mesa's software rasteriser among them) convert a GL_BGRA upload pixel by pixel on the CPU,
    // many times slower, for the same drawn pixels. A render target's colour texture is never
    // uploaded and keeps the plain order its framebuffer writes.
    void upload(const void* pixels, float x, float y);

    void release() override;

    GLuint id = 0;
    // Texels to shift the sampled area by (divided by the size when drawn).
    ZebGPUPoint sourceOffset;
    int width = 0;
    int height = 0;
    ZebGPUSize quadSize;
    // Top-left of the quad; the current render target's position is subtracted when drawn.
    ZebGPUPoint position;
    // Set for a render target's colour texture, whose rows are stored bottom-up.
    bool flipY = false;
    // Multiplies all four channels when drawn.
    float extraAlpha = 1.0f;
};
