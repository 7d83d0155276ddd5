// The control painter: its records and their frame counts, the control's per-frame update that
// feeds it, and what it paints (hover brackets, tap flash, inactive fade, lock hatch) into a
// raster surface, checked against values worked out by hand.

#include "ui/controls/tests/ControlTestSupport.h"
#include "ui/controls/tests/PainterFixture.h"

#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebLockHatch.h"
#include "ui/foundation/tests/support/DrawingFixtures.h"
#include "ui/foundation/tests/support/TestDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace control_painter_tests {

namespace
{
constexpr unsigned amount = 1;

class PlainControl : public juce::ZebControl
{
public:
    PlainControl(ControlHost& host, unsigned index)
        : juce::ZebControl(host.parameter(index), index, {}, {}, host.environment())
    {
        refreshEnabledState();
    }
};

struct FinishCounter : ZebSignals::Trackable
{
    void count() { ++finishes; }
    int finishes = 0;
};

// Paints until the record stops running; the number of painted frames.
int framesUntilEnd(PainterFixture& fixture, const SketchTransition& record)
{
    int frames = 0;
    while (record.running.load() && frames < 1000)
    {
        fixture.paintFrame();
        ++frames;
    }
    return frames;
}
} // namespace

TEST(ControlPainter, AControlsPainterHasSevenRecordsWithTheirRolesDurationsAndAnEndedStart)
{
    ControlHost host;
    PlainControl control(host, amount);
    const auto& records = control.getPainter().animations;
    ASSERT_EQ(records.size(), 7u);
    const std::vector<float> durations = {150, 150, 150, 150, 150, 500, 90};
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].duration.load(), durations[i]);
        EXPECT_EQ(records[i].animateFromStart, i != 1 && i != 3);
        // Started before the first frame: already at the end.
        EXPECT_TRUE(records[i].running.load());
        EXPECT_EQ(records[i].progress.load(), 1.0f);
    }
    // 150 ms: 9 frames of 1/9, each leaving e^(-5/9) of a distance; 500 ms leaves e^(-1/6).
    EXPECT_NEAR(records[0].step.load(), 1.0f / 9.0f, 1e-7f);
    EXPECT_NEAR(records[0].smoothing.load(), 0.5738f, 5e-5f);
    EXPECT_NEAR(records[0].smoothing.load(), std::exp(-5.0f / 9.0f), 1e-6f);
    EXPECT_NEAR(records[5].smoothing.load(), std::exp(-1.0f / 6.0f), 1e-6f);

    PainterFixture fixture;
    const juce::ZebControl::Painter::Data* published = fixture.painter->dataMover.take();
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->value, PainterFixture::initialValue);
    EXPECT_EQ(published->language, 12);
    EXPECT_EQ(published->theme, 2);
    EXPECT_TRUE(published->hoverMarkers);
    EXPECT_THROW(juce::ZebControl::Painter(fixture.component, 5, &fixture.spec, 0.0f, fixture.description),
                 std::invalid_argument);
}

TEST(ControlPainter, PaintedFramesAdvanceTheRecordsAndTheirEndsReachTheNextFrameUpdate)
{
    PainterFixture fixture;
    auto& records = fixture.painter->animations;
    fixture.settle();
    EXPECT_EQ(framesUntilEnd(fixture, records[0]), 1); // the start before the first frame

    fixture.settle(); // reports that end
    FinishCounter counter;
    records[0].finishedSignal.connect(&FinishCounter::count, &counter);
    records[0].start();
    fixture.settle();
    EXPECT_EQ(records[0].progress.load(), 0.0f);
    EXPECT_EQ(framesUntilEnd(fixture, records[0]), 9);
    EXPECT_EQ(counter.finishes, 0);
    fixture.settle();
    EXPECT_EQ(counter.finishes, 1);

    records[5].start();
    fixture.settle();
    EXPECT_EQ(framesUntilEnd(fixture, records[5]), 31);
}

TEST(ControlPainter, FrameUpdatesAnswerFalseWhenNothingAnimatesAndEaseTheInactiveFadeAtOnce)
{
    testDisplay();
    ControlHost host;
    juce::Component window;
    window.setBounds(0, 0, 100, 200);
    PlainControl control(host, amount);
    control.setBounds(0, 0, 60, 129);
    window.addAndMakeVisible(control);
    window.addToDesktop(0);
    window.setVisible(true);
    ASSERT_TRUE(control.isShowing());

    gfxtest::Raster raster(60, 129);
    juce::ZebControl::Painter& painter = control.getPainter();
    const auto paint = [&] { painter.paint(&raster.canvas()); };

    EXPECT_TRUE(control.updateFrame(false)); // the starts of construction, a publication
    paint();
    EXPECT_TRUE(control.updateFrame(false)); // their ends, landing what they eased
    paint();
    EXPECT_FALSE(control.updateFrame(false));
    EXPECT_FALSE(control.updateFrame(false));
    EXPECT_TRUE(control.updateFrame(true));

    // The inactive fade is not animated: the amount reaches 1 at the next frame update.
    control.disabledBy[0] = true;
    control.updateInactiveState();
    EXPECT_TRUE(control.updateFrame(false));
    EXPECT_EQ(painter.dataMover.staging.inactiveAmount, 1.0f);
    const juce::ZebControl::Painter::Data* published = painter.dataMover.take();
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->inactiveAmount, 1.0f);
    const ColourBytes light = colourBytes(parameterSpecs[amount].lightColour);
    EXPECT_FLOAT_EQ(control.focusRingData->colour[2], light.blue / 255.0f);
    EXPECT_EQ(control.focusRingData->colour[3], 1.0f);
    paint();
    EXPECT_TRUE(control.updateFrame(false)); // the fade's record ended at that paint
    paint();
    EXPECT_FALSE(control.updateFrame(false));

    // A value change animates for 9 frames; its end is reported by the next frame update, which
    // asks for one last repaint, and the frame after that is idle.
    FinishCounter counter;
    painter.animations[0].finishedSignal.connect(&FinishCounter::count, &counter);
    control.setDisplayedValue(0.5f);
    EXPECT_TRUE(control.updateFrame(false));
    for (int frame = 0; frame < 8; ++frame)
    {
        paint();
        EXPECT_TRUE(control.updateFrame(false)) << frame;
    }
    paint();
    EXPECT_EQ(counter.finishes, 0);
    EXPECT_TRUE(control.updateFrame(false));
    EXPECT_EQ(counter.finishes, 1);
    paint();
    EXPECT_FALSE(control.updateFrame(false));
    EXPECT_EQ(counter.finishes, 1);

    // Modal dimming asks for frames while its record runs.
    control.setModalDimmed(true);
    EXPECT_TRUE(control.updateFrame(false));
    paint();
    EXPECT_TRUE(control.updateFrame(false));
    paint();
    EXPECT_FALSE(control.updateFrame(false));

    // The control's artwork in English, inactive: drawn at 40 %.
    control.setLanguageAndTheme(0, 0, true);
    EXPECT_TRUE(control.updateFrame(false));
    raster.canvas().clear(gfx::kColorTransparent);
    paint();
    saveRaster(raster);
    EXPECT_FALSE(painter.backgroundLayer.elements.empty());
    EXPECT_FALSE(painter.labelLayer.elements.empty());

    window.removeChildComponent(&control);
    window.removeFromDesktop();
}

TEST(ControlPainter, HoverBracketsFadeInToSixtyFivePercentOfTheParameterColour)
{
    PainterFixture fixture;
    fixture.settle();
    fixture.paintFrame();
    fixture.settle();
    fixture.paintFrame();
    // Not hovered: the brackets are transparent. Bracket column x = 10.5 covers pixel column 10.
    EXPECT_EQ(fixture.raster.alphaAt(10, 14), 0u);

    fixture.painter->dataMover.staging.hovered = true;
    fixture.painter->publish();
    fixture.painter->animations[5].start();
    fixture.settle();
    fixture.paintFrame();
    // One frame of 500 ms: 1 - e^(-1/6) of the way, times 0.65.
    const double first = 0.65 * 255 * (1 - std::exp(-1.0 / 6.0));
    EXPECT_NEAR(fixture.raster.alphaAt(10, 14), first, 1.0);
    while (fixture.painter->animations[5].running.load())
        fixture.paintFrame();
    fixture.paintFrame();
    saveRaster(fixture.raster);
    // Full: 0.65 x 255 = 165.75; the parameter colour is pure blue.
    EXPECT_NEAR(fixture.raster.alphaAt(10, 14), 166.0, 1.0);
    EXPECT_EQ(fixture.raster.at(10, 14) & 0x00FFFF00u, 0u);
    EXPECT_NEAR(gfxtest::channelB(fixture.raster.at(10, 14)), 166.0, 1.0);
    // Bracket legs are 6 long: (10, 17) is past the top-left leg.
    EXPECT_EQ(fixture.raster.alphaAt(10, 18), 0u);

    // With hover markers off nothing is drawn.
    fixture.painter->dataMover.staging.hoverMarkers = false;
    fixture.painter->publish();
    fixture.paintFrame();
    EXPECT_EQ(fixture.raster.alphaAt(10, 14), 0u);
}

TEST(ControlPainter, TheTapFlashAndTheInactiveFadeDrawTheControlTranslucent)
{
    struct Case
    {
        const char* name;
        float tapProgress; // negative: no flash running
        float inactiveAmount;
    };
    const std::vector<Case> cases = {
        {"still", -1.0f, 0.0f},
        {"flash a quarter through", 0.25f, 0.0f},
        {"flash at its start", 0.0f, 0.0f},
        {"flash near its end", 0.81f, 0.0f},
        {"inactive", -1.0f, 1.0f},
        {"inactive while flashing", 0.25f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PainterFixture fixture;
        fixture.settle();
        fixture.paintFrame();
        fixture.settle();
        fixture.paintFrame();
        fixture.painter->dataMover.staging.inactiveAmount = c.inactiveAmount;
        fixture.painter->publish();
        SketchTransition& flash = fixture.painter->animations[6];
        if (c.tapProgress >= 0.0f)
        {
            flash.running.store(true);
            flash.progress.store(c.tapProgress);
        }
        fixture.paintFrame();
        const double tap = c.tapProgress >= 0.0f ? 1.0 - 0.5 * std::sin(std::numbers::pi * std::sqrt(c.tapProgress))
                                                 : 1.0;
        const double expected = 255.0 * tap * (1.0 - 0.6 * c.inactiveAmount);
        // The background square of the fixture is opaque red.
        EXPECT_NEAR(fixture.raster.alphaAt(20, 20), expected, 1.0);
        if (c.tapProgress == 0.25f && c.inactiveAmount == 0.0f)
            saveRaster(fixture.raster, "flash");
    }
}

TEST(ControlPainter, ALockedControlShowsTheHatchInTheBandAroundItsValueArea)
{
    struct Case
    {
        const char* name;
        ColourRGB colour;
        std::uint32_t hatch;
    };
    for (const Case& c :
         std::vector<Case>{{"dark colour", {0, 0, 1}, 0x73808080u}, {"light colour", {1, 1, 1}, 0x73FFFFFFu}})
    {
        SCOPED_TRACE(c.name);
        PainterFixture fixture;
        fixture.spec.lightColour = c.colour;
        fixture.settle();
        fixture.paintFrame();
        EXPECT_EQ(fixture.raster.alphaAt(3, 1), 0u);
        fixture.painter->dataMover.staging.locked = true;
        fixture.painter->publish();
        fixture.paintFrame();
        // Not lockable: no hatch.
        EXPECT_EQ(fixture.raster.alphaAt(3, 1), 0u);
        fixture.painter->dataMover.staging.lockable = true;
        fixture.painter->publish();
        fixture.paintFrame();
        // Band 4 (value area 4 in from every side): the corner L at 3.5 covers pixel column 3.
        const std::uint32_t pixel = fixture.raster.at(3, 1);
        EXPECT_EQ(pixel >> 24, 0x73u);
        const unsigned premultiplied = (0x73u * ((c.hatch >> 16) & 0xFFu) + 127) / 255;
        EXPECT_NEAR(gfxtest::channelR(pixel), premultiplied, 1.0);
        // The value area stays clear.
        EXPECT_EQ(fixture.raster.alphaAt(20, 8), 0u);
        if (c.hatch == 0x73808080u)
            saveRaster(fixture.raster, "hatch");
    }
}

TEST(LockHatch, TheBandIsTheWiderOfTheNarrowerMarginsHeldToThreeToSix)
{
    struct Case
    {
        CanvasRect valueArea; // in a 40 x 40 control
        float band;
    };
    for (const Case& c : std::vector<Case>{
             {{1, 1, 38, 38}, 3.0f},    // margins of 1: widened to 3
             {{10, 10, 20, 20}, 6.0f},  // margins of 10: narrowed to 6
             {{4, 2, 32, 36}, 4.0f},    // horizontal 4 beats vertical 2
             {{2, 5, 30, 25}, 5.0f},    // horizontal min(2, 8), vertical min(5, 10)
             {{8, 0.5f, 28, 39}, 4.0f}, // horizontal min(8, 4), vertical 0.5
         })
    {
        SCOPED_TRACE(c.band);
        EXPECT_EQ(juce::lockHatchBand(40, 40, c.valueArea), c.band);
    }
}

TEST(LockHatch, SketchDrivenControlsHatchOnlyForTheirSketchsFirstParameter)
{
    ParameterSpec spec = parameterSpecs[amount];
    EXPECT_FALSE(juce::lockHatchPath(spec).isEmpty());
    spec.controlKind = ParameterControlKind::sketch;
    spec.sketchId = 0; // a sketch without control parameters
    EXPECT_TRUE(juce::lockHatchPath(spec).isEmpty());
    spec.sketchId = 99;
    EXPECT_THROW(juce::lockHatchPath(spec), std::out_of_range);
}

}  // namespace control_painter_tests
