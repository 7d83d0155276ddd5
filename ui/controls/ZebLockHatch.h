#pragma once

#include "platform/gfx/Path.h"
#include "product/CanvasTypes.h"
#include "product/ParameterSpec.h"

#include <cstdint>

namespace juce
{
// The hatch a locked control shows in the band between its edges and its value rectangle: short
// ticks every 2.5 units or so across the four sides and nested L shapes in the corners.

// The band's width for a control of width x height around the value rectangle: the wider of the
// narrower horizontal and the narrower vertical margin, held to 3..6.
float lockHatchBand(float width, float height, const CanvasRect& valueArea);
gfx::Path lockHatchPath(float width, float height, const CanvasRect& valueArea);
// The control's hatch; empty for a sketch-driven control other than its sketch's first one. An
// unknown sketch id fails with std::out_of_range.
gfx::Path lockHatchPath(const ParameterSpec& spec);
// Light on colours whose lightness is 0.8 or more, grey otherwise; translucent.
std::uint32_t lockHatchColour(ColourBytes parameterColour);
} // namespace juce
