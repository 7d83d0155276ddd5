/*
 * Measures and draws one line of text at the left, right or middle of a box, vertically centred by
 * the height of its capitals, and raises integers to powers by halving the exponent.
 */
#include "ui/sketches/KRNSketch.h"

#include "ui/foundation/ZebTextStyle.h"

namespace
{
// The numbers font.
constexpr int labelFontId = 4;
constexpr std::uint32_t labelOutlineColour = 0xff111111;
} // namespace

gfx::Rect drawTextLabel(gfx::Canvas* canvas, const char* text, gfx::Color colour, int alignment, gfx::Rect box,
                        float size)
{
    const juce::ZebTextStyle style(labelFontId, colour, alignment, labelOutlineColour, 0, size);
    const float width = style.font.measureText(text);
    gfx::FontMetrics metrics;
    style.font.getMetrics(&metrics);
    const float cap = metrics.capHeight;

    float x = box.left + (box.right - box.left) / 2.0f - width / 2.0f;
    if (alignment == 0)
        x = box.left;
    else if (alignment == 2)
        x = box.right - width;
    // With y growing downwards, a box from 0 to 20 and capitals 10 high put the baseline at 15, so
    // the capitals fill 5 to 15.
    const float baseline = box.top + (box.bottom - box.top) / 2.0f + cap / 2.0f;

    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = colour;
    canvas->drawSimpleText(text, x, baseline, style.font, paint);
    // Relative to the start of the baseline, not to the box or canvas.
    return gfx::Rect::MakeLTRB(0.0f, -cap, width, 0.0f);
}

int intPow(int base, unsigned exponent)
{
    if (exponent == 0)
        return 1;
    if (exponent == 1)
        return base;
    // For 3 to the power 5: half is 3 squared, 9, and the odd exponent gives 9 * 9 * 3 = 243.
    const int half = intPow(base, exponent / 2);
    return exponent % 2 == 1 ? half * half * base : half * half;
}
