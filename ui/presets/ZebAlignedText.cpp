/*
 * Places a line by arithmetic on its measured bounds, then shapes and draws it in one pass, so a
 * repeated call pays for the shaping again.
 */
#include "ui/presets/ZebAlignedText.h"

#include "ui/controls/ZebTextLine.h"

gfx::Point alignedTextPoint(const gfx::Rect& lineBounds, int alignment, int verticalMode, const gfx::Rect& rect)
{
    const float width = lineBounds.right - lineBounds.left;
    const float height = lineBounds.bottom - lineBounds.top;
    // Subtracting the line's own left bound makes the glyphs, not the drawing point, meet the
    // edge. Bounds 2 to 42 centred in 0 to 100 give 50 - 2 - 20 = 28, so the glyphs cover 30 to
    // 70.
    const float toLeft = rect.left - lineBounds.left;
    float x = (rect.right - rect.left) * 0.5f + toLeft - width * 0.5f;
    if (alignment == 0)
        x = toLeft;
    else if (alignment == 2)
        x = (rect.right - rect.left) + toLeft - width;
    const float y = verticalMode == 2 ? rect.bottom - lineBounds.bottom
                                      : (rect.bottom - rect.top) * 0.5f + (rect.top - lineBounds.top) - height * 0.5f;
    return {x, y};
}

void drawAlignedText(gfx::Canvas* canvas, const char* text, const juce::ZebTextStyle& style, int verticalMode,
                     const gfx::Rect& rect)
{
    juce::ZebTextLine line;
    line.shape(text, style, {0, 0});
    line.draw(canvas, alignedTextPoint(line.bounds, style.alignment, verticalMode, rect), gfx::Rect());
}
