// The text layer against the libraries it stands on, each figure a pair in the same run:
//   ShapeLine/Layer     vs ShapeLine/PlainHarfBuzz  "-12.5 dB" shaped into a blob (bidi, script
//                          and font runs, tnum and kern) against one hb_shape of the same text
//                          and font. Design aim: the layer within 10 us.
//   Paragraph/Layer     vs Paragraph/PlainHarfBuzz  an 85-character paragraph of two styles
//                          built and laid out at 300 against one hb_shape of its text. Design
//                          aim: the layer within 100 us.
//   DrawRuns/Layer      vs DrawRuns/PlainCairo      60 shaped runs at 26 px drawn on 1472 x 764
//                          against one cairo_show_glyphs per run with the same glyphs. Design
//                          aim: the layer within 0.5 ms, a thirtieth of a 60 Hz frame.
// The font is fontconfig's match for "Inter". Compare medians (--benchmark_repetitions=15
// --benchmark_enable_random_interleaving=true).
#include "platform/gfx/Gfx.h"

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <string>

namespace
{
using namespace gfx;

constexpr int kWidth = 1472, kHeight = 764, kRuns = 60;
constexpr float kRunSize = 26;
const char kLine[] = "-12.5 dB";
// The trailing space belongs to the first style, so the texts join as "Realism sets" in both
// paragraph benchmarks.
const char kFirstStyle[] = "Crossfeed Realism ";
const char kSecondStyle[] = "sets how far apart the speakers seem to stand and how much room you hear";

std::string interFile()
{
    // The static runs the fontconfig search once, and later calls only copy the finished string.
    // It stays empty when nothing matches or the match names no file.
    static const std::string file = [] {
        std::string path;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Inter"));
        // FcFontMatch expects a pattern that has been through both substitutions; without them the
        // configured aliases and default values would not take part in the match.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        if (FcPattern* found = FcFontMatch(nullptr, pattern, &result))
        {
            FcChar8* name = nullptr;
            // The returned name points into the storage of the found pattern, so it is copied
            // before that pattern is destroyed.
            if (FcPatternGetString(found, FC_FILE, 0, &name) == FcResultMatch)
                path = reinterpret_cast<const char*>(name);
            FcPatternDestroy(found);
        }
        FcPatternDestroy(pattern);
        return path;
    }();
    return file;
}

// The last two numbers are the start and end of a feature's range. HarfBuzz compares them with
// clusters, here byte offsets, and the longest text shaped with these is under 100 bytes, so both
// features cover it whole; a longer plain text would lose tnum from offset 100 on.
const FontFeature kFeatures[] = {{SetFourByteTag('t', 'n', 'u', 'm'), 1, 0, 100},
                                 {SetFourByteTag('k', 'e', 'r', 'n'), 1, 0, 1000}};

// A HarfBuzz font of the same file, shaped into directly.
struct PlainHarfBuzz
{
    PlainHarfBuzz()
    {
        hb_blob_t* blob = hb_blob_create_from_file(interFile().c_str());
        hb_face_t* face = hb_face_create(blob, 0);
        font = hb_font_create(face);
        // The font holds its own reference to the face, and the face to the blob, so the local
        // references can go here; destroying the font later releases the whole chain.
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        for (const FontFeature& f : kFeatures)
            features.push_back({f.tag, f.value, static_cast<unsigned>(f.start), static_cast<unsigned>(f.end)});
    }
    ~PlainHarfBuzz()
    {
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
    }

    void shape(const char* text)
    {
        // After a shape the buffer holds glyphs, and text may be added only once they are cleared.
        // Clearing keeps the allocation, so repeated shaping of one text does not time the
        // buffer's growth.
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, text, -1, 0, -1);
        // Has to follow the text, because it derives script and direction from the characters, and
        // hb_shape needs a direction.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, features.data(), static_cast<unsigned>(features.size()));
        benchmark::DoNotOptimize(hb_buffer_get_glyph_positions(buffer, nullptr));
    }

    hb_font_t* font;
    hb_buffer_t* buffer = hb_buffer_create();
    std::vector<hb_feature_t> features;
};

// Both DrawRuns benchmarks get their glyphs here before their timed loops, so shaping is not timed
// and both draw the same indices at the same offsets.
std::shared_ptr<const TextBlob> shapeRun(const char* text, float size)
{
    return shapeLine(text, Font(Typeface::MakeFromFile(interFile()), size), kFeatures, kBidiDefaultLeftToRight, "Times",
                     FontStyle{700, 5, FontSlant::Upright});
}

void ShapeLineLayer(benchmark::State& state)
{
    // Made outside the loop, so creating the typeface is not part of the shaping figure.
    const Font font(Typeface::MakeFromFile(interFile()), kRunSize);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            shapeLine(kLine, font, kFeatures, kBidiDefaultLeftToRight, "Times", FontStyle{700, 5, FontSlant::Upright}));
}
BENCHMARK(ShapeLineLayer)->Name("ShapeLine/Layer")->Unit(benchmark::kMicrosecond);

void ShapeLinePlain(benchmark::State& state)
{
    PlainHarfBuzz hb;
    for (auto _ : state)
        hb.shape(kLine);
}
BENCHMARK(ShapeLinePlain)->Name("ShapeLine/PlainHarfBuzz")->Unit(benchmark::kMicrosecond);

void ParagraphLayer(benchmark::State& state)
{
    auto fonts = std::make_shared<FontCollection>();
    const auto inter = Typeface::MakeFromFile(interFile());
    // The second face is a clone of the same font at weight 800. Each is registered under its own
    // family name, so the styles below pick the weight by family.
    const VariationCoordinate bold[] = {{SetFourByteTag('w', 'g', 'h', 't'), 800}};
    fonts->registerTypeface(inter, "Regular");
    fonts->registerTypeface(inter->makeClone(bold), "Bold");
    TextStyle first, second;
    first.fontFamily = "Bold";
    second.fontFamily = "Regular";
    first.fontFeatures = second.fontFeatures = {{SetFourByteTag('t', 'n', 'u', 'm'), 1}};
    for (auto _ : state)
    {
        auto builder = ParagraphBuilder::make(ParagraphStyle{}, fonts);
        builder->pushStyle(first);
        builder->addText(kFirstStyle);
        builder->pop();
        builder->pushStyle(second);
        builder->addText(kSecondStyle);
        builder->pop();
        auto paragraph = builder->Build();
        paragraph->layout(300);
        benchmark::DoNotOptimize(paragraph->getHeight());
    }
}
BENCHMARK(ParagraphLayer)->Name("Paragraph/Layer")->Unit(benchmark::kMicrosecond);

void ParagraphPlain(benchmark::State& state)
{
    PlainHarfBuzz hb;
    // One string in one font, so this figure includes neither the style change nor line breaking.
    const std::string text = std::string(kFirstStyle) + kSecondStyle;
    for (auto _ : state)
        hb.shape(text.c_str());
}
BENCHMARK(ParagraphPlain)->Name("Paragraph/PlainHarfBuzz")->Unit(benchmark::kMicrosecond);

// Where run i is drawn: a grid of 4 columns and 15 rows.
Point runOrigin(int i)
{
    // For the last run, 59, column is 59 % 4 = 3 and row is 59 / 4 = 14, giving x = 20 + 3 * 360 =
    // 1100 and y = 40 + 14 * 48 = 712, still inside the 1472 x 764 surface.
    const int column = i % 4;
    const int row = i / 4;
    return {20.0f + static_cast<float>(column) * 360.0f, 40.0f + static_cast<float>(row) * 48.0f};
}

const char* runText(int i)
{
    static const char* const texts[] = {"Crossfeed 45.0 %", "Bass Freq 300 Hz", "-12.5 dB", "Speaker Angle 30"};
    return texts[i % 4];
}

void DrawRunsLayer(benchmark::State& state)
{
    std::vector<std::shared_ptr<const TextBlob>> blobs;
    blobs.reserve(kRuns);
    for (int i = 0; i < kRuns; ++i)
        blobs.push_back(shapeRun(runText(i), kRunSize));
    auto surface = Surface::MakeRaster(kWidth, kHeight);
    Canvas& canvas = *surface->getCanvas();
    Paint paint;
    paint.antiAlias = true;
    paint.color = 0xFFE0E0E0u;
    for (auto _ : state)
    {
        // The surface is not cleared between iterations, here or on the plain side, so both blend
        // over the glyphs already there.
        for (int i = 0; i < kRuns; ++i)
            canvas.drawTextBlob(*blobs[i], runOrigin(i).x, runOrigin(i).y, paint);
        benchmark::DoNotOptimize(surface.get());
    }
}
BENCHMARK(DrawRunsLayer)->Name("DrawRuns/Layer")->Unit(benchmark::kMillisecond);

void DrawRunsPlain(benchmark::State& state)
{
    std::vector<std::vector<cairo_glyph_t>> runs;
    for (int i = 0; i < kRuns; ++i)
    {
        std::vector<cairo_glyph_t> glyphs;
        const auto blob = shapeRun(runText(i), kRunSize);
        // Cairo takes absolute glyph positions, so the run's origin is added here, ahead of the
        // timing. All glyph runs of a blob go into one array drawn with one face, so their indices
        // must belong to the Inter file.
        for (const GlyphRun& run : blob->runs())
            for (std::size_t g = 0; g < run.glyphs.size(); ++g)
                glyphs.push_back(
                    {run.glyphs[g], runOrigin(i).x + run.positions[g].x, runOrigin(i).y + run.positions[g].y});
        runs.push_back(std::move(glyphs));
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(interFile().c_str()));
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, kRunSize);
    cairo_set_font_options(cr, options);
    // 0.88 * 255 = 224.4, which rounds to 0xE0, the grey of the layer's paint.
    cairo_set_source_rgba(cr, 0.88, 0.88, 0.88, 1);
    for (auto _ : state)
    {
        for (const auto& glyphs : runs)
            cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
        benchmark::DoNotOptimize(surface);
    }
    // Each call drops only the reference taken here; the context keeps its face and surface alive
    // until it is destroyed itself.
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(DrawRunsPlain)->Name("DrawRuns/PlainCairo")->Unit(benchmark::kMillisecond);
} // namespace
