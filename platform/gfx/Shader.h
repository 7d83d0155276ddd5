#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

#include <memory>

namespace gfx
{
// The colour source of a paint instead of its solid colour: a linear gradient from one colour
// at start to another at end, interpolated unpremultiplied and clamped beyond the two points
// (where the points coincide the end colour fills everything). Immutable.
struct Shader
{
    Point start, end;
    Color startColor = 0, endColor = 0;

    static std::shared_ptr<const Shader> LinearGradient(Point start, Point end, Color startColor, Color endColor);
};
} // namespace gfx
