#include "platform/gfx/Canvas.h"

#include "platform/gfx/cairo/CairoShape.h"
#include "platform/gfx/cairo/CanvasBackend.h"
#include "platform/gfx/cairo/PolygonClip.h"

namespace gfx
{
namespace
{
// A polygon's lines handed to Cairo already in device space, mapped as PolygonClip maps them:
// Cairo then rounds the same device points to the same fixed-point vertices, and skips its own
// transform of each point.
void appendDevicePolygon(detail::CanvasBackend& b, const Path& polygon)
{
    cairo_t* cr = b.cr;
    b.useDeviceSpace();
    cairo_new_path(cr);
    const auto points = polygon.points();
    std::size_t next = 0;
    for (const PathVerb verb : polygon.verbs())
    {
        if (verb == PathVerb::Close)
        {
            cairo_close_path(cr);
            continue;
        }
        const Point p = b.transform.map(points[next++]);
        if (verb == PathVerb::Move)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    cairo_set_fill_rule(cr, polygon.getFillType() == PathFillType::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                           : CAIRO_FILL_RULE_WINDING);
}

void clipToShape(detail::CanvasBackend& b, const Path& shape, ClipOp op, bool antiAlias)
{
    b.polygonClip = detail::polygonClipFor(b, shape, op, antiAlias);
    cairo_t* cr = b.cr;
    if (!b.useTransform())
    {
        // The shape has no area on the device: an intersection leaves nothing, a difference
        // leaves the clip as it was.
        if (op == ClipOp::Intersect)
        {
            b.useDeviceSpace();
            cairo_new_path(cr);
            cairo_rectangle(cr, 0, 0, 0, 0);
            cairo_clip(cr);
        }
        return;
    }
    if (b.polygonClip)
        appendDevicePolygon(b, shape);
    else
        detail::appendPath(cr, shape);
    if (op == ClipOp::Difference)
    {
        // Cairo only intersects: the difference is the intersection with the even-odd regions
        // of the shape together with a rectangle around the whole device.
        b.useDeviceSpace();
        cairo_rectangle(cr, -1, -1, b.width + 2, b.height + 2);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    cairo_set_antialias(cr, antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_clip(cr);
}
} // namespace

void Canvas::clipRect(const Rect& rect, ClipOp op, bool antiAlias)
{
    clipToShape(*backend_, Path().addRect(rect), op, antiAlias);
}

void Canvas::clipRRect(const RRect& rrect, ClipOp op, bool antiAlias)
{
    clipToShape(*backend_, Path().addRRect(rrect), op, antiAlias);
}

void Canvas::clipPath(const Path& path, ClipOp op, bool antiAlias)
{
    clipToShape(*backend_, path, op, antiAlias);
}
} // namespace gfx
