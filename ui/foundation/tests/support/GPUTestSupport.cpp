/*
 * Supplies both ends of a GPU test: source pixels painted on the CPU and uploaded as textures, and
 * a window frame to composite them into and read back. WindowFrame and uploadedTexture need the GL
 * context current, so they are used on its thread.
 */
#include "ui/foundation/tests/support/GPUTestSupport.h"

#include <stdexcept>

using namespace juce::gl;

std::vector<std::uint32_t> paintPixels(int width, int height, const std::function<void(gfx::Canvas&)>& painter)
{
    // The surface draws straight into this vector, so no copy back is needed; a row is width * 4
    // bytes.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), 0u);
    const auto surface = gfx::Surface::MakeRasterDirect(width, height, pixels.data(),
                                                        static_cast<std::size_t>(width) * 4);
    if (surface == nullptr || surface->getCanvas() == nullptr)
        throw std::runtime_error("can't paint the test pixels");
    painter(*surface->getCanvas());
    return pixels;
}

gfx::Paint fill(gfx::Color colour)
{
    gfx::Paint paint;
    paint.color = colour;
    return paint;
}

std::shared_ptr<ZebTexture> uploadedTexture(int width, int height, const std::vector<std::uint32_t>& pixels, float x,
                                            float y)
{
    auto texture = std::make_shared<ZebTexture>(width, height);
    texture->upload(pixels.data(), x, y);
    return texture;
}

WindowFrame::WindowFrame(ZebGPUContext& gpu_, int width, int height, std::array<float, 4> clearColour)
    : gpu(gpu_), target(0, false, {0, 0}, {static_cast<float>(width), static_cast<float>(height)})
{
    // The context is handed the address of a member, so the frame must stay where it is until the
    // destructor pops it.
    gpu.pushRenderTarget(&target);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // The source already carries its alpha: 128 at alpha 128 over 200 gives 128 + 200 * 127 / 255,
    // about 228.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

WindowFrame::~WindowFrame()
{
    gpu.popRenderTarget();
}

RGBAImage WindowFrame::read() const
{
    return GLTestWindow::readPixels(0, 0, static_cast<int>(target.size.width), static_cast<int>(target.size.height));
}
