// One frame of the level meter, the frequency response and the crossfeed diagram at pixel scale 2,
// each with its data changing every frame, against the bare canvas drawing the same shapes, in
// pairs in the same run:
//   LevelMeter/Frame  vs LevelMeter/Primitives  a new peak, the ballistics, the bar drawn and its
//                                               layer composited (88 x 150 units) / the bar's rect
//   FreqResp/Frame    vs FreqResp/Primitives    a new equalisation curve on the 55-point grid,
//                                               smoothed, with the grid and the dashed line
//                                               (54 x 54 units) / the same path and lines
//   Crossfeed/Frame   vs Crossfeed/Primitives   a new amount, the response of both paths on the
//                                               63-point grid, two tinted areas and two curves
//                                               (250 x 250 units) / the same paths
// Design aim: at most 2 ms per frame (60 frames per second at 48 kHz). Compare medians of
// interleaved repetitions (--benchmark_repetitions=15 --benchmark_enable_random_interleaving=true);
// the last lines give the ratios.
#include "bench/MedianRatio.h"
#include "platform/gfx/Gfx.h"
#include "ui/sketches/KRNCrossfeedSketch.h"
#include "ui/sketches/KRNFreqResp.h"
#include "ui/sketches/KRNLevelMeter.h"
#include "ui/sketches/SidebarCurves.h"
#include "ui/sketches/SketchRenderTarget.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace
{
constexpr float kScale = 2;
constexpr float kFrame = 1.0f / 60.0f;

// A widget's frame into its own target as the sketch renders it: the layers that new data or an
// animation made due are redrawn, then all are composited.
template <typename Widget>
struct WidgetFrame
{
    template <typename... Args>
    explicit WidgetFrame(Args&&... args) : widget(std::forward<Args>(args)...)
    {
    }

    void render()
    {
        widget.update(kFrame);
        widget.markAnimatingLayers();
        target.canvas()->clear(gfx::kColorTransparent);
        widget.render(target.canvas(), false);
        benchmark::DoNotOptimize(target.pixels.data());
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    Widget widget;
    SketchRenderTarget target{widget.layout->bounds, kScale, false};
};

// A raster surface of a widget's area at the scale, for the bare drawing.
std::shared_ptr<gfx::Surface> surfaceFor(const KRNSketch& widget)
{
    auto surface = gfx::Surface::MakeRaster(static_cast<int>(widget.layout->bounds.width * kScale),
                                            static_cast<int>(widget.layout->bounds.height * kScale));
    surface->getCanvas()->scale(kScale, kScale);
    return surface;
}

gfx::Paint stroke(float width)
{
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.style = gfx::PaintStyle::Stroke;
    paint.strokeWidth = width;
    paint.color = 0x99000000u;
    return paint;
}

// Full scale and a quiet block by turns: the bar moves every frame.
SharedMeterTypes::KRNAudioBufferMeter<float> peakMessage(float peak)
{
    SharedMeterTypes::KRNAudioBufferMeter<float> message;
    message.samples = std::make_unique<KRNArrayM<float>>(2u, 256u);
    message.samples->clear();
    (*message.samples)[0][17] = peak;
    message.numFrames = 256;
    return message;
}

// Each frame: new data, then the widget's frame.
template <typename Run>
void Frames(benchmark::State& state)
{
    Run run;
    for (auto _ : state)
    {
        run.next();
        run.frame.render();
    }
}

struct LevelRun
{
    void next() { frame.widget.processMeterData(messages[count++ % 2]); }

    WidgetFrame<KRNLevelMeter> frame{1, KRNLevelMeter::ColorPreset::monochrome};
    const std::array<SharedMeterTypes::KRNAudioBufferMeter<float>, 2> messages{peakMessage(1.0f), peakMessage(0.05f)};
    std::size_t count = 0;
};
BENCHMARK(Frames<LevelRun>)->Name("LevelMeter/Frame")->Unit(benchmark::kMillisecond)->UseRealTime();

void LevelMeterPrimitives(benchmark::State& state)
{
    const KRNLevelMeter meter(1, KRNLevelMeter::ColorPreset::monochrome);
    auto surface = surfaceFor(meter);
    gfx::Paint paint;
    paint.color = 0x80FF0000u;
    float height = 99.0f;
    for (auto _ : state)
    {
        height = height > 50.0f ? 40.0f : 99.0f;
        surface->getCanvas()->clear(gfx::kColorTransparent);
        surface->getCanvas()->drawRect(gfx::Rect::MakeLTRB(40.0f, 117.0f - height, 48.0f, 117.0f), paint);
        benchmark::DoNotOptimize(surface.get());
    }
}
BENCHMARK(LevelMeterPrimitives)->Name("LevelMeter/Primitives")->Unit(benchmark::kMillisecond)->UseRealTime();

// The response view with the Sidebar's equaliser curves, bass and treble gain moving every frame.
struct ResponseRun
{
    ResponseRun()
    {
        frame.widget.showGrid = true;
        next();
    }

    void next()
    {
        gain = gain > 10.0f ? -12.0f : gain + 1.5f;
        const float range = curves.computeEqualisation(gain, -0.5f * gain, 250.0f, 2000.0f);
        frame.widget.setRange({-range, range});
        frame.widget.setCurve(curves.bassCurve.data());
    }

    WidgetFrame<KRNFreqResp> frame{2, KRNRange<float>{30.0f, 20000.0f}, 1.0f};
    SidebarCurves curves{frame.widget.frequencies.data(), frame.widget.pointCount, 48000.0};
    float gain = 0.0f;
};

BENCHMARK(Frames<ResponseRun>)->Name("FreqResp/Frame")->Unit(benchmark::kMillisecond)->UseRealTime();

// The curve's path as the view built it, four grid lines and the dashed line.
void FreqRespPrimitives(benchmark::State& state)
{
    ResponseRun run;
    const KRNFreqResp& view = run.frame.widget;
    auto surface = surfaceFor(view);
    gfx::Canvas& canvas = *surface->getCanvas();
    const float w = view.layout->bounds.width;
    gfx::Paint dashed = stroke(1.5f);
    constexpr std::array<float, 2> dash{3.0f, 1.5f};
    dashed.pathEffect = gfx::PathEffect::Dash(dash, 0.0f);
    for (auto _ : state)
    {
        canvas.clear(gfx::kColorTransparent);
        std::vector<gfx::Point> grid;
        for (const float y : {10.0f, 19.0f, 35.0f, 44.0f})
        {
            grid.push_back({0.0f, y});
            grid.push_back({w, y});
        }
        canvas.drawPoints(gfx::PointMode::Lines, grid.size(), grid.data(), stroke(1.0f));
        canvas.drawLine(0.0f, 27.0f, w, 27.0f, dashed);
        canvas.drawPath(view.curvePath, stroke(2.0f));
        benchmark::DoNotOptimize(surface.get());
    }
}
BENCHMARK(FreqRespPrimitives)->Name("FreqResp/Primitives")->Unit(benchmark::kMillisecond)->UseRealTime();

ZevSketchAudioParams audio48k()
{
    ZevSketchAudioParams params = defaultSketchAudioParams();
    params.innerSampleRate = 48000.0;
    return params;
}

// The diagram highlighted, its amount stepping through the range every frame.
struct CrossfeedRun
{
    CrossfeedRun() { frame.widget.setHighlighted(true); }

    void next()
    {
        amount = amount >= 150.0f ? 10.0f : amount + 7.0f;
        frame.widget.setAmount(amount);
    }

    WidgetFrame<KRNCrossfeedSketch> frame{0, audio48k()};
    float amount = 10.0f;
};

BENCHMARK(Frames<CrossfeedRun>)->Name("Crossfeed/Frame")->Unit(benchmark::kMillisecond)->UseRealTime();

// Both areas closed along their edges and both curves, through the diagram's own points.
void CrossfeedPrimitives(benchmark::State& state)
{
    CrossfeedRun run;
    run.next();
    const KRNCrossfeedSketch& diagram = run.frame.widget;
    const float w = diagram.layout->bounds.width;
    const float h = diagram.layout->bounds.height;
    std::array<gfx::Path, 2> curves, areas;
    for (int side = 0; side < 2; ++side)
    {
        const KRNArray<float>& x = side == 0 ? diagram.leftX : diagram.rightX;
        curves[side].moveTo(x[0], diagram.y[0]);
        for (unsigned i = 1; i < diagram.pointCount; ++i)
            curves[side].lineTo(x[i], diagram.y[i]);
        areas[side] = curves[side];
        const float edge = side == 0 ? 0.0f : w;
        areas[side].lineTo(edge, 0.0f).lineTo(edge, h).lineTo(x[0], diagram.y[0]);
    }
    auto surface = surfaceFor(diagram);
    gfx::Canvas& canvas = *surface->getCanvas();
    gfx::Paint fill;
    fill.color = 0x13000000u;
    for (auto _ : state)
    {
        canvas.clear(gfx::kColorTransparent);
        for (int side = 0; side < 2; ++side)
            canvas.drawPath(areas[side], fill);
        for (int side = 0; side < 2; ++side)
            canvas.drawPath(curves[side], stroke(1.0f));
        benchmark::DoNotOptimize(surface.get());
    }
}
BENCHMARK(CrossfeedPrimitives)->Name("Crossfeed/Primitives")->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    std::vector<MedianRatioReporter::Pair> pairs;
    for (const char* widget : {"LevelMeter", "FreqResp", "Crossfeed"})
    {
        const std::string name = widget;
        pairs.push_back({name + "/Primitives", name + " primitives", name + "/Frame", name + " frame"});
    }
    MedianRatioReporter reporter(std::move(pairs));
    return MedianRatioReporter::run(argc, argv, reporter);
}
