/*
 * Paints a shape with blurred edges. The shape is first put on the canvas's context only to
 * measure it, and its device box, widened by the blur's reach, is cut to the equally widened clip.
 * The shape is then rendered into a mask of that size, blurred, and used to let the paint's source
 * through. Every way out leaves the context in device space.
 */
#include "platform/gfx/cairo/BlurredShape.h"

#include "platform/gfx/cairo/CairoShape.h"
#include "platform/gfx/detail/Blur.h"

#include <algorithm>
#include <cmath>

namespace gfx::detail
{
namespace
{
struct Box
{
    double x0, y0, x1, y1;
};

Box outset(const Box& b, double d)
{
    return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d};
}

// The device box around what the shape covers (Cairo's current path, in user space).
Box deviceBounds(cairo_t* cr, const Paint& paint)
{
    Box user{};
    // Stroke extents depend on the line width and dashes set on the context, so setStroke has to
    // run before this. A stroke of no width is measured by its path alone.
    if (paint.style == PaintStyle::Stroke && paint.strokeWidth > 0)
        cairo_stroke_extents(cr, &user.x0, &user.y0, &user.x1, &user.y1);
    else
        cairo_path_extents(cr, &user.x0, &user.y0, &user.x1, &user.y1);
    Box device{INFINITY, INFINITY, -INFINITY, -INFINITY};
    // A rotation can make any corner the outermost, so all four are mapped and their extremes
    // kept.
    for (double x : {user.x0, user.x1})
        for (double y : {user.y0, user.y1})
        {
            double dx = x, dy = y;
            cairo_user_to_device(cr, &dx, &dy);
            device = {std::min(device.x0, dx), std::min(device.y0, dy), std::max(device.x1, dx),
                      std::max(device.y1, dy)};
        }
    return device;
}
} // namespace

void drawBlurredShape(CanvasBackend& b, const Path& shape, const Paint& paint, const DashPattern* dash)
{
    cairo_t* cr = b.cr;
    const MaskFilter& filter = *paint.maskFilter;
    const float sigma = filter.respectTransform ? b.transform.mapRadius(filter.sigma) : filter.sigma;

    // Only coverage within 3 deviations of the clip can show; one pixel more covers hairlines
    // and rounding.
    appendPath(cr, shape);
    if (paint.style == PaintStyle::Stroke)
        setStroke(cr, paint, dash);
    // A sigma of 2 gives a reach of 7 pixels.
    const double reach = std::ceil(3.0 * sigma) + 1;
    const Box shapeBox = outset(deviceBounds(cr, paint), reach);
    // The path was only needed for measuring; left in place, it would join the next one drawn.
    cairo_new_path(cr);
    b.useDeviceSpace();
    Box clip{};
    // Cairo gives the clip in the current user space, so device space has to be set first.
    cairo_clip_extents(cr, &clip.x0, &clip.y0, &clip.x1, &clip.y1);
    // A shape just outside the clip can still blur into it.
    clip = outset(clip, reach);
    const int x0 = static_cast<int>(std::floor(std::max(shapeBox.x0, clip.x0)));
    const int y0 = static_cast<int>(std::floor(std::max(shapeBox.y0, clip.y0)));
    const int x1 = static_cast<int>(std::ceil(std::min(shapeBox.x1, clip.x1)));
    const int y1 = static_cast<int>(std::ceil(std::min(shapeBox.y1, clip.y1)));
    if (x1 <= x0 || y1 <= y0)
        return;

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
    cairo_t* mcr = cairo_create(mask);
    // Applies the canvas's transform first and the shift second: with x0 at 40, device column 40
    // lands in mask column 0.
    const cairo_matrix_t toMask = toCairo(Matrix::Translate(static_cast<float>(-x0), static_cast<float>(-y0)) *
                                          b.transform);
    cairo_set_matrix(mcr, &toMask);
    cairo_set_miter_limit(mcr, 4);
    renderShape(mcr, shape, paint, dash);
    const bool drawn = cairo_status(mcr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(mcr);
    if (drawn)
    {
        // Cairo must finish its drawing before the bytes are touched directly, and be told
        // afterwards that they changed.
        cairo_surface_flush(mask);
        blurCoverage(cairo_image_surface_get_data(mask), x1 - x0, y1 - y0, cairo_image_surface_get_stride(mask), sigma,
                     sigma);
        cairo_surface_mark_dirty(mask);
        // Cairo fixes a source to the user space in force when it is set, so a gradient follows
        // the canvas's transform while the mask is placed by device pixels.
        b.useTransform();
        setSource(cr, paint);
        setBlendMode(cr, paint.blendMode);
        b.useDeviceSpace();
        cairo_mask_surface(cr, mask, x0, y0);
    }
    cairo_surface_destroy(mask);
}
} // namespace gfx::detail
