#pragma once

#include "platform/gfx/cairo/CanvasBackend.h"

namespace gfx::detail
{
// Draws a shape through the paint's mask filter: its coverage is rendered into an 8-bit mask in
// device space, blurred there, and the paint's source is painted through it. The canvas's
// transform must be in use.
void drawBlurredShape(CanvasBackend& backend, const Path& shape, const Paint& paint, const DashPattern* dash);
} // namespace gfx::detail
