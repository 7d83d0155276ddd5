/*
 * Puts text on a canvas through Cairo's glyph calls. Both entry points first load the transform,
 * source and blend mode into the context, then pass glyph ids and positions to one helper, which
 * shifts them by (x, y) and fills or strokes them. A blob brings its positions run by run; for a
 * plain string they are summed here from the advances.
 */
#include "platform/gfx/Canvas.h"

#include "platform/gfx/cairo/CairoFontFace.h"
#include "platform/gfx/cairo/CairoShape.h"
#include "platform/gfx/cairo/CanvasBackend.h"
#include "platform/gfx/text/NominalGlyphs.h"

#include <vector>

namespace gfx
{
namespace
{
// Draws glyphs of one font at (x, y) plus their positions, with the source and operator set:
// filled, or their outlines stroked.
void drawGlyphs(cairo_t* cr, const Font& font, std::span<const GlyphID> glyphs, std::span<const Point> positions,
                float x, float y, const Paint& paint)
{
    cairo_font_face_t* face = font.getTypeface() ? detail::cairoFontFace(*font.getTypeface()) : nullptr;
    // Written as a negated comparison so that a size that is NaN is turned away too.
    if (!face || glyphs.empty() || !(font.getSize() > 0))
        return;
    // Kept per thread to reuse its capacity between calls, hence the clearing first.
    thread_local std::vector<cairo_glyph_t> placed;
    placed.clear();
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        placed.push_back({glyphs[i], x + positions[i].x, y + positions[i].y});
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, font.getSize());
    if (paint.style == PaintStyle::Stroke)
    {
        // cairo_glyph_path appends to the current path, so a leftover path would be stroked as
        // well.
        cairo_new_path(cr);
        cairo_glyph_path(cr, placed.data(), static_cast<int>(placed.size()));
        detail::renderCurrentPath(cr, paint, nullptr);
    }
    else
        cairo_show_glyphs(cr, placed.data(), static_cast<int>(placed.size()));
}

bool prepare(detail::CanvasBackend& b, const Paint& paint)
{
    if (!b.useTransform())
        return false;
    detail::setSource(b.cr, paint);
    detail::setBlendMode(b.cr, paint.blendMode);
    return true;
}
} // namespace

void Canvas::drawTextBlob(const TextBlob& blob, float x, float y, const Paint& paint)
{
    if (!prepare(*backend_, paint))
        return;
    for (const GlyphRun& run : blob.runs())
        drawGlyphs(backend_->cr, run.font, run.glyphs, run.positions, x, y, paint);
}

void Canvas::drawSimpleText(std::string_view utf8, float x, float y, const Font& font, const Paint& paint)
{
    if (!prepare(*backend_, paint))
        return;
    const detail::NominalGlyphs nominal = detail::nominalGlyphs(font, utf8);
    std::vector<Point> positions;
    // Each glyph starts at the sum of the advances before it: advances 5, 7 and 4 give x of 0, 5
    // and 12.
    float pen = 0;
    for (const float advance : nominal.advances)
    {
        positions.push_back({pen, 0});
        pen += advance;
    }
    drawGlyphs(backend_->cr, font, nominal.glyphs, positions, x, y, paint);
}
} // namespace gfx
