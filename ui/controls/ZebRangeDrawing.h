#pragma once

#include "platform/gfx/Canvas.h"
#include "ui/controls/ZebRangePainterData.h"

namespace juce
{
// Moves each of red, green and blue of `base` k / 256 of the way towards `towards` (integer
// arithmetic, rounded towards zero); the alpha is `base`'s.
gfx::Color mixTowards(gfx::Color base, unsigned k, gfx::Color towards);

// The range pair's bar between its thumbs: filled, edged at top and bottom, and joined to each
// thumb centre by a line, in shades of white and grey mixed towards the data's colour.
void drawRangeBar(gfx::Canvas& canvas, const ZebRangePainterData& data);
} // namespace juce
