/*
 * Gives metrics and glyph outlines at a pixel size through HarfBuzz. The typeface's HarfBuzz font
 * answers in font units, so getMetrics and getPath multiply by pixelsPerUnit of the size and turn
 * y downwards. Outlines reach a Path through callbacks that receive an OutlineSink as a void
 * pointer. A font can be left without a typeface; getMetrics, unicharToGlyph and getPath then give
 * zeros, glyph 0 and false.
 */
#include "platform/gfx/Font.h"

#include "platform/gfx/text/NominalGlyphs.h"
#include "platform/gfx/text/TypefaceData.h"

#include <numeric>

namespace gfx
{
namespace
{
// Outlines come in font units, y upwards; the path is in pixels, y downwards.
struct OutlineSink
{
    Path* path;
    float scale;

    float x(float v) const { return v * scale; }
    // At a scale of 0.01 a point 700 units above the baseline lands at y = -7.
    float y(float v) const { return -v * scale; }
};

hb_draw_funcs_t* outlineFunctions()
{
    // Built once, on the first call; C++ makes that initialisation thread-safe. The table is kept
    // for the life of the process, so callers must not destroy it.
    static hb_draw_funcs_t* const funcs = [] {
        hb_draw_funcs_t* f = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(
            f,
            [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
                auto* s = static_cast<OutlineSink*>(data);
                s->path->moveTo(s->x(x), s->y(y));
            },
            nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(
            f,
            [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
                auto* s = static_cast<OutlineSink*>(data);
                s->path->lineTo(s->x(x), s->y(y));
            },
            nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(
            f,
            [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float cx, float cy, float x, float y, void*) {
                auto* s = static_cast<OutlineSink*>(data);
                s->path->quadTo(s->x(cx), s->y(cy), s->x(x), s->y(y));
            },
            nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(
            f,
            [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float c1x, float c1y, float c2x, float c2y, float x,
               float y, void*) {
                auto* s = static_cast<OutlineSink*>(data);
                s->path->cubicTo(s->x(c1x), s->y(c1y), s->x(c2x), s->y(c2y), s->x(x), s->y(y));
            },
            nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(
            f,
            [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, void*) {
                static_cast<OutlineSink*>(data)->path->close();
            },
            nullptr, nullptr);
        hb_draw_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}
} // namespace

Font::Font() : Font(nullptr, 12) {}

// The default replaces a null typeface here, but typeface_ stays null when there is no default
// either, hence the checks in the methods below.
Font::Font(std::shared_ptr<const Typeface> typeface, float size)
    : typeface_(typeface ? std::move(typeface) : Typeface::MakeDefault()), size_(size)
{
}

float Font::measureText(std::string_view utf8) const
{
    const detail::NominalGlyphs nominal = detail::nominalGlyphs(*this, utf8);
    // The float start value makes the sum a float; an integer 0 would truncate at each step.
    return std::accumulate(nominal.advances.begin(), nominal.advances.end(), 0.0f);
}

float Font::getMetrics(FontMetrics* metrics) const
{
    FontMetrics m;
    if (typeface_)
    {
        const detail::TypefaceData& d = typeface_->data();
        const float scale = d.pixelsPerUnit(size_);
        hb_font_extents_t extents{};
        hb_font_get_h_extents(d.font, &extents);
        hb_position_t cap = 0, x = 0;
        hb_ot_metrics_get_position_with_fallback(d.font, HB_OT_METRICS_TAG_CAP_HEIGHT, &cap);
        hb_ot_metrics_get_position_with_fallback(d.font, HB_OT_METRICS_TAG_X_HEIGHT, &x);
        // With a scale of 0.01, ascender 900, descender -200 and line gap 50 become ascent -9,
        // descent 2 and leading 0.5, and the returned spacing is 11.5.
        m.ascent = -static_cast<float>(extents.ascender) * scale;
        m.descent = -static_cast<float>(extents.descender) * scale;
        m.leading = static_cast<float>(extents.line_gap) * scale;
        m.capHeight = static_cast<float>(cap) * scale;
        m.xHeight = static_cast<float>(x) * scale;
    }
    // Callers that want only the line spacing may pass null.
    if (metrics)
        *metrics = m;
    return m.descent - m.ascent + m.leading;
}

GlyphID Font::unicharToGlyph(char32_t codePoint) const
{
    return typeface_ ? typeface_->unicharToGlyph(codePoint) : 0;
}

bool Font::getPath(GlyphID glyph, Path* path) const
{
    *path = Path();
    // HarfBuzz's shape call returns nothing, so an unknown glyph id must be caught beforehand. A
    // known glyph without contours, such as a space, gives true and an empty path.
    if (!typeface_ || glyph >= hb_face_get_glyph_count(typeface_->data().face))
        return false;
    const detail::TypefaceData& d = typeface_->data();
    OutlineSink sink{path, d.pixelsPerUnit(size_)};
    hb_font_get_glyph_shape(d.font, glyph, outlineFunctions(), &sink);
    return true;
}
} // namespace gfx
