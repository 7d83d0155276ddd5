// The textured quad on a real OpenGL context: where it lands, how it blends, the red-blue swizzle
// of uploads and the orientation of render-target textures.

#include "ui/foundation/tests/support/GPUTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace gpu_drawing_tests {

using namespace juce::gl;

namespace
{
constexpr gfx::Color opaqueRed = 0xFFFF0000u;
constexpr gfx::Color opaqueGreen = 0xFF00FF00u;
constexpr gfx::Color opaqueBlue = 0xFF0000FFu;
constexpr gfx::Color opaqueWhite = 0xFFFFFFFFu;

const RGBAImage::Pixel black = rgba(0, 0, 0);
const RGBAImage::Pixel white = rgba(255, 255, 255);
const RGBAImage::Pixel red = rgba(255, 0, 0);
const RGBAImage::Pixel blue = rgba(0, 0, 255);

// Counts the pixels of a colour inside and outside a rectangle (x, y, width, height, top row first).
struct Coverage
{
    int inside = 0;
    int outside = 0;
};

Coverage coverage(const RGBAImage& image, const RGBAImage::Pixel& colour, std::array<int, 4> rect)
{
    Coverage counted;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) == colour)
            {
                const bool in = x >= rect[0] && x < rect[0] + rect[2] && y >= rect[1] && y < rect[1] + rect[3];
                ++(in ? counted.inside : counted.outside);
            }
    return counted;
}

std::array<float, 4> locUniform(const Shader& shader)
{
    std::array<float, 4> loc{};
    glGetUniformfv(shader.program, glGetUniformLocation(shader.program, "Loc"), loc.data());
    return loc;
}
} // namespace

// A 10 x 10 white texture at window position (5, 5), drawn into the window (100 x 50) or into a
// layer whose pixel (0, 0) lies at (5, 5): "Loc" turns window y (down) into GL y (up), the quad
// hanging down from Loc.y, and the pixels land where the window coordinates say.
TEST(GPULayer, LocUniformPlacesTheQuadFromWindowCoordinates)
{
    struct Case
    {
        const char* name;
        bool layer;
        ZebGPUPoint targetPosition;
        ZebGPUSize targetSize;
        std::array<float, 4> loc;
        // Where the white square is in the target's pixels, top row first.
        std::array<int, 4> square;
    };
    const std::array<Case, 2> cases = {{
        {"window", false, {0, 0}, {100, 50}, {5, 45, 10, 10}, {5, 5, 10, 10}},
        {"layer", true, {5, 5}, {40, 30}, {0, 30, 10, 10}, {0, 0, 10, 10}},
    }};
    GLTestWindow window(100, 50);
    for (const Case& c : cases)
    {
        std::array<float, 4> loc{};
        RGBAImage drawn;
        window.run([&] {
            ZebGPUContext gpu;
            {
                WindowFrame frame(gpu, 100, 50);
                const auto texture = uploadedTexture(
                    10, 10, paintPixels(10, 10, [](gfx::Canvas& canvas) { canvas.clear(opaqueWhite); }), 5, 5);
                std::shared_ptr<ZebRenderTarget> layer;
                if (c.layer)
                {
                    layer = ZebRenderTarget::withNewFramebuffer(c.targetPosition, c.targetSize);
                    layer->attachTexture();
                    gpu.pushRenderTarget(layer.get());
                    glClearColor(0, 0, 0, 1);
                    glClear(GL_COLOR_BUFFER_BIT);
                }
                gpu.quad->drawTexture(*texture);
                loc = locUniform(*gpu.quad->shader);
                drawn = c.layer ? GLTestWindow::readPixels(0, 0, 40, 30) : frame.read();
                if (c.layer)
                {
                    gpu.popRenderTarget();
                    layer->release();
                }
                texture->release();
            }
            gpu.releaseAll();
        });
        saveTestImage(drawn, c.name);
        EXPECT_EQ(loc, c.loc) << c.name;
        const Coverage square = coverage(drawn, white, c.square);
        EXPECT_EQ(square.inside, 100) << c.name;
        EXPECT_EQ(square.outside, 0) << c.name;
    }
}

// Premultiplied red at alpha 0.5 (bytes 128, 0, 0, 128) over the window cleared to grey 0.2
// (51): one x source plus (1 - 128/255) x destination gives 153, 25, 25.
TEST(GPULayer, PremultipliedColourBlendsOverTheClearedWindow)
{
    GLTestWindow window(40, 20);
    RGBAImage drawn;
    window.run([&] {
        ZebGPUContext gpu;
        {
            WindowFrame frame(gpu, 40, 20, {0.2f, 0.2f, 0.2f, 1.0f});
            const auto texture = uploadedTexture(
                20, 20, paintPixels(20, 20, [](gfx::Canvas& canvas) { canvas.clear(0x80FF0000u); }), 0, 0);
            gpu.quad->drawTexture(*texture);
            drawn = frame.read();
            texture->release();
        }
        gpu.releaseAll();
    });
    saveTestImage(drawn);
    EXPECT_EQ(drawn.at(10, 10), rgba(153, 25, 25));
    EXPECT_EQ(drawn.at(30, 10), rgba(51, 51, 51));
}

// The same painted bytes go up once as GL_RGBA with the texture's red-blue swizzle and once as
// GL_BGRA into a plain texture; both are drawn side by side and must give the same pixels, with
// the painted colours where they were painted.
TEST(GPULayer, SwizzledUploadDrawsTheSamePixelsAsABGRAUpload)
{
    constexpr int width = 64;
    constexpr int height = 32;
    const auto pixels = paintPixels(width, height, [](gfx::Canvas& canvas) {
        gfx::Paint gradient;
        gradient.shader = gfx::Shader::LinearGradient({0, 0}, {width, 0}, 0xFFFF8000u, 0x400040FFu);
        canvas.drawPaint(gradient);
        canvas.drawRect(gfx::Rect::MakeXYWH(2, 2, 8, 8), fill(opaqueRed));
        canvas.drawRect(gfx::Rect::MakeXYWH(12, 2, 8, 8), fill(opaqueGreen));
        canvas.drawRect(gfx::Rect::MakeXYWH(22, 2, 8, 8), fill(opaqueBlue));
        gfx::Paint circle = fill(0xC0FFFF00u);
        circle.antiAlias = true;
        canvas.drawCircle(48, 20, 10, circle);
    });
    GLTestWindow window(2 * width, height);
    RGBAImage drawn;
    window.run([&] {
        ZebGPUContext gpu;
        {
            WindowFrame frame(gpu, 2 * width, height);
            const auto swizzled = uploadedTexture(width, height, pixels, 0, 0);
            ZebTexture plain(width, height);
            glBindTexture(GL_TEXTURE_2D, plain.id);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
            plain.position = {static_cast<float>(width), 0};
            gpu.quad->drawTexture(*swizzled);
            gpu.quad->drawTexture(plain);
            drawn = frame.read();
            swizzled->release();
            plain.release();
        }
        gpu.releaseAll();
    });
    saveTestImage(drawn);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differing += drawn.at(x, y) != drawn.at(x + width, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(drawn.at(5, 5), red);
    EXPECT_EQ(drawn.at(15, 5), rgba(0, 255, 0));
    EXPECT_EQ(drawn.at(25, 5), blue);
}

// A layer holding a picture with red above blue is drawn into the window twice: with flipY it
// comes out upright, without it upside down. Its colours come through unswapped, because a
// layer's texture is rendered to, not uploaded.
TEST(GPULayer, RenderTargetTextureIsUprightOnlyWithFlipY)
{
    GLTestWindow window(100, 40);
    RGBAImage drawn;
    bool windowTargetHasNoTexture = false;
    window.run([&] {
        ZebGPUContext gpu;
        {
            WindowFrame frame(gpu, 100, 40);
            const auto picture = uploadedTexture(
                40, 40,
                paintPixels(40, 40,
                            [](gfx::Canvas& canvas) {
                                canvas.drawRect(gfx::Rect::MakeXYWH(0, 0, 40, 20), fill(opaqueRed));
                                canvas.drawRect(gfx::Rect::MakeXYWH(0, 20, 40, 20), fill(opaqueBlue));
                            }),
                0, 0);
            const auto layer = ZebRenderTarget::withNewFramebuffer({0, 0}, {40, 40});
            layer->attachTexture();
            gpu.pushRenderTarget(layer.get());
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            gpu.quad->drawTexture(*picture);
            gpu.popRenderTarget();

            ZebTexture& layerTexture = *layer->colourTexture;
            gpu.quad->drawTexture(layerTexture);
            layerTexture.flipY = false;
            layerTexture.position = {60, 0};
            gpu.quad->drawTexture(layerTexture);
            drawn = frame.read();

            ZebRenderTarget windowTarget(0, false, {0, 0}, {100, 40});
            windowTarget.attachTexture();
            windowTargetHasNoTexture = windowTarget.colourTexture == nullptr;
            layer->release();
            picture->release();
        }
        gpu.releaseAll();
    });
    saveTestImage(drawn);
    EXPECT_EQ(drawn.at(20, 5), red);
    EXPECT_EQ(drawn.at(20, 35), blue);
    EXPECT_EQ(drawn.at(80, 5), blue);
    EXPECT_EQ(drawn.at(80, 35), red);
    EXPECT_EQ(drawn.at(50, 20), black);
    EXPECT_TRUE(windowTargetHasNoTexture);
}

}  // namespace gpu_drawing_tests
