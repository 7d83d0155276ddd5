// The sketch's render-time budget and the widgets whose drawing fails.

#include "ui/sketches/SketchRenderTarget.h"
#include "ui/sketches/tests/SketchTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace render_budget_tests {

namespace
{
// The share of the old distance to the newest render time that remains after one frame: average =
// time + (average - time) * smoothing.
constexpr float smoothing = 0.7356422f;
// In milliseconds. A widget whose average has reached this value is skipped, one just below it is
// drawn.
constexpr float budget = 4.1666665f;

// A sketch whose clock moves 3 ms from one reading to the next.
struct TimedSketch
{
    TimedSketch()
    {
        // Returns the time before advancing it, so a start and an end reading around one drawing
        // differ by exactly 3 ms.
        sketch.renderClock = [this] {
            const double t = now;
            now += 3.0;
            return t;
        };
        sketch.addWidget(widget);
    }

    // Members are built in this order and destroyed in reverse, so JUCE is up before the sketch
    // and outlives it. The clock reads now, which is declared last, and is therefore installed
    // only in the constructor's body.
    juce::ScopedJuceInitialiser_GUI gui;
    ZebSketchAbstract sketch{{}};
    std::shared_ptr<ProbeWidget> widget = std::make_shared<ProbeWidget>(0, std::vector<gfx::Color>{0xff0000ff});
    SketchRenderTarget target{widget->layout->bounds, 1.0f, false};
    double now = 1000.0;
};
} // namespace

TEST(SketchRenderBudget, AverageFollowsEachRenderTime)
{
    TimedSketch timed;
    timed.widget->averageRenderTime = 1.0f;
    timed.sketch.renderWidget(timed.target, *timed.widget, false);
    EXPECT_EQ(timed.widget->draws[0], 1);
    // 3 + (1 - 3) * 0.7356 is about 1.53: the average moves from 1 towards the 3 ms just measured.
    EXPECT_FLOAT_EQ(timed.widget->averageRenderTime, 3.0f + (1.0f - 3.0f) * smoothing);
    EXPECT_FALSE(timed.widget->needsFullRender);
}

TEST(SketchRenderBudget, WidgetAtBudgetIsSkippedAndItsAverageDecays)
{
    TimedSketch timed;
    struct Case
    {
        float average;
        bool rendered;
    };
    for (const Case c : {Case{budget, false}, Case{9.0f, false}, Case{budget - 0.001f, true}})
    {
        timed.widget->draws[0] = 0;
        // With the layer dirty and the count at zero, a missing draw can come only from the budget
        // and not from a layer that was already up to date.
        timed.widget->layers[0].state = KRNSketch::SkiaDrawLayer::dirty;
        timed.widget->averageRenderTime = c.average;
        timed.sketch.renderWidget(timed.target, *timed.widget, false);
        EXPECT_EQ(timed.widget->draws[0], c.rendered ? 1 : 0) << c.average;
        // A skipped widget counts as taking 0 ms, which is how it comes back: an average of 9
        // falls to 6.62, 4.87 and then 3.58, below the budget after three skipped frames.
        const float expected = c.rendered ? 3.0f + (c.average - 3.0f) * smoothing : c.average * smoothing;
        EXPECT_FLOAT_EQ(timed.widget->averageRenderTime, expected) << c.average;
    }
}

TEST(SketchRenderBudget, FailingWidgetOnRasterRoadIsLeftOutAndOthersRender)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ZebSketchAbstract sketch{{736, 382, false}};
    auto failing = std::make_shared<ProbeWidget>(0, std::vector<gfx::Color>{0xffff0000});
    auto working = std::make_shared<ProbeWidget>(2, std::vector<gfx::Color>{0xff00ff00});
    failing->failing = true;
    sketch.addWidget(failing);
    sketch.addWidget(working);

    auto window = gfx::Surface::MakeRaster(736, 382);
    for (int frame = 0; frame < 3; ++frame)
    {
        sketch.prepareSoftwareFrame(1.0f, frame == 0);
        // The failing widget's exception must not reach the caller, in the first frame or in later
        // ones.
        ASSERT_NO_THROW(sketch.compositeSoftware(*window->getCanvas()));
        // Marks the layer for drawing again, so the three draws expected below show that the other
        // widget's failure did not stop it in any frame.
        working->layers[0].state = KRNSketch::SkiaDrawLayer::dirty;
    }
    // Failed widgets are recorded by sketch id, here the 0 given to the failing probe, and only
    // the working one stays active.
    EXPECT_TRUE(sketch.failedWidgets.contains(0));
    EXPECT_EQ(working->draws[0], 3);
    EXPECT_EQ(sketch.activeWidgets.size(), 1u);

    const auto image = window->makeImageSnapshot();
    // Pixels lie row by row, 736 to a row.
    const auto at = [&](int x, int y) { return image->pixels()[static_cast<std::size_t>(y * 736 + x)]; };
    // The working widget's area (Sidebar, 462, 64, 54 x 54) is drawn, the failed one's is not.
    EXPECT_EQ(at(470, 70), 0xff00ff00u);
    EXPECT_EQ(at(200, 100), 0u);
}

}  // namespace render_budget_tests
