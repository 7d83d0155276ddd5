// The software road against the GL road: the same small tree (nested components, a translucent
// subtree, clipped children, a plain juce component walked through) composited both ways.

#include "ui/foundation/tests/support/GPUTestSupport.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace software_composite_tests {

namespace
{
// A window of 120 x 80 units: a panel with a disc, a translucent box inside it whose child hangs
// over its edge (clipped to it), and a plain component holding a drawn box that hangs over the
// panel's edge.
struct Tree
{
    Tree()
    {
        root.setBounds(0, 0, 120, 80);
        holder.setBounds(60, 30, 60, 50);
        panel.addAndMakeVisible(holder);
        translucent.setAlpha(0.5f);
    }

    juce::Component root;
    DrawnBox panel{&root, {10, 10, 100, 60}, 0xFF203040u, 0xFFE0C020u};
    DrawnBox translucent{&panel, {5, 5, 40, 30}, 0xFFFF4000u, 0x8000FF80u};
    DrawnBox overhanging{&translucent, {25, 15, 30, 30}, 0xC00060FFu};
    juce::Component holder;
    DrawnBox clipped{&holder, {20, 10, 40, 30}, 0xFF80FF00u, 0xFF000000u};
};

int largestChannelDifference(const RGBAImage& a, const RGBAImage& b)
{
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        for (std::size_t c = 0; c < 4; ++c)
            largest = std::max(largest, std::abs(a.pixels[i][c] - b.pixels[i][c]));
    return largest;
}
} // namespace

TEST(SoftwareCompositor, MatchesTheGLCompositeWithinOneStep)
{
    constexpr float scale = 2.0f;
    GLCompositor gl(240, 160);
    Tree glTree;
    Tree softwareTree;
    const RGBAImage viaGL = gl.frame(publishTree(glTree.root), scale);
    const RGBAImage viaSoftware = softwareFrame(publishTree(softwareTree.root), 240, 160, scale);
    saveTestImage(viaGL, "gl");
    saveTestImage(viaSoftware, "software");

    ASSERT_EQ(viaGL.pixels.size(), viaSoftware.pixels.size());
    EXPECT_LE(largestChannelDifference(viaGL, viaSoftware), 1);
    // The overhanging child is cut at its translucent parent's edge (x 55 units = 110 pixels):
    // right of it the panel shows as it does further down; and the drawn box in the plain
    // component is cut at the panel's edge (x 110 units = 220 pixels).
    const RGBAImage::Pixel panel = viaSoftware.at(50, 130);
    EXPECT_NE(viaSoftware.at(105, 70), panel);
    EXPECT_EQ(viaSoftware.at(115, 70), panel);
    EXPECT_EQ(viaSoftware.at(225, 130), rgba(0, 0, 0));
    EXPECT_NE(viaSoftware.at(215, 130), rgba(0, 0, 0));
}

// A second frame in which only the translucent box's child changed: the layer is composited
// again on both roads and the results still agree.
TEST(SoftwareCompositor, KeepsMatchingWhenALayerIsRecomposited)
{
    GLCompositor gl(120, 80);
    Tree glTree;
    Tree softwareTree;
    gl.frame(publishTree(glTree.root));
    softwareFrame(publishTree(softwareTree.root), 120, 80);
    for (Tree* tree : {&glTree, &softwareTree})
        tree->overhanging.setTopLeftPosition(10, 5);

    const RGBAImage viaGL = gl.frame(publishTree(glTree.root));
    const RGBAImage viaSoftware = softwareFrame(publishTree(softwareTree.root), 120, 80);
    saveTestImage(viaGL, "gl");
    saveTestImage(viaSoftware, "software");
    EXPECT_LE(largestChannelDifference(viaGL, viaSoftware), 1);
}

}  // namespace software_composite_tests
