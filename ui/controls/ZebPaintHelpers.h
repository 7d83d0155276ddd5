#pragma once

#include "platform/gfx/Paint.h"

namespace juce
{
// The colour with its alpha byte replaced.
inline gfx::Color withAlpha(gfx::Color colour, unsigned alpha)
{
    return (colour & 0x00FFFFFFu) | (alpha << 24);
}

// An anti-aliased fill in one colour; the painters make their strokes from it.
inline gfx::Paint smoothPaint(gfx::Color colour)
{
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = colour;
    return paint;
}
} // namespace juce
