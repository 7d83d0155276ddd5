#include "platform/gfx/Canvas.h"

#include "platform/gfx/cairo/CairoShape.h"
#include "platform/gfx/cairo/CanvasBackend.h"
#include "platform/gfx/cairo/ColumnFill.h"

namespace gfx
{
void Canvas::drawImage(const Image& image, float x, float y, Sampling sampling, const Paint* paint)
{
    drawImageRect(image, Rect::MakeXYWH(x, y, static_cast<float>(image.width()), static_cast<float>(image.height())),
                  sampling, paint);
}

void Canvas::drawImageRect(const Image& image, const Rect& dst, Sampling sampling, const Paint* paint)
{
    detail::CanvasBackend& b = *backend_;
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0 || dst.isEmpty() || !b.useTransform())
        return;
    if (detail::drawColumn(b, image, dst, sampling, paint))
        return;
    // Cairo only reads a source; a surface over the image's memory per draw keeps the image
    // free of Cairo state shared between threads.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels().data()));
    cairo_surface_t* source = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, w * 4);
    if (cairo_surface_status(source) == CAIRO_STATUS_SUCCESS)
        detail::drawSourceRect(b, source, w, h, dst, sampling, paint);
    // Otherwise too large for Cairo; used as a source it would leave the context broken for good.
    cairo_surface_destroy(source);
}

namespace detail
{
void drawSourceRect(CanvasBackend& b, cairo_surface_t* source, int w, int h, const Rect& dst, Sampling sampling,
                    const Paint* paint)
{
    cairo_t* cr = b.cr;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
    cairo_pattern_set_filter(pattern, sampling == Sampling::Linear ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // Edge pixels repeat outward, so filtering at the rectangle's border does not fade to transparent.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_matrix_t toImage;
    cairo_matrix_init_scale(&toImage, w / static_cast<double>(dst.width()), h / static_cast<double>(dst.height()));
    cairo_matrix_translate(&toImage, -dst.left, -dst.top);
    cairo_pattern_set_matrix(pattern, &toImage);

    cairo_set_source(cr, pattern);
    setBlendMode(cr, paint ? paint->blendMode : BlendMode::SrcOver);
    cairo_set_antialias(cr, paint && paint->antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, dst.left, dst.top, dst.width(), dst.height());
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, paint ? ColorGetA(paint->color) / 255.0 : 1.0);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}
} // namespace detail
} // namespace gfx
