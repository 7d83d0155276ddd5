/*
 * Draws the parts of a toggle that follow its value: the knob and symbols of a switch, or the
 * outline around a button. The functions keep no state between calls; the caller passes the
 * rectangles, colours and on state each time.
 */
#include "ui/controls/ZebToggleDrawing.h"

#include "ui/controls/ZebPaintHelpers.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

namespace juce
{
namespace
{
// The symbols sit this far inside their value rectangles.
constexpr float symbolInset = 4.25f;

} // namespace

gfx::Color mutedSwitchColour(gfx::Color accent, bool dark)
{
    const Colour colour(accent);
    return Colour::fromHSV(colour.getHue(), colour.getSaturation() / 5.0f, dark ? 0.25f : 0.8f, 1.0f).getARGB();
}

void drawSwitch(gfx::Canvas& canvas, const CanvasRect& first, const CanvasRect& second, const ZebRect& highlight,
                gfx::Color accent, bool dark, bool on)
{
    // A rectangle 20 wide leaves 20 - 8.5 = 11.5 for its symbol; one narrower than 8.5 gives 0,
    // not a negative size.
    const float w0 = std::max(first.width - 2.0f * symbolInset, 0.0f);
    const float h0 = std::max(first.height - 2.0f * symbolInset, 0.0f);
    const float w1 = std::max(second.width - 2.0f * symbolInset, 0.0f);
    const float h1 = std::max(second.height - 2.0f * symbolInset, 0.0f);

    const gfx::Color fill = on ? withAlpha(accent, 0xFFu) : mutedSwitchColour(accent, dark);
    // The knob has to go down first: the symbols lie over it, and the ring cuts into it when off.
    // Its radius comes from the highlight's width alone.
    canvas.drawCircle(highlight.x + highlight.width / 2.0f, highlight.y + highlight.height / 2.0f,
                      highlight.width / 2.0f, smoothPaint(fill));

    gfx::Paint ring = smoothPaint(on ? withAlpha(accent, 0x80u) : gfx::kColorBlack);
    ring.style = gfx::PaintStyle::Stroke;
    ring.strokeWidth = 0.75f;
    // Clear erases what is already drawn, so the ring's black never shows as a colour.
    if (!on)
        ring.blendMode = gfx::BlendMode::Clear;
    const gfx::Paint bar = smoothPaint(on ? withAlpha(0xFFFFFFFFu, 0xD9u) : fill);
    // Centred in the symbol area and a quarter pixel shorter at both ends: in a rectangle 20 high
    // it runs from 4.5 to 15.5.
    const gfx::Rect barRect = gfx::Rect::MakeXYWH(second.x + symbolInset + (w1 - 1.0f) / 2.0f, second.y + 4.5f, 1.0f,
                                                  h1 - 0.5f);
    canvas.drawRect(barRect, bar);
    canvas.drawCircle(first.x + symbolInset + w0 / 2.0f, first.y + symbolInset + h0 / 2.0f, w0 / 2.0f, ring);
}

void drawHighlightOutline(gfx::Canvas& canvas, const ZebRect& highlight, float cornerRadius, float grow,
                          gfx::Color accent)
{
    gfx::Paint outline = smoothPaint(withAlpha(accent, 0xBFu));
    outline.style = gfx::PaintStyle::Stroke;
    outline.strokeWidth = 2.0f;
    // A grow of 1 turns x 10 and width 40 into 9 and 42, so the centre stays.
    const gfx::Rect r = gfx::Rect::MakeXYWH(highlight.x - grow, highlight.y - grow, highlight.width + 2.0f * grow,
                                            highlight.height + 2.0f * grow);
    canvas.drawRRect(gfx::RRect::MakeRectXY(r, cornerRadius, cornerRadius), outline);
}
} // namespace juce
