#pragma once

#include "platform/gfx/Path.h"
#include "product/CanvasTypes.h"

#include <span>

// Outlines of the artwork in the verbs the drawing description allows (move, line, quadratic,
// cubic, close): curves are cubic approximations of circular arcs, never conics.

CanvasRect insetRect(const CanvasRect& rect, float left, float top, float right, float bottom);
CanvasRect boundsOf(const gfx::Path& path);

// A closed rectangle with quarter-circle corners of the radius (limited to half of each side).
void addRoundedRect(gfx::Path& path, const CanvasRect& rect, float radius);
// The ellipse inscribed in the rectangle, as four cubics.
void addEllipse(gfx::Path& path, const CanvasRect& rect);
// An open circular arc from start through sweep degrees (clockwise on screen, 0 pointing right),
// in cubics of at most 90 degrees; starts a new contour.
void addArc(gfx::Path& path, float centreX, float centreY, float radius, float startDegrees, float sweepDegrees);
// An open line from (x0, y0) to (x1, y1), a contour of its own.
void addLine(gfx::Path& path, float x0, float y0, float x1, float y1);
