// The widget base: which layers a frame redraws and composites, dimming, hit areas, and the
// integer power the widgets' scales use.

#include "ui/sketches/SketchRenderTarget.h"
#include "ui/sketches/tests/SketchTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace widget_layer_tests {

namespace
{
// Both colours are opaque, so their premultiplied form is the same word and pixel() can be
// compared with them directly.
constexpr gfx::Color red = 0xffff0000;
constexpr gfx::Color green = 0xff00ff00;

// The widget's target at scale 1, as the sketch makes it.
struct RenderedWidget
{
    explicit RenderedWidget(std::vector<gfx::Color> colours) : widget(0, std::move(colours)) {}

    void render(bool fullRedraw = false)
    {
        // Wipes the previous frame. Without this, a layer that is no longer composited would still
        // show its old colour in pixel().
        target.canvas()->clear(gfx::kColorTransparent);
        widget.render(target.canvas(), fullRedraw);
    }

    // Premultiplied 0xAARRGGBB.
    std::uint32_t pixel(int x, int y) const
    {
        std::uint32_t word = 0;
        // The target's pixels are addressed in bytes, four to a pixel: with a width of 250, pixel
        // (20, 20) starts at (20 * 250 + 20) * 4 = 20080.
        std::memcpy(&word, target.pixels.data() + (static_cast<std::size_t>(y) * target.width + x) * 4, 4);
        return word;
    }

    // The member order matters: JUCE is initialised before the widget is built, and the target
    // takes its size from the finished widget's layout.
    juce::ScopedJuceInitialiser_GUI gui;
    ProbeWidget widget;
    SketchRenderTarget target{widget.layout->bounds, 1.0f, false};
};
} // namespace

TEST(SketchLayers, HiddenLayerIsRedrawnButNotComposited)
{
    RenderedWidget probe({red, green});
    probe.widget.layers[1].hidden = true;
    probe.render();
    // Both layers ran their drawing code, yet the lower red shows because the hidden green one was
    // left out of the composite.
    EXPECT_EQ(probe.widget.draws, (std::vector<int>{1, 1}));
    EXPECT_EQ(probe.pixel(20, 20), red);
}

TEST(SketchLayers, MeteringLayerKeepsItsDirtyStateWhileMeteringIsOff)
{
    RenderedWidget probe({red, green});
    // The widget keeps its top layer visible with metering off.
    probe.widget.layers[1].meteringLayer = false;
    probe.widget.metering = false;
    probe.render();
    EXPECT_EQ(probe.widget.draws, (std::vector<int>{0, 1}));
    // The skipped layer keeps its pending redraw, so nothing is lost while metering is off.
    EXPECT_EQ(probe.widget.layers[0].state, KRNSketch::SkiaDrawLayer::redrawNow);
    EXPECT_EQ(probe.pixel(20, 20), green);

    // Hiding the green top layer uncovers the lower one. Switching metering on is then enough to
    // draw it for the first time, on an ordinary partial frame; the clean top layer is not drawn
    // again.
    probe.widget.layers[1].hidden = true;
    probe.widget.metering = true;
    probe.render();
    EXPECT_EQ(probe.widget.draws, (std::vector<int>{1, 1}));
    EXPECT_EQ(probe.widget.layers[0].state, KRNSketch::SkiaDrawLayer::clean);
    EXPECT_EQ(probe.pixel(20, 20), red);
}

// What a widget draws stays inside its area's frame: a layer filled edge to edge shows inside the
// stereo field's screen (13 units in from the area's sides, corners of radius 9.5) and nowhere
// else.
TEST(SketchLayers, WhatAWidgetDrawsIsClippedToItsFrame)
{
    RenderedWidget probe({red});
    probe.render();
    struct Case
    {
        int x, y;
        bool inside;
    };
    // The screen covers pixels 13 to 236, as 250 - 13 = 237 is already outside. Pixel (13, 13)
    // lies in that square but is cut by the rounding: its centre is about 12.7 from the corner's
    // centre at (22.5, 22.5), beyond the radius of 9.5. Pixel (20, 20) is only about 2.8 away.
    const Case cases[] = {
        {13, 125, true},   {236, 125, true},  {125, 13, true},   {125, 236, true},  {20, 20, true},
        {12, 125, false},  {237, 125, false}, {125, 12, false},  {125, 237, false}, {0, 0, false},
        {249, 249, false}, {13, 13, false},   {236, 236, false}, {5, 240, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(probe.pixel(c.x, c.y), c.inside ? red : 0u) << c.x << ", " << c.y;
}

TEST(SketchLayers, CleanLayersAreCompositedWithoutRedrawUntilMarkedDirty)
{
    RenderedWidget probe({red});
    probe.render();
    probe.render();
    EXPECT_EQ(probe.widget.draws[0], 1);
    // The canvas was cleared before the second frame, so this red comes from the layer's kept
    // picture, not from a new draw.
    EXPECT_EQ(probe.pixel(236, 125), red);
    probe.widget.layers[0].state = KRNSketch::SkiaDrawLayer::dirty;
    probe.render();
    EXPECT_EQ(probe.widget.draws[0], 2);
}

TEST(SketchLayers, PartialFramesOfRestrictedWidgetsRedrawOnlyLayersDueNow)
{
    juce::ScopedJuceInitialiser_GUI gui;
    KRNSketch::Options options;
    options.onlyRedrawNowOnPartialFrames = 1;
    struct OptionWidget : KRNSketch
    {
        explicit OptionWidget(Options o) : KRNSketch(0, o)
        {
            defineSkiaDrawLayer(0, [this](gfx::Canvas*) { ++draws; });
        }
        int draws = 0;
    } widget(options);
    SketchRenderTarget target{widget.layout->bounds, 1.0f, false};
    widget.render(target.canvas(), false);
    // The first frame drew the new layer once. A layer that is merely dirty, not redrawNow, is
    // then passed over on a partial frame, and the count stays at 1 until the full redraw.
    widget.layers[0].state = KRNSketch::SkiaDrawLayer::dirty;
    widget.render(target.canvas(), false);
    EXPECT_EQ(widget.draws, 1);
    widget.render(target.canvas(), true);
    EXPECT_EQ(widget.draws, 2);
}

TEST(SketchLayers, DimmingCompositesAtFortyPercent)
{
    RenderedWidget probe({red});
    probe.widget.setDimmed(true);
    EXPECT_TRUE(probe.widget.dimChanged);
    // Reset by hand, so the next call shows that setting the same value again does not raise the
    // flag.
    probe.widget.dimChanged = false;
    probe.widget.setDimmed(true);
    EXPECT_FALSE(probe.widget.dimChanged);

    probe.render();
    // Opaque red at 0.4 x 255 = 102, premultiplied.
    EXPECT_EQ(probe.pixel(20, 20), 0x66660000u);
}

TEST(SketchLayers, ContainsIncludesTheRightAndBottomEdges)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const ProbeWidget stereoField(0, {});
    const ProbeWidget outputLevel(1, {});
    struct Case
    {
        const ProbeWidget& widget;
        float x, y;
        bool inside;
    };
    // Points exactly on the right or bottom edge count as inside, while a hundredth of a unit
    // further is outside.
    const Case cases[] = {
        {stereoField, 0.0f, 0.0f, true},     {stereoField, 250.0f, 250.0f, true}, {stereoField, 250.01f, 10.0f, false},
        {stereoField, 10.0f, -0.01f, false}, {outputLevel, 88.0f, 150.0f, true},  {outputLevel, 88.0f, 150.01f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.widget.contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
}

TEST(SketchLayers, UnknownAreaFailsConstruction)
{
    EXPECT_THROW(ProbeWidget(7, {}), std::out_of_range);
}

TEST(SketchLayers, IntPowMatchesRepeatedMultiplication)
{
    for (int base : {-3, -2, 0, 1, 2, 3, 10})
        for (unsigned exponent = 0; exponent < 9; ++exponent)
        {
            // Starting from 1 makes exponent 0 give 1 for every base, 0 included. The largest
            // value reached is 10^8.
            long long expected = 1;
            for (unsigned i = 0; i < exponent; ++i)
                expected *= base;
            EXPECT_EQ(intPow(base, exponent), expected) << base << "^" << exponent;
        }
}

}  // namespace widget_layer_tests
