/*
 * Draws the box, label and level of choice and number controls straight onto the canvas, with all
 * geometry derived from the parameter's value area. The box style picks the branch, and on, flash
 * and the level scale the alphas, sizes and positions within it. Canvas state is saved and
 * restored around each clip or transform, so nothing leaks into later drawing. What does outlast a
 * call is the opacity set on the drawing list and the text laid out in the paragraph, both owned
 * by the caller.
 */
#include "ui/controls/ZebValueBoxDrawing.h"

#include "platform/gfx/Path.h"
#include "ui/controls/ZebNumberControl.h"

#include <algorithm>
#include <optional>

namespace juce
{
namespace
{
gfx::Paint fill(gfx::Color colour)
{
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = colour;
    return paint;
}

// The line is centred on the shape's edge, so half a unit of it falls outside the box.
gfx::Paint stroke(gfx::Color colour)
{
    gfx::Paint paint = fill(colour);
    paint.style = gfx::PaintStyle::Stroke;
    paint.strokeWidth = 1.0f;
    return paint;
}

// Amounts outside 0 to 1 are clamped before the cast, which could not hold them otherwise. The
// result is cut, not rounded: 0.5 gives 127.5 and so 127.
std::uint8_t alphaOf(float amount)
{
    return static_cast<std::uint8_t>(std::clamp(amount, 0.0f, 1.0f) * 255.0f);
}

// The margins apply to each side, so a rectangle 20 wide with dx 4 becomes 28 wide.
gfx::RRect grown(const gfx::Rect& rect, float dx, float dy, float radius)
{
    const gfx::Rect r = gfx::Rect::MakeLTRB(rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy);
    return gfx::RRect::MakeRectXY(r, radius, radius);
}

// The marker and its knob, clipped away from the value text grown by (dx, dy).
void drawMarker(gfx::Canvas& canvas, const gfx::Path& marker, const std::optional<gfx::Rect>& textBounds, float dx,
                float dy, gfx::Color colour)
{
    canvas.save();
    // The difference clip keeps what lies outside the grown text box. It has to be set before the
    // path is drawn, and without text bounds the whole marker shows.
    if (textBounds)
        canvas.clipRRect(grown(*textBounds, dx, dy, 2.0f), gfx::ClipOp::Difference, true);
    // Line and knob share one path and are filled once, so the translucent colour does not darken
    // where they overlap.
    canvas.drawPath(marker, fill(colour));
    canvas.restore();
}
} // namespace

gfx::Color colourWithAlpha(const ColourBytes& colour, std::uint8_t alpha)
{
    return gfx::ColorSetARGB(alpha, colour.red, colour.green, colour.blue);
}

gfx::Rect valueRect(const ParameterSpec& spec)
{
    const CanvasRect& v = spec.valueArea;
    return gfx::Rect::MakeXYWH(v.x, v.y, v.width, v.height);
}

void drawChoiceBox(gfx::Canvas& canvas, const ParameterSpec& spec, const ColourBytes& colour, float on, float flash)
{
    const gfx::Rect v = valueRect(spec);
    const float grow = 3.0f * flash;
    // At flash 1 a 40 by 20 box becomes 46 by 26 around the same centre. The lower bound of 0
    // keeps a negative flash from turning the size negative.
    const gfx::Rect r = gfx::Rect::MakeXYWH(v.left - grow, v.top - grow, std::max(v.width() + 2.0f * grow, 0.0f),
                                            std::max(v.height() + 2.0f * grow, 0.0f));
    const gfx::RRect box = gfx::RRect::MakeRectXY(r, spec.cornerRadius, spec.cornerRadius);
    const bool button = spec.controlKind == ParameterControlKind::switchButton;
    switch (spec.controlStyle)
    {
    // A switch has a faint outline only while on is exactly 0. Any other value replaces it with a
    // fill whose alpha follows on.
    case 1:
        if (!button)
            canvas.drawRRect(box, stroke(colourWithAlpha(colour, 0x80)));
        else if (on != 0.0f)
            canvas.drawRRect(box, fill(colourWithAlpha(colour, alphaOf(on))));
        else
            canvas.drawRRect(box, stroke(colourWithAlpha(colour, 0x26)));
        break;
    case 2:
        if (button)
        {
            // Outline and fill cross-fade: on 0 gives alphas 127 and 0, on 0.5 gives 63 and 127,
            // on 1 gives 0 and 255.
            canvas.drawRRect(box, stroke(colourWithAlpha(colour, alphaOf((1.0f - on) * 0.5f))));
            canvas.drawRRect(box, fill(colourWithAlpha(colour, alphaOf(on))));
        }
        else
        {
            canvas.drawRRect(box, fill(colourWithAlpha(colour, 0xFF)));
        }
        break;
    case 3:
    {
        // The opaque fill goes first so that the blurred dark edge lies on top of it. This style
        // ignores on.
        canvas.drawRRect(box, fill(colourWithAlpha(colour, 0xFF)));
        gfx::Paint shade = stroke(gfx::ColorSetARGB(0x2B, 0, 0, 0));
        shade.maskFilter = gfx::MaskFilter::Blur(gfx::RadiusToSigma(0.5f));
        canvas.drawRRect(box, shade);
        break;
    }
    case 4:
        if (button && on != 0.0f)
            canvas.drawRRect(box, fill(colourWithAlpha(colour, alphaOf(on))));
        break;
    case 8:
        if (button)
        {
            // Works on a copy because the caller's colour is const. Each channel drops to about
            // five sevenths, 200 becoming 142, as soon as on leaves 0, with no gradual fade.
            ColourBytes shown = colour;
            if (on != 0.0f)
                for (std::uint8_t* channel : {&shown.red, &shown.green, &shown.blue})
                    *channel = static_cast<std::uint8_t>(static_cast<float>(*channel) * 0.71428573f);
            canvas.drawRRect(box, fill(colourWithAlpha(shown, 0xFF)));
        }
        break;
    default: break;
    }
}

void drawChoiceLabel(gfx::Canvas& canvas, const ParameterSpec& spec, const ColourBytes& colour, int choice,
                     ZevDrawingList& drawing, float flash, float inactiveAmount, ZebParagraph& paragraph)
{
    const gfx::Rect v = valueRect(spec);
    if (drawing.elements.empty())
    {
        // A choice without a name draws nothing, and leaving here also keeps the index below in
        // range.
        if (choice < 0 || choice >= static_cast<int>(spec.valueNames.size()))
            return;
        paragraph.reset(true);
        paragraph.addText(spec.valueNames[static_cast<std::size_t>(choice)],
                          ZebTextStyle(0, colourWithAlpha(colour, 0xFF), 1, 0xFF111111u, 0, 14.0f));
        paragraph.layout(v.width());
        paragraph.paint(&canvas, 1, 1, v);
        return;
    }
    std::optional<Rectangle<float>> united;
    for (const ZevDrawingElement& element : drawing.elements)
    {
        // An element whose bounds have no area is measured by its outline instead. If that has
        // none either, it does not count towards the united size.
        const Rectangle<float> box = element.bounds.getWidth() > 0.0f && element.bounds.getHeight() > 0.0f
                                         ? element.bounds
                                         : element.outline.getBounds();
        if (box.getWidth() > 0.0f && box.getHeight() > 0.0f)
            united = united ? united->getUnion(box) : box;
    }
    const float uw = united ? united->getWidth() : 0.0f, uh = united ? united->getHeight() : 0.0f;
    const float s = 1.0f + 0.15f * flash;
    canvas.save();
    // This is the centred top-left corner scaled about the middle of the value area. With left 10,
    // width 100, a drawing 40 wide and s 1.15, x is 40 × 1.15 - 60 × 0.15 = 37, and the 46 wide
    // result is still centred on 60. Only the united size enters, so the drawing is taken to start
    // at its own origin. The translation must precede the scale, as it is in unscaled units.
    canvas.translate(((v.width() - uw) / 2.0f + v.left) * s + (v.left + v.width() / 2.0f) * (1.0f - s),
                     ((v.height() - uh) / 2.0f + v.top) * s + (v.top + v.height() / 2.0f) * (1.0f - s));
    canvas.scale(s, s);
    drawing.opacity = 1.0f - 0.25f * inactiveAmount;
    drawing.draw(&canvas);
    canvas.restore();
}

gfx::Rect drawNumberLevel(gfx::Canvas& canvas, const ParameterSpec& spec, const ColourBytes& colour, float a,
                          const std::optional<gfx::Rect>& textBounds)
{
    const gfx::Rect v = valueRect(spec);
    const float vw = v.width(), vh = v.height();
    if (spec.controlStyle == 9)
        return gfx::Rect::MakeXYWH(v.left + 2.0f, v.top, vw - 4.0f, vh);
    if (spec.controlStyle == 11)
    {
        // Bar and text are placed from the middle, whatever the height: with top 0 and height 40
        // the text takes 4 to 16 and the bar 24 to 30.
        const float middle = v.top + vh / 2.0f;
        canvas.drawRect(gfx::Rect::MakeLTRB(v.left, middle + 4.0f, v.left + a * vw, middle + 10.0f),
                        fill(colourWithAlpha(colour, 0xD9)));
        return gfx::Rect::MakeXYWH(v.left, middle - 16.0f, vw, 12.0f);
    }
    const float knob = ZebNumberControl::knobRadius(a);
    gfx::Path marker;
    if (!spec.horizontal)
    {
        // The level rises from the bottom: with top 0, height 100 and a at 0.25 the edge is at 75.
        // The fill keeps the full height and runs on to 175, so it relies on the caller's clip to
        // end at the box.
        const float top = v.top + vh * (1.0f - a);
        canvas.drawRect(gfx::Rect::MakeLTRB(v.left, top, v.right, top + vh), fill(colourWithAlpha(colour, 0x26)));
        marker.addRect(gfx::Rect::MakeLTRB(v.left, top - 0.5f, v.right, top + 0.5f));
        marker.addCircle(v.left + vw / 2.0f, top, knob);
        drawMarker(canvas, marker, textBounds, 4.0f, 3.0f, colourWithAlpha(colour, 0xB2));
    }
    else
    {
        // Here the fill ends at the level itself, so for a between 0 and 1 it stays within the
        // box.
        const float r = v.left + a * vw;
        canvas.drawRect(gfx::Rect::MakeLTRB(v.left, v.top, r, v.bottom), fill(colourWithAlpha(colour, 0x26)));
        marker.addRect(gfx::Rect::MakeLTRB(r - 0.5f, v.top, r + 0.5f, v.bottom));
        marker.addCircle(r, v.top + vh / 2.0f, knob);
        drawMarker(canvas, marker, textBounds, 4.0f, 2.0f, colourWithAlpha(colour, 0xCC));
    }
    return v;
}
} // namespace juce
