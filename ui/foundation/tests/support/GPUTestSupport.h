#pragma once

// What the GPU layer's tests share: source pixels painted with the drawing layer, and a frame on
// the test window's framebuffer.

#include "platform/gfx/Gfx.h"
#include "ui/foundation/ZebGPUContext.h"
#include "ui/foundation/tests/support/GLTestWindow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// width x height pixels of the drawing layer (premultiplied, B, G, R, A bytes), transparent
// before the painter runs.
std::vector<std::uint32_t> paintPixels(int width, int height, const std::function<void(gfx::Canvas&)>& painter);

// A filled paint of one colour (0xAARRGGBB, not premultiplied).
gfx::Paint fill(gfx::Color colour);

// A texture holding the pixels, placed at (x, y).
std::shared_ptr<ZebTexture> uploadedTexture(int width, int height, const std::vector<std::uint32_t>& pixels, float x,
                                            float y);

// The window's framebuffer as the bottom render target of a GPU context, pushed for the
// object's life and cleared to the colour (GL floats); blending as the compositor sets it
// (premultiplied: one, one minus source alpha).
class WindowFrame
{
public:
    WindowFrame(ZebGPUContext& gpu, int width, int height, std::array<float, 4> clearColour = {0, 0, 0, 1});
    ~WindowFrame();

    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // The whole window, top row first.
    RGBAImage read() const;

private:
    ZebGPUContext& gpu;
    ZebRenderTarget target;
};

// The pixel as (R, G, B, A).
inline RGBAImage::Pixel rgba(int r, int g, int b, int a = 255)
{
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)};
}
