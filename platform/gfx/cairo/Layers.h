#pragma once

#include "platform/gfx/cairo/CanvasBackend.h"

namespace gfx::detail
{
// Opens a layer: what follows is drawn into a group of Cairo's until compositeLayer.
void openLayer(CanvasBackend& backend, float opacity, const std::optional<DropShadow>& shadow);
// Closes the innermost layer, whose level has just been taken off the stack, and composites it
// (below it its shadow, when it has one) with the level's opacity.
void compositeLayer(CanvasBackend& backend, const CanvasBackend::Level& level);
} // namespace gfx::detail
