// The number box's own drawing: the level inside its box, clipped to the box, eased by the value
// animation.

#include "ui/controls/tests/ControlTestSupport.h"
#include "ui/controls/tests/PaintedPixels.h"

#include "ui/controls/ZebNumberControlPainter.h"

#include <gtest/gtest.h>

namespace number_painter_tests {

namespace
{
constexpr unsigned compensation = 16;

struct NumberPainterFixture : ::testing::Test
{
    NumberPainterFixture() : control(host.parameter(compensation), compensation, host.environment()) {}

    juce::ZebNumberControl::ControlPainter& painter()
    {
        return dynamic_cast<juce::ZebNumberControl::ControlPainter&>(control.getPainter());
    }

    gfxtest::Raster paintKind(float normalised)
    {
        gfxtest::Raster raster(88, 60);
        juce::ZebControl::Painter::Data data;
        data.theme = 0;
        data.value = normalised;
        painter().paintKind(&raster.canvas(), data);
        return raster;
    }

    ControlHost host;
    juce::ZebNumberControl control;
};
} // namespace

TEST_F(NumberPainterFixture, TheLevelFillsTheBoxUpToTheValueInsideTheBoxOnly)
{
    // Compensation's box: (12, 11, 64, 26), corner radius 4.
    const gfxtest::Raster half = paintKind(0.5f);
    saveScreenshot(half, "half");
    EXPECT_EQ(half.alphaAt(20, 24), 0x26u);
    EXPECT_EQ(half.alphaAt(60, 24), 0u);
    EXPECT_EQ(half.alphaAt(44, 24), 0xCCu);
    EXPECT_EQ(painter().shownValue, 0.5f);

    // At the minimum the knob is cut by the box.
    const gfxtest::Raster empty = paintKind(0.0f);
    EXPECT_EQ(empty.alphaAt(14, 24), 0xCCu);
    EXPECT_EQ(empty.alphaAt(10, 24), 0u);
    EXPECT_EQ(empty.alphaAt(14, 40), 0u);
}

TEST_F(NumberPainterFixture, WhileTheValueAnimationRunsTheLevelEasesTowardsTheValue)
{
    paintKind(0.0f);
    SketchTransition& animation = painter().animations[juce::ZebControl::valueAnimation];
    animation.running = true;
    animation.progress = 0.5f;
    paintKind(1.0f);
    // One frame of following: all but the per-frame factor of the distance is covered.
    EXPECT_FLOAT_EQ(painter().shownValue, 1.0f - animation.smoothing.load());
    EXPECT_GT(painter().shownValue, 0.0f);
    EXPECT_LT(painter().shownValue, 1.0f);

    // The frame update keeps the value animation at 150 ms.
    control.updatePainterData();
    EXPECT_EQ(animation.duration.load(), 150.0f);
}

TEST_F(NumberPainterFixture, TheValueTextStandsInTheBoxAndTheMarkerGivesWayToIt)
{
    control.updatePainterData(); // builds the value text, "100 %"
    juce::ZebControl::Painter::Data data = painter().dataMover.staging;
    ASSERT_NE(data.text, nullptr);
    data.theme = 0;
    data.value = 0.5f;
    gfxtest::Raster withText(88, 60);
    painter().paintKind(&withText.canvas(), data);
    saveScreenshot(withText, "text");
    const gfxtest::Raster bare = paintKind(0.5f);

    int textPixels = 0;
    for (int y = 11; y < 37; ++y)
        for (int x = 12; x < 76; ++x)
            textPixels += withText.at(x, y) != bare.at(x, y) ? 1 : 0;
    EXPECT_GT(textPixels, 30);
    // The marker still shows above and below the text.
    EXPECT_GT(withText.alphaAt(44, 12), 0x26u);
    EXPECT_GT(withText.alphaAt(44, 35), 0x26u);
}

}  // namespace number_painter_tests
