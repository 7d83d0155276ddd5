#pragma once

#include "platform/gfx/cairo/CanvasBackend.h"

#include <cmath>
#include <span>

namespace gfx::detail
{
// The fast paths for many small shapes and for large polygons, written straight into the
// target's pixels (see PixelTarget for when they apply). Each returns false, having drawn
// nothing, when the general path must draw instead: the paint must be an anti-aliased plain
// colour drawn over or added (no shader, mask filter or other blend).

// The colour with its alpha times the given one (limited to [0, 1]), rounded to a byte.
inline Color withAlphaTimes(Color color, float alpha)
{
    const float a = alpha > 0 ? std::min(alpha, 1.0f) : 0.0f;
    return (color & 0x00FFFFFFu) | static_cast<Color>(std::lround(static_cast<float>(ColorGetA(color)) * a)) << 24;
}

// Filled circles in the paint's colour, each at its alpha times the paint's (rounded to a
// byte), blended at once.
bool drawCircles(CanvasBackend& backend, std::span<const Circle> circles, const Paint& paint);
// Round dots: the paint's stroke width as their diameter, a hairline one device pixel wide.
bool drawRoundDots(CanvasBackend& backend, std::span<const Point> centres, const Paint& paint);
// A filled path by the non-zero rule, after its path effect.
bool fillPath(CanvasBackend& backend, const Path& path, const Paint& paint);
} // namespace gfx::detail
