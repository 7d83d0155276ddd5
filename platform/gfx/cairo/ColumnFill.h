#pragma once

#include "platform/gfx/cairo/CanvasBackend.h"

namespace gfx::detail
{
// An image one pixel wide stretched over a rectangle of whole device pixels, drawn over under a
// polygon clip (see PolygonClip) with a transform that only scales and translates: each row of
// the target takes one colour, the column sampled as Cairo's image backend samples it, blended
// over the row's pixels inside the clip. Returns false, having drawn nothing, when the general
// path must draw instead.
bool drawColumn(CanvasBackend& backend, const Image& image, const Rect& dst, Sampling sampling, const Paint* paint);
} // namespace gfx::detail
