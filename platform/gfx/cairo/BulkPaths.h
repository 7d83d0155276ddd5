#pragma once

#include "platform/gfx/cairo/CanvasBackend.h"

#include <span>

namespace gfx::detail
{
// The fast paths for many small shapes and for large polygons, written straight into the
// target's pixels (see PixelTarget for when they apply). Each returns false, having drawn
// nothing, when the general path must draw instead: the paint must be an anti-aliased plain
// colour drawn over or added (no shader, mask filter or other blend).

// Filled circles of the radius around each centre, each blended on its own.
bool drawDiscs(CanvasBackend& backend, std::span<const Point> centres, float radius, const Paint& paint);
// Round dots: the paint's stroke width as their diameter, a hairline one device pixel wide.
bool drawRoundDots(CanvasBackend& backend, std::span<const Point> centres, const Paint& paint);
// A filled path by the non-zero rule, after its path effect.
bool fillPath(CanvasBackend& backend, const Path& path, const Paint& paint);
} // namespace gfx::detail
