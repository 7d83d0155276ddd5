/*
 * Translates paths and paints into Cairo calls. A draw sets the source and operator first, then
 * renderShape loads the path and fills or strokes it. These settings stay in the Cairo context
 * between draws, so each function sets its part afresh rather than relying on what was there.
 * Coordinates are in user space, so the caller must have given Cairo its matrix before the path or
 * a gradient is handed over.
 */
#include "platform/gfx/cairo/CairoShape.h"

#include <vector>

namespace gfx::detail
{
namespace
{
double channel(unsigned byte)
{
    return byte / 255.0;
}

void addStop(cairo_pattern_t* p, double offset, Color c, double alpha)
{
    cairo_pattern_add_color_stop_rgba(p, offset, channel(ColorGetR(c)), channel(ColorGetG(c)), channel(ColorGetB(c)),
                                      channel(ColorGetA(c)) * alpha);
}
} // namespace

void appendPath(cairo_t* cr, const Path& path)
{
    cairo_new_path(cr);
    const auto pts = path.points();
    const auto weights = path.conicWeights();
    // Points and weights are read by separate indices: Move and Line take one point, Quad and
    // Conic two, Cubic three and Close none, while a weight is taken by a Conic alone.
    std::size_t pi = 0, wi = 0;
    Point current, start;
    for (const PathVerb verb : path.verbs())
    {
        switch (verb)
        {
        case PathVerb::Move:
            start = current = pts[pi++];
            cairo_move_to(cr, current.x, current.y);
            break;
        case PathVerb::Line:
            current = pts[pi++];
            cairo_line_to(cr, current.x, current.y);
            break;
        case PathVerb::Quad:
        case PathVerb::Conic:
        {
            // A quadratic is a cubic with its control points 2/3 of the way to the middle
            // point; a conic of weight w is close to one with 4w / (3 (1 + w)) instead.
            const double w = verb == PathVerb::Conic ? weights[wi++] : 1.0;
            // For w = 1 this is 4 / 6 = 2/3, the exact quadratic. For the quarter circle's w of
            // about 0.7071 it is 2.828 / 5.121, about 0.552, the usual cubic factor for a circular
            // arc.
            const double k = 4 * w / (3 * (1 + w));
            const Point c = pts[pi], end = pts[pi + 1];
            pi += 2;
            cairo_curve_to(cr, current.x + k * (c.x - current.x), current.y + k * (c.y - current.y),
                           end.x + k * (c.x - end.x), end.y + k * (c.y - end.y), end.x, end.y);
            current = end;
            break;
        }
        case PathVerb::Cubic:
            cairo_curve_to(cr, pts[pi].x, pts[pi].y, pts[pi + 1].x, pts[pi + 1].y, pts[pi + 2].x, pts[pi + 2].y);
            current = pts[pi + 2];
            pi += 3;
            break;
        case PathVerb::Close:
            cairo_close_path(cr);
            // Cairo also goes back to the start of the subpath here, so a curve that follows
            // without a Move gets its control points from the right place.
            current = start;
            break;
        }
    }
    cairo_set_fill_rule(cr, path.getFillType() == PathFillType::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                        : CAIRO_FILL_RULE_WINDING);
}

// Cairo fixes a pattern to the matrix in force when it becomes the source, so a gradient needs the
// transform set beforehand. With a shader only the alpha of the paint's colour counts: a stop of
// alpha 128 under a paint of alpha 128 ends at about 0.25.
void setSource(cairo_t* cr, const Paint& paint)
{
    const double alpha = channel(ColorGetA(paint.color));
    if (!paint.shader)
    {
        cairo_set_source_rgba(cr, channel(ColorGetR(paint.color)), channel(ColorGetG(paint.color)),
                              channel(ColorGetB(paint.color)), alpha);
        return;
    }
    const Shader& s = *paint.shader;
    // Cairo interpolates gradient stops unpremultiplied; the paint's alpha scales both stops.
    cairo_pattern_t* p = cairo_pattern_create_linear(s.start.x, s.start.y, s.end.x, s.end.y);
    // With both ends in one point there is no direction to blend along; giving both stops the end
    // colour makes the result that colour everywhere.
    if (s.start == s.end)
        addStop(p, 0, s.endColor, alpha);
    else
        addStop(p, 0, s.startColor, alpha);
    addStop(p, 1, s.endColor, alpha);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this drops only the local one.
    cairo_pattern_destroy(p);
}

void setBlendMode(cairo_t* cr, BlendMode mode)
{
    switch (mode)
    {
    case BlendMode::SrcOver: cairo_set_operator(cr, CAIRO_OPERATOR_OVER); break;
    case BlendMode::Src: cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE); break;
    case BlendMode::Clear: cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR); break;
    case BlendMode::Plus: cairo_set_operator(cr, CAIRO_OPERATOR_ADD); break;
    }
}

void setStroke(cairo_t* cr, const Paint& paint, const DashPattern* dash)
{
    cairo_set_line_width(cr, paint.strokeWidth);
    switch (paint.cap)
    {
    case StrokeCap::Butt: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
    case StrokeCap::Round: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
    case StrokeCap::Square: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
    }
    switch (paint.join)
    {
    case StrokeJoin::Miter: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
    case StrokeJoin::Round: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
    case StrokeJoin::Bevel: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
    }
    if (!dash)
    {
        // Turns off a dash left in the context by an earlier stroke.
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
    // Cairo wants doubles and copies them, so the vector may end with this call.
    const std::vector<double> intervals(dash->intervals.begin(), dash->intervals.end());
    cairo_set_dash(cr, intervals.data(), static_cast<int>(intervals.size()), dash->phase);
}

void renderShape(cairo_t* cr, const Path& path, const Paint& paint, const DashPattern* dash)
{
    appendPath(cr, path);
    renderCurrentPath(cr, paint, dash);
}

// Filling or stroking consumes the current path, so it must be built again before another call.
void renderCurrentPath(cairo_t* cr, const Paint& paint, const DashPattern* dash)
{
    cairo_set_antialias(cr, paint.antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    if (paint.style == PaintStyle::Fill)
    {
        cairo_fill(cr);
        return;
    }
    setStroke(cr, paint, dash);
    if (paint.strokeWidth > 0)
    {
        cairo_stroke(cr);
        return;
    }
    // The path is already in device space inside Cairo, so a width of 1 there is one pixel.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Brings back the matrix and line width, so the one-pixel setting does not reach later
    // drawing.
    cairo_restore(cr);
}
} // namespace gfx::detail
