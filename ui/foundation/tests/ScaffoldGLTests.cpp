// Preparing and compositing drawn components on a real OpenGL context: texture sizes, repaints
// after zoom changes, moves and opacity changes, layers, and what a painterless component draws.

#include "ui/foundation/ZebRenderTarget.h"
#include "ui/foundation/ZebTexture.h"
#include "ui/foundation/tests/support/GPUTestSupport.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace scaffold_gl_tests {

using namespace juce::gl;

namespace
{
constexpr std::uint32_t opaqueRed = 0xFFFF0000u;
constexpr std::uint32_t opaqueBlue = 0xFF0000FFu;

std::shared_ptr<ZebTexture> textureOf(const juce::ZebSkiaComponent& component)
{
    return component.scaffold->texture.lock();
}
} // namespace

// A component of 100 x 20 at rendering scale 2 gets ceil(100 x 2 + 1) x ceil(20 x 2 + 1)
// texels: one more each way for the sub-pixel offset; its pixels take 4 bytes each.
TEST(Scaffold, TextureIsTheScaledSizePlusOnePixel)
{
    GLCompositor gl(240, 80);
    juce::Component root;
    root.setBounds(0, 0, 120, 40);
    DrawnBox box(&root, {10, 10, 100, 20}, opaqueRed);
    const RGBAImage drawn = gl.frame(publishTree(root), 2.0f, 1.0f);
    saveTestImage(drawn);

    const auto texture = textureOf(box);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 201);
    EXPECT_EQ(texture->height, 41);
    EXPECT_EQ(box.scaffold->pixels.size(), 32964u);
    // Painted at window pixels (20, 20) to (220, 60).
    EXPECT_EQ(drawn.at(20, 20), rgba(255, 0, 0));
    EXPECT_EQ(drawn.at(219, 59), rgba(255, 0, 0));
    EXPECT_EQ(drawn.at(220, 30), rgba(0, 0, 0));
    EXPECT_EQ(drawn.at(30, 60), rgba(0, 0, 0));
}

// Only the editor zoom changes: the pixel scale changes, so every texture is made anew and every
// component painted again, children included.
TEST(Scaffold, ZoomChangeRecreatesEveryTextureAndRepaintsEverything)
{
    GLCompositor gl(200, 120);
    juce::Component root;
    root.setBounds(0, 0, 100, 60);
    DrawnBox parent(&root, {0, 0, 80, 50}, opaqueRed);
    DrawnBox child(&parent, {10, 10, 30, 20}, opaqueBlue);
    const auto tree = publishTree(root);
    gl.frame(tree);
    gl.frame(tree);
    const std::vector<std::shared_ptr<ZebTexture>> before = {textureOf(parent), textureOf(child)};
    ASSERT_EQ(parent.paints(), 1);
    ASSERT_EQ(child.paints(), 1);

    const RGBAImage drawn = gl.frame(tree, 1.0f, 1.5f);
    saveTestImage(drawn);
    EXPECT_NE(textureOf(parent), before[0]);
    EXPECT_NE(textureOf(child), before[1]);
    EXPECT_EQ(textureOf(parent)->width, 121);
    EXPECT_EQ(textureOf(child)->height, 31);
    EXPECT_TRUE(before[0]->releaseRequested.load());
    EXPECT_TRUE(before[1]->releaseRequested.load());
    EXPECT_EQ(parent.paints(), 2);
    EXPECT_EQ(child.paints(), 2);
}

// Opacity 0.5 composites the subtree through a layer drawn at half strength; back at 1.0 the
// layer is released in the same prepare and the texture is drawn directly again.
TEST(Scaffold, TranslucentComponentGoesThroughALayerOnlyWhileTranslucent)
{
    GLCompositor gl(60, 40);
    juce::Component root;
    root.setBounds(0, 0, 60, 40);
    DrawnBox box(&root, {10, 10, 40, 20}, opaqueRed);
    gl.frame(publishTree(root));
    EXPECT_TRUE(box.scaffold->renderTarget.expired());

    box.setAlpha(0.5f);
    const RGBAImage half = gl.frame(publishTree(root));
    saveTestImage(half, "half");
    const auto layer = box.scaffold->renderTarget.lock();
    ASSERT_NE(layer, nullptr);
    // juce keeps the alpha as a byte: 0.5 is stored as 128 / 255.
    EXPECT_FLOAT_EQ(layer->colourTexture->extraAlpha, 128.0f / 255.0f);
    EXPECT_NEAR(half.at(20, 20)[0], 128, 1);
    EXPECT_EQ(half.at(5, 5), rgba(0, 0, 0));

    box.setAlpha(1.0f);
    const RGBAImage full = gl.frame(publishTree(root));
    saveTestImage(full, "full");
    EXPECT_TRUE(box.scaffold->renderTarget.expired());
    EXPECT_TRUE(layer->releaseRequested.load());
    EXPECT_EQ(full.at(20, 20), rgba(255, 0, 0));
}

// A component that moves every frame keeps its texture and is only placed anew; three prepares
// after the last move it is painted once more at its exact place.
TEST(Scaffold, MovingComponentIsRepaintedOnlyOnTheThirdFrameAfterItStops)
{
    GLCompositor gl(120, 60);
    juce::Component root;
    root.setBounds(0, 0, 120, 60);
    DrawnBox box(&root, {0, 10, 20, 20}, opaqueRed);
    gl.frame(publishTree(root));
    ASSERT_EQ(box.paints(), 1);

    RGBAImage drawn;
    for (int frame = 1; frame <= 10; ++frame)
    {
        box.setTopLeftPosition(frame * 5, 10);
        drawn = gl.frame(publishTree(root));
        EXPECT_EQ(box.paints(), 1) << "moving, frame " << frame;
        EXPECT_EQ(box.scaffold->framesSinceMove, 1);
    }
    saveTestImage(drawn);
    // The moved texture is drawn at the new place: x 50 to 70.
    EXPECT_EQ(drawn.at(50, 15), rgba(255, 0, 0));
    EXPECT_EQ(drawn.at(49, 15), rgba(0, 0, 0));
    EXPECT_EQ(drawn.at(69, 15), rgba(255, 0, 0));
    EXPECT_EQ(drawn.at(70, 15), rgba(0, 0, 0));

    const std::vector<int> paintsAfterStillFrames = {1, 1, 2, 2, 2};
    const auto tree = publishTree(root);
    for (std::size_t still = 0; still < paintsAfterStillFrames.size(); ++still)
    {
        gl.frame(tree);
        EXPECT_EQ(box.paints(), paintsAfterStillFrames[still]) << "still frame " << still + 1;
    }
}

// Without a painter the texture is cleared and nothing else: fully transparent texels, and the
// window keeps its clear colour where the component lies.
TEST(Scaffold, ComponentWithoutPainterGivesATransparentTexture)
{
    GLCompositor gl(40, 30);
    juce::Component root;
    root.setBounds(0, 0, 40, 30);
    juce::ZebComponent bare;
    bare.setBounds(5, 5, 20, 10);
    root.addAndMakeVisible(bare);
    const RGBAImage drawn = gl.frame(publishTree(root));
    saveTestImage(drawn);

    std::vector<std::uint8_t> texels;
    gl.run([&](ZebGPUContext&) {
        const auto texture = textureOf(bare);
        ASSERT_NE(texture, nullptr);
        texels.assign(static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4, 0xAB);
        glBindTexture(GL_TEXTURE_2D, texture->id);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    });
    ASSERT_EQ(texels.size(), 21u * 11u * 4u);
    EXPECT_EQ(std::count(texels.begin(), texels.end(), 0), static_cast<long>(texels.size()));
    EXPECT_EQ(drawn.at(10, 10), rgba(0, 0, 0));
}

}  // namespace scaffold_gl_tests
