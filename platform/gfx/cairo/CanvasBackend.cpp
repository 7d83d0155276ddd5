#include "platform/gfx/cairo/CanvasBackend.h"

namespace gfx::detail
{
CanvasBackend::CanvasBackend(cairo_surface_t* s, int w, int h) : surface(s), cr(cairo_create(s)), width(w), height(h)
{
    cairo_set_miter_limit(cr, 4);
    // Text: grey anti-aliasing, outlines and metrics unhinted, whatever the paint says. Set once,
    // as each change of the options makes Cairo look its font up again.
    cairo_font_options_t* text = cairo_font_options_create();
    cairo_font_options_set_antialias(text, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(text, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(text, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, text);
    cairo_font_options_destroy(text);
}

CanvasBackend::~CanvasBackend()
{
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

bool CanvasBackend::usable() const
{
    return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool CanvasBackend::useTransform()
{
    if (!transform.isInvertible())
        return false;
    const cairo_matrix_t m = toCairo(transform);
    cairo_set_matrix(cr, &m);
    return true;
}

void CanvasBackend::useDeviceSpace()
{
    cairo_identity_matrix(cr);
}

cairo_matrix_t toCairo(const Matrix& m)
{
    return {m.scaleX, m.skewY, m.skewX, m.scaleY, m.transX, m.transY};
}
} // namespace gfx::detail
