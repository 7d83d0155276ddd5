/*
 * Paints the slider from what ZebSlider stored for it: the thumb first, then the value text on
 * top. Both use one loaded copy of the thumb and slider height, so they cannot drift apart within
 * a paint. drawValueText chooses by style between text shown on demand, text beside a marker line,
 * and text clipped to the thumb.
 */
#include "ui/controls/ZebSliderPainter.h"

#include "ui/controls/ZebPaintHelpers.h"
#include "ui/controls/ZebSliderDrawing.h"
#include "ui/foundation/ZebScaffold.h"

#include <algorithm>

namespace juce
{
namespace
{
// The theme's surface colour, behind the outlined thumb.
constexpr int surfaceColourId = 0x300000B;
} // namespace

// Keeps a pointer to the slider's geometry, not a copy, so that geometry has to exist whenever
// this paints.
ZebSlider::ControlPainter::ControlPainter(ZebSlider& slider, const Geometry& sliderGeometry, float initialValue)
    : Painter(slider, animationCount, &slider.getSpec(), initialValue), geometry(&sliderGeometry)
{
}

void ZebSlider::ControlPainter::paintKind(gfx::Canvas* canvas, const Data& data)
{
    const ColourBytes c = colourBytes(::accentColour(*spec, data.theme == 1));
    const gfx::Color accent = gfx::ColorSetARGB(255, c.red, c.green, c.blue);
    const ZebRect t = thumb.load();
    const float height = sliderHeight.load();
    drawSliderThumb(*canvas, *geometry, t, height, accent, data.theme == 1, scaffold.getColour(surfaceColourId));
    if (data.text == nullptr)
        return;

    const int saved = canvas->save();
    canvas->concat(toMatrix(thumbTransform(*geometry, true, t.x, t.width, t.height, height)));
    drawValueText(*canvas, data.text->sets[0], t, accent);
    canvas->restoreToCount(saved);
}

// In thumb space: inside the thumb, or beside the flat marker.
void ZebSlider::ControlPainter::drawValueText(gfx::Canvas& canvas, const TextLineSet& text, const ZebRect& t,
                                              gfx::Color accent) const
{
    const std::int32_t style = spec->controlStyle;
    if (style == textThumb)
    {
        // While the thumb is still narrower than the text, nothing is drawn: a text 30 wide waits
        // until the thumb has grown from 24 to at least 30.
        if (showText.load() && text.width <= t.width)
            text.draw(&canvas, {t.x, t.y}, {t.width, t.height}, 1.0f);
        return;
    }
    if (style == flatMarker)
    {
        const float band = std::max(geometry->valueRect.x + geometry->valueRect.width, 0.0f);
        text.draw(&canvas, {t.x, t.y}, {band, t.height}, 1.0f);
        gfx::Paint line = smoothPaint(accent);
        line.style = gfx::PaintStyle::Stroke;
        line.strokeWidth = 3.0f;
        // For a height of 20 this is 9.5 below the top, so the 3-pixel stroke spans 8 to 11.
        const float y = t.y + t.height / 2.0f - 0.5f;
        canvas.drawLine(t.x + 8.25f, y, t.x + band - text.width - 4.0f, y, line);
        return;
    }
    // A text wider than the thumb keeps to its rounded rectangle, its overflow shared by both sides.
    const float excess = std::max(text.width - t.width, 0.0f);
    const int saved = canvas.save();
    if (excess > 0.0f)
    {
        const float r = spec->cornerRadius;
        canvas.clipRRect(gfx::RRect::MakeRectXY(gfx::Rect::MakeXYWH(t.x, t.y, t.width, t.height), r, r),
                         gfx::ClipOp::Intersect, true);
    }
    // A text 50 wide on a 40-pixel thumb has an excess of 10: its box starts 5 pixels left of the
    // thumb and the clip cuts both sides.
    text.draw(&canvas, {t.x - excess / 2.0f, t.y}, {t.width + excess, t.height}, 1.0f);
    canvas.restoreToCount(saved);
}
} // namespace juce
