// The drawing layer's fast paths for many dots and large polygons, each figure a pair in the
// same run (all drawn at scale 2, the window's pixel scale):
//   Dots/<size>/Fast        vs .../General  1,792 round dots of width 1 (the goniometer's)
//   FewDots/<size>/...                      800 of them (a frame's new samples) of width 1.25,
//                                           too few to make stamps of a size not held
//   LargeDots/<size>/...                    1,792 of width 5, too large for stamps
//   Polygon/<size>/Fast     vs .../General  a polygon through the same 1,792 points, corners
//                                           rounded by 2, filled at 20 % (the goniometer's trace)
// at 108 x 108 and 736 x 382 pixels (the goniometer's area, the whole window), the points a
// stereo signal's cloud filling the area. The general path is the same drawing with a skew too
// small to move anything, which leaves Cairo to draw it. Expected: the fast paths at least 10
// times faster.
//   Goniometer/Frame        vs Goniometer/Primitives  one goniometer frame at 108 x 108 with
//                                           1,792 new samples, all drawn (projection, gain,
//                                           trail, polygon, dots, its layers composited) against
//                                           the bare fast paths drawing its polygon and dots.
// Compare medians of interleaved repetitions (--benchmark_repetitions=15
// --benchmark_enable_random_interleaving=true); the last lines give each pair's ratio.
#include "bench/MedianRatio.h"
#include "platform/gfx/Gfx.h"
#include "ui/sketches/KRNGoniometer.h"
#include "ui/sketches/SketchRenderTarget.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace gfx;

constexpr int kSamples = 1792;
constexpr float kScale = 2;

struct Area
{
    const char* name;
    int width, height; // pixels
};
constexpr Area kAreas[] = {{"108x108", 108, 108}, {"736x382", 736, 382}};

// A stereo signal: two tones a channel and a little noise.
float channel(int c, int i)
{
    static std::mt19937 random(1);
    static std::uniform_real_distribution<float> noise(-0.1f, 0.1f);
    const double t = i / 48000.0, pi2 = 2 * std::numbers::pi;
    return static_cast<float>(c == 0 ? 0.5 * std::sin(pi2 * 220 * t) + 0.3 * std::sin(pi2 * 1370 * t + 0.4)
                                     : 0.4 * std::sin(pi2 * 220 * t + 0.9) + 0.3 * std::sin(pi2 * 830 * t)) +
           noise(random);
}

// The signal's side across and mid up, filling the area (in units, half its pixels).
std::vector<Point> cloud(const Area& area)
{
    const float w = area.width / kScale, h = area.height / kScale;
    std::vector<Point> points;
    for (int i = 0; i < kSamples; ++i)
    {
        const float l = channel(0, i), r = channel(1, i);
        points.push_back({w / 2 + (r - l) * 0.45f * w, h / 2 - (l + r) * 0.45f * h});
    }
    return points;
}

Paint traceFill()
{
    Paint p;
    p.antiAlias = true;
    p.color = 0x33FFFFFFu;
    p.pathEffect = PathEffect::Corner(2);
    return p;
}

Paint dotPaint(float width = 1)
{
    Paint p;
    p.antiAlias = true;
    p.strokeWidth = width;
    p.cap = StrokeCap::Round;
    p.color = 0xFFFFFFFFu;
    return p;
}

void drawDots(Canvas& c, const std::vector<Point>& points)
{
    c.drawPoints(PointMode::Points, points.size(), points.data(), dotPaint());
}

void drawFewDots(Canvas& c, const std::vector<Point>& points)
{
    c.drawPoints(PointMode::Points, 800, points.data(), dotPaint(1.25f));
}

void drawLargeDots(Canvas& c, const std::vector<Point>& points)
{
    c.drawPoints(PointMode::Points, points.size(), points.data(), dotPaint(5));
}

void drawPolygon(Canvas& c, const std::vector<Point>& points)
{
    c.drawPath(Path().addPoly(points, false), traceFill());
}

void Primitive(benchmark::State& state, const Area& area, bool general,
               void (*draw)(Canvas&, const std::vector<Point>&))
{
    auto surface = Surface::MakeRaster(area.width, area.height);
    Canvas& canvas = *surface->getCanvas();
    canvas.scale(kScale, kScale);
    if (general)
        canvas.concat(Matrix{1, 1e-7f, 0, 0, 1, 0});
    const std::vector<Point> points = cloud(area);
    for (auto _ : state)
    {
        draw(canvas, points);
        benchmark::DoNotOptimize(surface.get());
    }
}

const bool primitivesRegistered = [] {
    const struct
    {
        const char* name;
        void (*draw)(Canvas&, const std::vector<Point>&);
    } kinds[] = {{"Dots", drawDots}, {"FewDots", drawFewDots}, {"LargeDots", drawLargeDots}, {"Polygon", drawPolygon}};
    for (const auto& kind : kinds)
        for (const Area& area : kAreas)
            for (const bool general : {false, true})
            {
                const std::string name = std::string(kind.name) + "/" + area.name + (general ? "/General" : "/Fast");
                benchmark::RegisterBenchmark(name.c_str(), Primitive, area, general, kind.draw)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
    return true;
}();

ZevSketchAudioParams audio48k()
{
    ZevSketchAudioParams params = defaultSketchAudioParams();
    params.innerSampleRate = 48000.0;
    params.innerBlockSize = 256;
    return params;
}

// A goniometer fed a whole window of the signal for each frame.
struct GoniometerRun
{
    GoniometerRun()
    {
        message.samples = std::make_unique<KRNArrayM<float>>(2u, 256u);
        message.numFrames = 256;
        frame();
    }

    void frame()
    {
        for (int block = 0; block < kSamples / 256; ++block)
        {
            for (unsigned c = 0; c < 2; ++c)
                for (unsigned i = 0; i < 256; ++i)
                    (*message.samples)[c][i] = channel(static_cast<int>(c), sample + static_cast<int>(i));
            sample += 256;
            goniometer.processMeterData(message);
        }
        // A frame as long as the window: every sample is drawn.
        goniometer.update((kSamples + 0.5f) / 48000.0f);
        target.canvas()->clear(kColorTransparent);
        goniometer.render(target.canvas(), false);
    }

    bool whole() const { return goniometer.pointCount == kSamples && target.width == 108; }

    const juce::ScopedJuceInitialiser_GUI gui;
    KRNGoniometer goniometer{2, audio48k()};
    SketchRenderTarget target{goniometer.layout->bounds, kScale, false};
    SharedMeterTypes::KRNAudioBufferMeter<float> message;
    int sample = 0;
};

void GoniometerFrame(benchmark::State& state)
{
    GoniometerRun run;
    if (!run.whole())
        state.SkipWithError("the goniometer did not take a whole window at 108 x 108 pixels");
    for (auto _ : state)
    {
        run.frame();
        benchmark::DoNotOptimize(run.target.pixels.data());
    }
}
BENCHMARK(GoniometerFrame)->Name("Goniometer/Frame")->Unit(benchmark::kMillisecond)->UseRealTime();

// The polygon and dots of the goniometer's frame, drawn on their own.
void GoniometerPrimitives(benchmark::State& state)
{
    std::vector<Point> points;
    {
        const GoniometerRun run;
        for (unsigned i = 0; i < run.goniometer.pointCount; ++i)
            points.push_back({run.goniometer.points[2 * i], run.goniometer.points[2 * i + 1]});
    }
    auto surface = Surface::MakeRaster(108, 108);
    Canvas& canvas = *surface->getCanvas();
    canvas.scale(kScale, kScale);
    for (auto _ : state)
    {
        drawPolygon(canvas, points);
        drawDots(canvas, points);
        benchmark::DoNotOptimize(surface.get());
    }
}
BENCHMARK(GoniometerPrimitives)->Name("Goniometer/Primitives")->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    std::vector<MedianRatioReporter::Pair> pairs;
    for (const char* kind : {"Dots", "FewDots", "LargeDots", "Polygon"})
        for (const Area& area : kAreas)
        {
            const std::string prefix = std::string(kind) + "/" + area.name;
            pairs.push_back({prefix + "/Fast", prefix + " fast", prefix + "/General", prefix + " general"});
        }
    pairs.push_back({"Goniometer/Primitives", "primitives", "Goniometer/Frame", "goniometer frame"});
    MedianRatioReporter reporter(std::move(pairs));
    return MedianRatioReporter::run(argc, argv, reporter);
}
