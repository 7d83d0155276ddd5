#pragma once

#include "platform/gfx/cairo/CanvasBackend.h"
#include "platform/gfx/detail/PixelBlend.h"

#include <span>

namespace gfx::detail
{
// Many small dots of one size through DotStamps, each blended on its own. False, having drawn
// nothing, when the radii (in the target's pixels) are too large for stamps, when too few dots
// would pay for making the stamps of a size not made before, or when the target does not take
// the fast paths.
bool drawStampedDots(CanvasBackend& backend, std::span<const Point> centres, float rx, float ry,
                     const PixelWriter& writer);
} // namespace gfx::detail
