// Components that juce paints through the drawing layer: the image they keep at the graphics
// context's pixel scale, what they paint, and how they treat clicks like the drawn components.

#include "platform/gfx/Gfx.h"
#include "ui/foundation/ZebSkiaJuceComponent.h"
#include "ui/foundation/tests/support/GPUTestSupport.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"

#include <gtest/gtest.h>

namespace skia_juce_component_tests {

namespace
{
// Fills (1, 1, 4, 3) in its own units and counts its paints.
class Backdrop : public juce::ZebTempJuceSkiaComponent
{
public:
    void paintSkia(gfx::Canvas* canvas) override
    {
        ++paints;
        canvas->drawRect(gfx::Rect::MakeXYWH(1, 1, 4, 3), fill(0xFF00FF00u));
    }
    int paints = 0;
};

juce::Image paintedAt(juce::Component& component, float scale, int width, int height)
{
    juce::Image target(juce::Image::ARGB, width, height, true);
    juce::Graphics g(target);
    g.addTransform(juce::AffineTransform::scale(scale));
    component.paintEntireComponent(g, false);
    return target;
}
} // namespace

// At scale 2 a 10 x 8 component paints its rectangle on pixels (2, 2) to (10, 8), and again
// unchanged on a second paint at the same size and scale; at scale 3 the pixels follow.
TEST(SkiaJuceComponent, PaintsThroughAnImageAtThePixelScale)
{
    JuceDesktop desktop;
    Backdrop backdrop;
    backdrop.setBounds(0, 0, 10, 8);
    for (const float scale : {2.0f, 2.0f, 3.0f})
    {
        const auto s = static_cast<int>(scale);
        const juce::Image image = paintedAt(backdrop, scale, 40, 30);
        EXPECT_EQ(image.getPixelAt(s, s).getARGB(), 0xFF00FF00u) << scale;
        EXPECT_EQ(image.getPixelAt(5 * s - 1, 4 * s - 1).getARGB(), 0xFF00FF00u) << scale;
        EXPECT_EQ(image.getPixelAt(5 * s, 4 * s).getAlpha(), 0) << scale;
        EXPECT_EQ(image.getPixelAt(s - 1, s - 1).getAlpha(), 0) << scale;
    }
    EXPECT_EQ(backdrop.paints, 3);
}

TEST(SkiaJuceComponent, ZeroSizePaintsNothing)
{
    JuceDesktop desktop;
    Backdrop backdrop;
    backdrop.setBounds(0, 0, 0, 8);
    juce::Image target(juce::Image::ARGB, 10, 10, true);
    juce::Graphics g(target);
    backdrop.paint(g);
    EXPECT_EQ(backdrop.paints, 0);
}

// Like a drawn component, a disabled ancestor stops its clicks and it reports the change.
TEST(SkiaJuceComponent, DisabledAncestorStopsItsClicks)
{
    JuceDesktop desktop;
    juce::Component parent;
    Backdrop backdrop;
    parent.addAndMakeVisible(backdrop);
    parent.setEnabled(false);
    bool self = true;
    bool children = true;
    backdrop.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_FALSE(children);
}

}  // namespace skia_juce_component_tests
