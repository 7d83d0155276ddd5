/*
 * Paints shapes whose paths, colours and effects are already prepared. The list's draw wraps its
 * elements in one canvas save and passes each to the element's draw, which paints fill, shadow and
 * stroke from the same path. Each level restores the canvas state it changed, so nothing carries
 * over to the next shape.
 */
#include "ui/foundation/ZevDrawingElement.h"

namespace juce
{
namespace
{
gfx::Paint filledIn(std::uint32_t colour)
{
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = colour;
    return paint;
}
} // namespace

void ZevDrawingElement::draw(gfx::Canvas* canvas) const
{
    if (shadow.isValid())
    {
        const Shadow& s = shadow.value();
        // The clip and the offset below must end before the stroke, which is drawn unclipped and
        // in place; restoring to this count drops both.
        const int saved = canvas->save();
        canvas->clipRect(gfx::Rect::MakeXYWH(static_cast<float>(s.clipX), static_cast<float>(s.clipY),
                                             static_cast<float>(s.clipWidth), static_cast<float>(s.clipHeight)),
                         gfx::ClipOp::Intersect, true);
        drawFill(canvas);
        gfx::Paint blurred = filledIn(s.colour);
        // The stored radius is halved before conversion, so a radius of 8 goes in as 4.
        blurred.maskFilter = gfx::MaskFilter::Blur(gfx::RadiusToSigma(static_cast<float>(s.radius) * 0.5f));
        if (s.offsetX != 0 || s.offsetY != 0)
            canvas->translate(static_cast<float>(s.offsetX), static_cast<float>(s.offsetY));
        canvas->drawPath(path, blurred);
        canvas->restoreToCount(saved);
    }
    else
    {
        drawFill(canvas);
    }

    if (stroke.isValid())
    {
        gfx::Paint outlined = filledIn(stroke.value().colour);
        outlined.style = gfx::PaintStyle::Stroke;
        outlined.strokeWidth = stroke.value().width;
        outlined.pathEffect = pathEffect;
        canvas->drawPath(path, outlined);
    }
}

void ZevDrawingElement::drawFill(gfx::Canvas* canvas) const
{
    // Zero is the mark for no solid fill, so a colour with zero alpha but other bits set still
    // takes this branch. Dash, jitter and blur reach only this branch, not the gradient one.
    if (fillColour != 0)
    {
        gfx::Paint paint = filledIn(fillColour);
        paint.shader = shader;
        paint.pathEffect = pathEffect;
        paint.maskFilter = maskFilter;
        canvas->drawPath(path, paint);
    }
    else if (shader)
    {
        // The gradient alone, through the paint's default opaque colour.
        gfx::Paint paint = filledIn(gfx::kColorBlack);
        paint.shader = shader;
        canvas->drawPath(path, paint);
    }
}

void ZevDrawingList::draw(gfx::Canvas* canvas) const
{
    const int saved = canvas->save();
    if (opacity != 1.0f)
        canvas->saveLayerAlpha(opacity);
    for (const ZevDrawingElement& element : elements)
        element.draw(canvas);
    // Returns to the count taken before the optional layer, so one call closes the layer, if any,
    // and the save.
    canvas->restoreToCount(saved);
}
} // namespace juce
