/*
 * Paints one frame from the data and paragraph the editor published last, going from the
 * background to the caret so that later steps cover earlier ones. Colours and focus are read from
 * the scaffold at paint time. The blink advances with the painted frames, not with a clock.
 */
#include "platform/gfx/Canvas.h"
#include "ui/controls/ZebTextEditor.h"

#include <cmath>

namespace juce
{
namespace
{
// One blink period is 66 painted frames; the caret is hidden in its second half.
constexpr float blinkStep = 0.015151517f;
constexpr gfx::Color innerShadowColour = 0xbf000000;

gfx::Paint fillPaint(gfx::Color colour)
{
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = colour;
    return paint;
}

gfx::Paint strokePaint(gfx::Color colour, float width)
{
    gfx::Paint paint = fillPaint(colour);
    paint.style = gfx::PaintStyle::Stroke;
    paint.strokeWidth = width;
    return paint;
}
} // namespace

void ZebTextEditor::Painter::paint(gfx::Canvas* canvas)
{
    const Data* data = this->data.take();
    // The strong reference keeps the scaffold alive until the frame is done.
    const std::shared_ptr<ZebSkiaComponent::Scaffold> owner = scaffold.lock();
    if (data == nullptr || owner == nullptr)
        return;
    const bool focused = owner->focusRelation == 1;

    const gfx::Rect& field = data->fieldRect;
    const gfx::RRect box = gfx::RRect::MakeRectXY(
        gfx::Rect::MakeLTRB(field.left + 1, field.top + 1, field.right - 1, field.bottom - 1), 2, 2);
    canvas->drawRRect(box, fillPaint(owner->getColour(fieldColourId)));
    // The inner shadow: a blurred hairline along the edge, cut off outside by the outline.
    gfx::Paint shadow = strokePaint(innerShadowColour, 0);
    shadow.maskFilter = gfx::MaskFilter::Blur(gfx::RadiusToSigma(2));
    canvas->drawRRect(box, shadow);
    canvas->drawRRect(box, focused ? strokePaint(owner->getColour(focusedOutlineColourId), 2)
                                   : strokePaint(owner->getColour(outlineColourId), 1));
    // Cuts off text that is scrolled out sideways.
    canvas->clipRRect(box, gfx::ClipOp::Intersect, true);

    const std::shared_ptr<ZebParagraph> text = paragraph.load();
    if (text != nullptr && text->paragraph != nullptr)
        text->paragraph->paint(canvas, data->textOrigin.x, data->textOrigin.y);
    // Drawn over the text, so an opaque highlight colour would hide the selected letters.
    if (!data->highlightRect.isEmpty())
        canvas->drawRect(data->highlightRect, fillPaint(owner->getColour(highlightColourId)));
    if (!data->underlinePath.isEmpty())
        canvas->drawPath(data->underlinePath, fillPaint(owner->getColour(textColourId)));

    if (focused && data->caretShown)
    {
        // Taken only while the caret is drawn, so a reset made before that waits. From phase 0 it
        // takes about 33 more frames to reach the hidden half.
        if (resetBlink.exchange(false))
            blinkPhase = 0;
        else
            blinkPhase = std::fmod(blinkPhase + blinkStep, 1.0f);
        gfx::Color caretColour = owner->getColour(textColourId);
        // Clearing the top byte makes the colour fully transparent; the rectangle is drawn but not
        // seen.
        if (blinkPhase > 0.5f)
            caretColour &= 0x00ffffffu;
        canvas->drawRect(data->caretRect, fillPaint(caretColour));
    }
}
} // namespace juce
