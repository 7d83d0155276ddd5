// One frame of the stereoscope and of its background at pixel scale 2 (analysis plus drawing
// and the layer's composition into the widget's target), in the same run:
//   Stereoscope/Widget   vs Stereoscope/Dots  500 x 500 pixels, one frame's audio (800 samples
//                           of stereo noise at 48 kHz) fed and analysed (four 4096-point real
//                           transforms), about 1,700 dots, the band clipped from the column;
//                           against the bare canvas drawing the same dots on a cleared surface
//                           in one call, as the widget does
//   Stereoscope/DotsOneByOne vs Stereoscope/Dots  the same dots one circle at a time
//   Stereoscope/Analysis vs Stereoscope/Dots  the frame's feeding, analysis, smoothing, dots,
//                           band outline and column alone, without drawing
//   Stereoscope/BandCairo vs Stereoscope/Band  the band alone (the column stretched with linear
//                           filtering under the band's clip without anti-aliasing) through
//                           Cairo's general path and through the drawing layer's fast path
//   Background/Widget    the stereo field's grid, labels and centre line, fully redrawn at
//                           500 x 500 (no dots or polygon to compare with: its median alone)
// The goniometer's frame is measured beside the fast paths it uses (bench_gfx_bulk). Design aim:
// at most 2 ms per widget frame (60 frames per second at 48 kHz). Compare medians of interleaved
// repetitions (--benchmark_repetitions=15 --benchmark_enable_random_interleaving=true); the last
// lines give the ratios.
#include "bench/MedianRatio.h"
#include "ui/sketches/KRNStereoscope.h"
#include "ui/sketches/KRNStereoscopeBackground.h"
#include "ui/sketches/SketchRenderTarget.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <span>
#include <memory>

namespace
{
constexpr float scale = 2.0f;
constexpr float frame = 1.0f / 60.0f;
constexpr unsigned blockSize = 256;
constexpr double sampleRate = 48000.0;
// The layout id of the stereo field.
constexpr int stereoField = 0;

ZevSketchAudioParams audio()
{
    ZevSketchAudioParams params = defaultSketchAudioParams();
    params.innerSampleRate = sampleRate;
    params.innerBlockSize = static_cast<int>(blockSize);
    return params;
}

// Stereo white noise, uniform in [-0.5, 0.5), fed in meter messages of one block.
class NoiseFeed
{
public:
    NoiseFeed() { message.samples = std::make_unique<KRNArrayM<float>>(2u, blockSize); }

    void feed(const std::function<void(const MeterData&)>& sink, unsigned frames)
    {
        while (frames > 0)
        {
            const unsigned n = std::min(frames, blockSize);
            for (unsigned c = 0; c < 2; ++c)
                for (unsigned i = 0; i < n; ++i)
                    (*message.samples)[c][i] = next();
            message.numFrames = n;
            sink(message);
            frames -= n;
        }
    }

private:
    float next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(static_cast<double>(state >> 40) / 16777216.0 - 0.5);
    }

    std::uint64_t state = 1;
    SharedMeterTypes::KRNAudioBufferMeter<float> message;
};

// A raster surface of a layout area at scale 2, as a widget's layer is.
std::shared_ptr<gfx::Surface> scaledSurface(const KRNSketch& widget)
{
    auto surface = gfx::Surface::MakeRaster(static_cast<int>(widget.layout->bounds.width * scale),
                                            static_cast<int>(widget.layout->bounds.height * scale));
    surface->getCanvas()->scale(scale, scale);
    return surface;
}

struct Stereoscope
{
    Stereoscope()
    {
        // Three seconds of noise: the levels and the reference settle, nearly every bin is loud.
        for (int i = 0; i < 180; ++i)
            frameOfAudio();
    }

    void frameOfAudio()
    {
        noise.feed([this](const MeterData& m) { widget.processMeterData(m); }, 800);
        widget.update(frame);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    KRNStereoscope widget{stereoField, audio()};
    SketchRenderTarget target{widget.layout->bounds, scale, false};
    NoiseFeed noise;
};

void StereoscopeWidget(benchmark::State& state)
{
    Stereoscope s;
    for (auto _ : state)
    {
        s.frameOfAudio();
        s.widget.markAnimatingLayers();
        s.widget.render(s.target.canvas(), false);
    }
    state.counters["dots"] = s.widget.dotCount;
}

void StereoscopeAnalysis(benchmark::State& state)
{
    Stereoscope s;
    for (auto _ : state)
        s.frameOfAudio();
}

// The widget's dots on a cleared surface: in one call as the widget draws them, or one circle
// at a time.
void drawDots(benchmark::State& state, bool oneByOne)
{
    Stereoscope s;
    auto surface = scaledSurface(s.widget);
    gfx::Canvas& canvas = *surface->getCanvas();
    const SketchRGBA& c = s.widget.colour;
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = sketchColor({c.red, c.green, c.blue, 1.0f});
    const std::span<const KRNStereoscope::Dot> dots(s.widget.dots.data(), s.widget.dotCount);
    for (auto _ : state)
    {
        canvas.clear(gfx::kColorTransparent);
        if (oneByOne)
            for (const KRNStereoscope::Dot& dot : dots)
                canvas.drawCircles({&dot, 1}, paint);
        else
            canvas.drawCircles(dots, paint);
        benchmark::DoNotOptimize(surface.get());
    }
    state.counters["dots"] = s.widget.dotCount;
}

void StereoscopeDots(benchmark::State& state)
{
    drawDots(state, false);
}

void StereoscopeDotsOneByOne(benchmark::State& state)
{
    drawDots(state, true);
}

// The widget's band on a cleared surface; a skew far too small to move anything visibly sends
// it down Cairo's general path.
void drawBand(benchmark::State& state, bool general)
{
    Stereoscope s;
    auto surface = scaledSurface(s.widget);
    gfx::Canvas& canvas = *surface->getCanvas();
    if (general)
        canvas.concat(gfx::Matrix{1, 1e-7f, 0, 0, 1, 0});
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = sketchColor({0, 0, 0, 0.35f});
    const gfx::Path outline = s.widget.bandOutline();
    const auto column = s.widget.column.asImage();
    const gfx::Rect area = gfx::Rect::MakeXYWH(0, 0, s.widget.layout->bounds.width, s.widget.layout->bounds.height);
    for (auto _ : state)
    {
        canvas.clear(gfx::kColorTransparent);
        canvas.save();
        canvas.clipPath(outline, gfx::ClipOp::Intersect, false);
        canvas.drawImageRect(*column, area, gfx::Sampling::Linear, &paint);
        canvas.restore();
        benchmark::DoNotOptimize(surface.get());
    }
}

void StereoscopeBand(benchmark::State& state)
{
    drawBand(state, false);
}

void StereoscopeBandCairo(benchmark::State& state)
{
    drawBand(state, true);
}

void BackgroundWidget(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    KRNStereoscopeBackground widget(stereoField);
    SketchRenderTarget target(widget.layout->bounds, scale, false);
    for (auto _ : state)
        widget.render(target.canvas(), true);
}
} // namespace

BENCHMARK(StereoscopeWidget)->Name("Stereoscope/Widget")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StereoscopeAnalysis)->Name("Stereoscope/Analysis")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StereoscopeDots)->Name("Stereoscope/Dots")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StereoscopeDotsOneByOne)->Name("Stereoscope/DotsOneByOne")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StereoscopeBand)->Name("Stereoscope/Band")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StereoscopeBandCairo)->Name("Stereoscope/BandCairo")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BackgroundWidget)->Name("Background/Widget")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    MedianRatioReporter reporter({
        {"Stereoscope/Dots", "dots", "Stereoscope/Widget", "stereoscope"},
        {"Stereoscope/Dots", "dots", "Stereoscope/Analysis", "stereoscope analysis"},
        {"Stereoscope/Dots", "dots", "Stereoscope/DotsOneByOne", "dots one by one"},
        {"Stereoscope/Band", "band (fast path)", "Stereoscope/BandCairo", "band (Cairo)"},
    });
    return MedianRatioReporter::run(argc, argv, reporter);
}
