/*
 * Draws shapes, points and whole-canvas paint. Circles, round dots and paths are first offered to
 * the bulk routines, and what these decline goes, like all other shapes, through drawShape. That
 * applies the path effect, then either hands over to the blur or sets source and operator and
 * renders with Cairo. drawPaint skips all this, as it has no shape.
 */
#include "platform/gfx/Canvas.h"

#include "platform/gfx/cairo/BlurredShape.h"
#include "platform/gfx/cairo/BulkPaths.h"
#include "platform/gfx/cairo/CairoShape.h"
#include "platform/gfx/cairo/CanvasBackend.h"

namespace gfx
{
namespace
{
void drawShape(detail::CanvasBackend& b, const Path& path, const Paint& paint)
{
    // Comes first because the path and any gradient are placed by Cairo's matrix.
    if (!b.useTransform())
        return;
    // Dashed strokes of some width go to Cairo's dashing; every other effect (and a dash on a
    // fill or a hairline) changes the path first.
    const bool stroke = paint.style == PaintStyle::Stroke;
    const DashPattern* dash = nullptr;
    // Declared out here because shape may point to it until the drawing is done.
    Path changed;
    const Path* shape = &path;
    if (paint.pathEffect)
    {
        dash = paint.pathEffect->dashPattern();
        // A dash on a stroke of width 2 stays a dash for Cairo; on one of width 0 it is cut into
        // the path here, and dash is cleared so that it is not applied twice.
        if (!dash || !stroke || paint.strokeWidth <= 0)
        {
            dash = nullptr;
            changed = paint.pathEffect->apply(path, !stroke);
            shape = &changed;
        }
    }
    if (paint.maskFilter)
    {
        detail::drawBlurredShape(b, *shape, paint, dash);
        return;
    }
    detail::setSource(b.cr, paint);
    detail::setBlendMode(b.cr, paint.blendMode);
    detail::renderShape(b.cr, *shape, paint, dash);
}

// Lines and points have no inside to fill, so they are stroked whatever style the paint has.
Paint stroked(const Paint& paint)
{
    Paint p = paint;
    p.style = PaintStyle::Stroke;
    return p;
}
} // namespace

void Canvas::clear(Color color)
{
    Paint p;
    p.color = color;
    // Replaces the pixels instead of blending, so a transparent colour erases them. The clip still
    // applies.
    p.blendMode = BlendMode::Src;
    drawPaint(p);
}

void Canvas::drawPaint(const Paint& paint)
{
    // Only a gradient depends on the transform.
    if (!backend_->useTransform() && paint.shader)
        return;
    detail::setSource(backend_->cr, paint);
    detail::setBlendMode(backend_->cr, paint.blendMode);
    cairo_paint(backend_->cr);
}

void Canvas::drawRect(const Rect& rect, const Paint& paint)
{
    drawShape(*backend_, Path().addRect(rect), paint);
}

void Canvas::drawRRect(const RRect& rrect, const Paint& paint)
{
    drawShape(*backend_, Path().addRRect(rrect), paint);
}

void Canvas::drawCircle(float cx, float cy, float radius, const Paint& paint)
{
    // An alpha of 1 leaves the paint's own alpha as it is.
    const Circle one{cx, cy, radius, 1};
    drawCircles({&one, 1}, paint);
}

void Canvas::drawCircles(std::span<const Circle> circles, const Paint& paint)
{
    if (detail::drawCircles(*backend_, circles, paint))
        return;
    Paint p = paint;
    for (const Circle& c : circles)
    {
        // Worked out from the original paint each time, so alphas do not build up: with a paint
        // alpha of 200, two circles at 0.5 both get 100.
        p.color = detail::withAlphaTimes(paint.color, c.alpha);
        drawShape(*backend_, Path().addCircle(c.x, c.y, c.radius), p);
    }
}

void Canvas::drawLine(float x0, float y0, float x1, float y1, const Paint& paint)
{
    drawShape(*backend_, Path().moveTo(x0, y0).lineTo(x1, y1), stroked(paint));
}

void Canvas::drawPoints(PointMode mode, std::size_t count, const Point points[], const Paint& paint)
{
    if (mode == PointMode::Points && detail::drawRoundDots(*backend_, {points, count}, paint))
        return;
    Path path;
    Paint p = stroked(paint);
    if (mode == PointMode::Points && p.cap == StrokeCap::Round)
    {
        // Cairo draws a line of no length with round caps as a dot.
        for (std::size_t i = 0; i < count; ++i)
            path.moveTo(points[i].x, points[i].y).lineTo(points[i].x, points[i].y);
    }
    else if (mode == PointMode::Points)
    {
        // Square dots, along the local axes: a line as long as it is wide (for a hairline one
        // device pixel), butt-capped.
        const float scale = backend_->transform.mapRadius(1);
        // If mapRadius gives 2, a hairline's half is 0.25, so the line is 0.5 long locally and one
        // pixel on the device. A scale of 0 would divide by zero, hence the check.
        const float half = p.strokeWidth > 0 ? p.strokeWidth / 2 : (scale > 0 ? 0.5f / scale : 0.0f);
        p.cap = StrokeCap::Butt;
        for (std::size_t i = 0; i < count; ++i)
            path.moveTo(points[i].x - half, points[i].y).lineTo(points[i].x + half, points[i].y);
    }
    else
    {
        // Each pair is a line of its own; an odd last point is left out, so 5 points give 2 lines.
        for (std::size_t i = 0; i + 1 < count; i += 2)
            path.moveTo(points[i].x, points[i].y).lineTo(points[i + 1].x, points[i + 1].y);
    }
    // All dots or lines are stroked as one path, so a translucent colour does not darken where
    // they overlap.
    drawShape(*backend_, path, p);
}

void Canvas::drawPath(const Path& path, const Paint& paint)
{
    if (detail::fillPath(*backend_, path, paint))
        return;
    drawShape(*backend_, path, paint);
}
} // namespace gfx
