#pragma once

#include "platform/gfx/Paint.h"
#include "platform/gfx/Path.h"

#include <cairo.h>

namespace gfx::detail
{
// Replaces Cairo's current path by the path (conics as one cubic each).
void appendPath(cairo_t* cr, const Path& path);
// The paint's colour or gradient as the source, in the current user space.
void setSource(cairo_t* cr, const Paint& paint);
void setBlendMode(cairo_t* cr, BlendMode mode);
// Stroke width, cap, join and the dash handed to Cairo's dashing (null for none).
void setStroke(cairo_t* cr, const Paint& paint, const DashPattern* dash);
// Fills or strokes the path with Cairo's current source and operator; a hairline is one device
// pixel wide.
void renderShape(cairo_t* cr, const Path& path, const Paint& paint, const DashPattern* dash);
// The same with Cairo's current path.
void renderCurrentPath(cairo_t* cr, const Paint& paint, const DashPattern* dash);
} // namespace gfx::detail
