// The sketch-driven control's own drawing: the value text in the text area, a drawing delegate,
// and nothing while hidden; the region hides with it.

#include "ui/controls/tests/ControlTestSupport.h"
#include "ui/controls/tests/PaintedPixels.h"

#include "ui/controls/ZebSketchControlPainter.h"

#include <gtest/gtest.h>

namespace sketch_painter_tests {

namespace
{
constexpr unsigned compensation = 16;

// Draws an opaque green 4 x 4 square at the origin, so pixel (1, 1) proves that it ran, and counts
// its calls.
struct CountingDelegate : juce::ZebSketchControl::ControlPainter::DrawDelegate
{
    void draw(gfx::Canvas* canvas, juce::ZebSketchControl::ControlPainter&) override
    {
        ++calls;
        canvas->drawRect(gfx::Rect::MakeXYWH(0, 0, 4, 4), gfxtest::fillPaint(0xFF00FF00u));
    }
    int calls = 0;
};

// The host and the sketch host are declared before the control, because its constructor takes
// both.
struct SketchPainterFixture : ::testing::Test
{
    SketchPainterFixture() : control(host.parameter(compensation), compensation, sketchHost, host.environment()) {}

    juce::ZebSketchControl::ControlPainter& painter()
    {
        // A cast to a reference throws if the control's painter is of another type, so a mismatch
        // fails the test at once.
        return dynamic_cast<juce::ZebSketchControl::ControlPainter&>(control.getPainter());
    }

    // Refreshes the staging data, then paints a copy of it with the theme fixed at 0, straight
    // onto a new 200 x 60 raster. The staging data keep their own theme.
    gfxtest::Raster paintKind()
    {
        control.updatePainterData();
        juce::ZebControl::Painter::Data data = painter().dataMover.staging;
        data.theme = 0;
        gfxtest::Raster raster(200, 60);
        painter().paintKind(&raster.canvas(), data);
        return raster;
    }

    ControlHost host;
    juce::Component sketchHost;
    juce::ZebSketchControl control;
};
} // namespace

TEST_F(SketchPainterFixture, WithoutATextAreaOrDelegateNothingIsDrawn)
{
    EXPECT_TRUE(inkBox(paintKind()).empty);
}

TEST_F(SketchPainterFixture, TheValueTextStandsInTheTextAreaOnly)
{
    // Position and size: x = 20 plus width 120 gives the right limit 140, y = 10 plus height 30
    // the bottom limit 40.
    painter().textArea.store({20, 10, 120, 30});
    const gfxtest::Raster raster = paintKind();
    saveScreenshot(raster, "text");
    const InkBox ink = inkBox(raster);
    ASSERT_FALSE(ink.empty);
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 140);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 40);
    // The parameter here is no sketch-driven one of the table, so its value text is one set.
    EXPECT_FALSE(painter().dataMover.staging.text->sets[0].lines.empty());
}

TEST_F(SketchPainterFixture, ADelegateDrawsAndAHiddenRegionShowsAndTakesNothing)
{
    CountingDelegate delegate;
    painter().drawDelegate = &delegate;
    const gfxtest::Raster shown = paintKind();
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_EQ(shown.at(1, 1), 0xFF00FF00u);

    control.setControlArea({0, 0}, {200, 20}, 0);
    EXPECT_TRUE(control.hitTest(10, 10));
    painter().hidden = true;
    // With a text area set as well, the empty raster shows that hiding stops both the text and the
    // delegate.
    painter().textArea.store({20, 10, 120, 30});
    EXPECT_TRUE(inkBox(paintKind()).empty);
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_FALSE(control.hitTest(10, 10));
    // The painter is still hidden here; clearing this flag alone lets the region take the pointer
    // again.
    control.hitNeedsVisible = 0;
    EXPECT_TRUE(control.hitTest(10, 10));
}

}  // namespace sketch_painter_tests
