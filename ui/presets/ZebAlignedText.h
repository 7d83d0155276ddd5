#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Geometry.h"
#include "ui/foundation/ZebTextStyle.h"

// Where a line whose bounds (relative to its drawing point) are given must be drawn to sit in the
// rectangle: horizontally by the alignment (0 its left bound on the left edge, 2 its right bound
// on the right edge, anything else centred), vertically by the mode (2 its bottom, the baseline,
// on the bottom edge, anything else centred). Lines wider or taller than the rectangle run over.
gfx::Point alignedTextPoint(const gfx::Rect& lineBounds, int alignment, int verticalMode, const gfx::Rect& rect);

// Shapes the text with the style and draws it placed in the rectangle by alignedTextPoint, the
// outline first when the style has one. Nothing is kept between calls: for short labels drawn
// rarely. Painting thread.
void drawAlignedText(gfx::Canvas* canvas, const char* text, const juce::ZebTextStyle& style, int verticalMode,
                     const gfx::Rect& rect);
