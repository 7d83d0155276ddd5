// The drawing layer against what it stands on, each figure a pair in the same run:
//   Scene/Layer      vs Scene/PlainCairoFill  a static window frame of 1472 x 764 (clear,
//                       gradient background, 40 rounded rectangles filled and stroked, one
//                       blurred 400 x 200 shadow at deviation 3.387) against one cairo_fill of
//                       the same 40 rounded rectangles. Design aim: the scene within 4 ms.
//   Dash/Effect      vs Dash/Plain            the 100 x 50 rounded rectangle of the focus ring
//                       stroked with its dash stretched to whole periods, against the same
//                       stroke without dashes
//   Discrete/Effect  vs Discrete/Plain        that outline stroked jittered, against it plain
//   Blur/Effect      vs Blur/Plain            a 200 x 100 rounded shadow filled blurred (radius 5),
//                       against the same fill unblurred
// Each iteration draws once; compare medians (--benchmark_repetitions=15
// --benchmark_enable_random_interleaving=true).
#include "platform/gfx/Gfx.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace
{
using namespace gfx;

constexpr int kSceneWidth = 1472, kSceneHeight = 764;
constexpr int kColumns = 8, kRows = 5;
constexpr float kCellWidth = 150, kCellHeight = 110, kCorner = 6;

Rect sceneCell(int column, int row)
{
    return Rect::MakeXYWH(40 + column * (kCellWidth + 30), 40 + row * (kCellHeight + 30), kCellWidth, kCellHeight);
}

Paint antiAliased(Color color, PaintStyle style = PaintStyle::Fill, float width = 0)
{
    Paint p;
    p.antiAlias = true;
    p.color = color;
    p.style = style;
    p.strokeWidth = width;
    return p;
}

void SceneLayer(benchmark::State& state)
{
    auto surface = Surface::MakeRaster(kSceneWidth, kSceneHeight);
    Canvas& canvas = *surface->getCanvas();
    Paint background;
    background.shader = Shader::LinearGradient({0, 0}, {0, kSceneHeight}, 0xFF2A2D34u, 0xFF17181Cu);
    const Paint fill = antiAliased(0xFF3B4048u), outline = antiAliased(0x59FFFFFFu, PaintStyle::Stroke, 1);
    Paint shadow = antiAliased(0xBF000000u);
    shadow.maskFilter = MaskFilter::Blur(RadiusToSigma(5));
    for (auto _ : state)
    {
        canvas.clear(kColorTransparent);
        canvas.drawPaint(background);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
            {
                const RRect cell = RRect::MakeRectXY(sceneCell(column, row), kCorner, kCorner);
                canvas.drawRRect(cell, fill);
                canvas.drawRRect(cell, outline);
            }
        canvas.drawRRect(RRect::MakeRectXY(Rect::MakeXYWH(536, 282, 400, 200), 4, 4), shadow);
        benchmark::DoNotOptimize(surface.get());
    }
}
BENCHMARK(SceneLayer)->Name("Scene/Layer")->Unit(benchmark::kMillisecond);

void SceneCairoFill(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSceneWidth, kSceneHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0.23, 0.25, 0.28, 1);
    for (auto _ : state)
    {
        cairo_new_path(cr);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
            {
                const Rect r = sceneCell(column, row);
                constexpr double quarter = std::numbers::pi / 2;
                cairo_new_sub_path(cr);
                cairo_arc(cr, r.right - kCorner, r.top + kCorner, kCorner, -quarter, 0);
                cairo_arc(cr, r.right - kCorner, r.bottom - kCorner, kCorner, 0, quarter);
                cairo_arc(cr, r.left + kCorner, r.bottom - kCorner, kCorner, quarter, 2 * quarter);
                cairo_arc(cr, r.left + kCorner, r.top + kCorner, kCorner, 2 * quarter, 3 * quarter);
                cairo_close_path(cr);
            }
        cairo_fill(cr);
        benchmark::DoNotOptimize(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(SceneCairoFill)->Name("Scene/PlainCairoFill")->Unit(benchmark::kMillisecond);

// One shape drawn per iteration on a small surface, with or without the effect.
enum class Effect
{
    Dash,
    Discrete,
    Blur
};

Paint effectPaint(Effect effect, bool on)
{
    const RRect ring = RRect::MakeRectXY(Rect::MakeXYWH(20, 20, 100, 50), 10, 10);
    if (effect == Effect::Blur)
    {
        Paint p = antiAliased(0xBF000000u);
        if (on)
            p.maskFilter = MaskFilter::Blur(RadiusToSigma(5));
        return p;
    }
    Paint p = antiAliased(0xA6FFFFFFu, PaintStyle::Stroke, 2);
    if (on && effect == Effect::Dash)
    {
        // The focus ring's dash 4, gap 3, stretched to whole periods.
        const float length = PathMeasure(Path().addRRect(ring), false).getLength();
        const float s = length / (std::round(length / 7) * 7);
        const float intervals[] = {4 * s, 3 * s};
        p.pathEffect = PathEffect::Dash(intervals, 0.4f * 7 * s);
    }
    if (on && effect == Effect::Discrete)
        p.pathEffect = PathEffect::Discrete(4, 1.5f);
    return p;
}

void EffectDraw(benchmark::State& state, Effect effect, bool on)
{
    auto surface = Surface::MakeRaster(300, 200);
    Canvas& canvas = *surface->getCanvas();
    const Paint paint = effectPaint(effect, on);
    const RRect shape = effect == Effect::Blur ? RRect::MakeRectXY(Rect::MakeXYWH(50, 50, 200, 100), 4, 4)
                                               : RRect::MakeRectXY(Rect::MakeXYWH(20, 20, 100, 50), 10, 10);
    for (auto _ : state)
    {
        canvas.drawRRect(shape, paint);
        benchmark::DoNotOptimize(surface.get());
    }
}
const bool effectsRegistered = [] {
    const struct
    {
        const char* name;
        Effect effect;
        bool on;
    } pairs[] = {{"Dash/Effect", Effect::Dash, true},         {"Dash/Plain", Effect::Dash, false},
                 {"Discrete/Effect", Effect::Discrete, true}, {"Discrete/Plain", Effect::Discrete, false},
                 {"Blur/Effect", Effect::Blur, true},         {"Blur/Plain", Effect::Blur, false}};
    for (const auto& p : pairs)
        benchmark::RegisterBenchmark(p.name, EffectDraw, p.effect, p.on)->Unit(benchmark::kMicrosecond);
    return true;
}();
} // namespace
