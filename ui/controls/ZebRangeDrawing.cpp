/*
 * Draws the range bar from back to front: a translucent fill, two edge lines, then opaque links to
 * the thumb centres. Each shade is mixed first and gets its alpha afterwards.
 */
#include "ui/controls/ZebRangeDrawing.h"

#include "ui/controls/ZebPaintHelpers.h"

namespace juce
{
namespace
{
// The bar's lines start this far inside its corners, so that they join it without a seam.
constexpr float cornerNudge = 1.0f / 32768.0f;

int channel(gfx::Color c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFFu);
}

} // namespace

gfx::Color mixTowards(gfx::Color base, unsigned k, gfx::Color towards)
{
    gfx::Color mixed = base & 0xFF000000u;
    for (const int shift : {16, 8, 0})
    {
        const int from = channel(base, shift);
        // The arithmetic is signed because the difference can be negative: from 255 towards 0 with
        // k 127 gives -32385 / 256 = -126, so 129. With k up to 256 the result stays between both
        // channels and fits its byte.
        const int moved = from + static_cast<int>(k) * (channel(towards, shift) - from) / 256;
        mixed |= static_cast<gfx::Color>(moved) << shift;
    }
    return mixed;
}

void drawRangeBar(gfx::Canvas& canvas, const ZebRangePainterData& data)
{
    const auto [left, top, right, bottom] = data.bar;
    canvas.drawRect(gfx::Rect::MakeLTRB(left, top, right, bottom),
                    smoothPaint(withAlpha(mixTowards(0xFFFFFFFFu, 127, data.colour), 0x40u)));

    gfx::Paint edge = smoothPaint(withAlpha(mixTowards(0xFFFFFFFFu, 191, data.colour), 0x59u));
    edge.style = gfx::PaintStyle::Stroke;
    canvas.drawLine(left, top, right, top, edge);
    canvas.drawLine(left, bottom, right, bottom, edge);

    gfx::Paint link = smoothPaint(withAlpha(mixTowards(0xFF808080u, 166, data.colour), 0xFFu));
    link.style = gfx::PaintStyle::Stroke;
    link.strokeWidth = 2.0f;
    // Each link starts at the bar edge farther from its thumb, so it also covers that side of the
    // bar.
    canvas.drawLine(left + cornerNudge, bottom, data.lowerCentre[0], data.lowerCentre[1], link);
    canvas.drawLine(right - cornerNudge, top, data.upperCentre[0], data.upperCentre[1], link);
}
} // namespace juce
