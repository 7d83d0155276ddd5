/*
 * Draws a button from the latest published data: the background shape with its outline, then the
 * selected state's content on top. Paint first works out the flash strength and the mix between
 * off and on colours, lays the hover colours over the result, and passes the finished colours to
 * the shape. The content is drawn through a layer when it has a shadow or is not fully opaque. The
 * animations are advanced last, so a paint shows the progress they had when it began.
 */
#include "platform/gfx/Canvas.h"
#include "ui/controls/ZebTextButton.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
// The content's soft shadow.
constexpr gfx::Color contentShadowColour = 0x2b000000;
constexpr float contentShadowRadius = 1.0f;

gfx::Paint paintOf(gfx::Color colour, gfx::PaintStyle style = gfx::PaintStyle::Fill, float width = 0)
{
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = colour;
    paint.style = style;
    paint.strokeWidth = width;
    return paint;
}

// Copies the path segment by segment; the iterator holds a valid element only after next has
// returned true.
gfx::Path toGfxPath(const Path& path)
{
    gfx::Path out;
    for (Path::Iterator it(path); it.next();)
    {
        switch (it.elementType)
        {
        case Path::Iterator::startNewSubPath: out.moveTo(it.x1, it.y1); break;
        case Path::Iterator::lineTo: out.lineTo(it.x1, it.y1); break;
        case Path::Iterator::quadraticTo: out.quadTo(it.x1, it.y1, it.x2, it.y2); break;
        case Path::Iterator::cubicTo: out.cubicTo(it.x1, it.y1, it.x2, it.y2, it.x3, it.y3); break;
        case Path::Iterator::closePath: out.close(); break;
        default: break;
        }
    }
    return out;
}

// The look-and-feel's tick, stretched into the check box's inner area.
gfx::Path tickPath(float side, float top)
{
    // The first fit keeps the tick's proportions; the second does not, so the tick fills the area
    // whatever its shape. For a button 20 high, side is 16.5 and top 1.75, which gives an area of
    // 8.5 × 6.5 at (4.5, 6.75). Small boxes are held at zero size rather than going negative.
    Path tick = LookAndFeel_V4().getTickShape(0.75f);
    tick.applyTransform(tick.getTransformToScaleToFit(0.0f, 0.0f, 1.5f, 0.75f, true));
    const Rectangle<float> area(4.5f, top + 5.0f, std::max(side - 8.0f, 0.0f), std::max(side - 10.0f, 0.0f));
    tick.applyTransform(tick.getTransformToScaleToFit(area, false, Justification::centred));
    return toGfxPath(tick);
}

// The background colour is used by the rectangle, rounded rectangle and circle; the check box
// takes its colours from the scaffold and draws no background.
void drawShape(gfx::Canvas* canvas, const ZebSkiaComponent::Scaffold& scaffold,
               const ZebTextButton::Painter::Data& data, float w, float h, gfx::Color background, gfx::Color outline,
               bool focused)
{
    switch (data.shape)
    {
    case ZebTextButton::rectangle: canvas->drawRect(gfx::Rect::MakeXYWH(0, 0, w, h), paintOf(background)); break;
    case ZebTextButton::roundedRectangle:
        canvas->drawRRect(gfx::RRect::MakeRectXY(gfx::Rect::MakeXYWH(0, 0, w, h), 2, 2), paintOf(background));
        // The half-pixel inset keeps the one-pixel stroke within the button's bounds.
        if (data.outline)
            canvas->drawRRect(gfx::RRect::MakeRectXY(gfx::Rect::MakeLTRB(0.5f, 0.5f, w - 0.5f, h - 0.5f), 2, 2),
                              paintOf(outline, gfx::PaintStyle::Stroke, 1));
        break;
    case ZebTextButton::circle:
    {
        canvas->drawCircle(w / 2, h / 2, w / 2, paintOf(background));
        if (data.outline)
        {
            // The added quarter keeps the centre in place: at a width of 20 the radius is 9.75 and
            // the centre 9.75 + 0.25 = 10.
            const float rw = std::max(w - 0.5f, 0.0f) / 2, rh = std::max(h - 0.5f, 0.0f) / 2;
            canvas->drawCircle(rw + 0.25f, rh + 0.25f, rw, paintOf(outline, gfx::PaintStyle::Stroke, 1));
        }
        break;
    }
    // Takes the check box and any shape value without a case of its own.
    default:
    {
        // The side follows the height until 0.75 × h reaches 15, so from a height of 20 upwards it
        // stays at 16.5.
        const float side = std::min(15.0f, 0.75f * h) * 1.1f;
        const float top = (h - side) / 2;
        if (data.outline)
        {
            const auto frame = gfx::RRect::MakeRectXY(gfx::Rect::MakeLTRB(0.5f, top, 0.5f + side, top + side), 2, 2);
            canvas->drawRRect(frame, focused ? paintOf(scaffold.getColour(ZebTextButton::focusedCheckBoxFrameColourId),
                                                       gfx::PaintStyle::Stroke, 2)
                                             : paintOf(scaffold.getColour(ZebTextButton::checkBoxFrameColourId),
                                                       gfx::PaintStyle::Stroke, 1));
        }
        if (data.on)
            canvas->drawPath(tickPath(side, top), paintOf(scaffold.getColour(ZebTextButton::checkBoxTickColourId)));
        break;
    }
    }
}

// The size of the union of the elements' rectangles (an element without one counts by its path's
// bounds).
Rectangle<float> iconBounds(const ZevDrawingList& icon)
{
    // An empty rectangle adds nothing to a union, so starting from one does not pull the origin
    // into the result.
    Rectangle<float> bounds;
    for (const ZevDrawingElement& element : icon.elements)
    {
        const gfx::Rect path = element.path.getBounds();
        bounds = bounds.getUnion(element.bounds.isEmpty() ? Rectangle<float>::leftTopRightBottom(
                                                                path.left, path.top, path.right, path.bottom)
                                                          : element.bounds);
    }
    return bounds;
}

// Leaves its translations and scaling on the canvas; paintContent's restore removes them.
void drawContent(gfx::Canvas* canvas, const ZebTextButton::ButtonData& content, float w, float h, float scale)
{
    if (content.text != nullptr)
        content.text->draw(canvas, {0, 0}, {w, h}, scale);
    else if (content.icon != nullptr)
    {
        const Rectangle<float> u = iconBounds(*content.icon);
        // Only the size of the union is used, so an icon is centred when its union starts at (0,
        // 0). In a width of 100, an icon 20 wide at scale 1.1 starts at 50 - 11 = 39.
        canvas->translate(w / 2 - u.getWidth() / 2 * scale, h / 2 - u.getHeight() / 2 * scale);
        canvas->scale(scale, scale);
        content.icon->draw(canvas);
    }
    else if (content.paragraph != nullptr)
    {
        if (scale != 1.0f)
        {
            // Moving the centre to the origin around the scaling makes the paragraph grow evenly
            // to all sides.
            canvas->translate(w / 2, h / 2);
            canvas->scale(scale, scale);
            canvas->translate(-w / 2, -h / 2);
        }
        content.paragraph->paint(canvas, 1, 1, gfx::Rect::MakeXYWH(0, 0, w, h));
    }
}
} // namespace

void ZebTextButton::Painter::paint(gfx::Canvas* canvas)
{
    const Data* d = data.take();
    const std::shared_ptr<ZebSkiaComponent::Scaffold> owner = scaffold.lock();
    // Nothing can be drawn without data or once the scaffold is gone. The animations are not
    // advanced in that case either.
    if (d == nullptr || owner == nullptr)
        return;
    const bool focused = owner->focusRelation == 1;

    // The press flash swells the content and eases the colours towards the new state.
    const SketchTransition& flashing = animations[ZebTextButton::pressFlash];
    const bool flashRunning = flashing.running.load();
    const float progress = std::min(flashing.progress.load(), 1.0f);
    // The nested sine rises fast and falls slowly: 0 at the start, its peak of 1 at a third of the
    // run, where the inner sine is 0.5, and 0 again at the end.
    const float flash = flashRunning
                            ? std::sin(std::sin(progress * MathConstants<float>::halfPi) * MathConstants<float>::pi)
                            : 0.0f;
    float target = d->on ? 1.0f : 0.0f;
    // Moves from the last painted mix towards the target. With a smoothing of 0.75, going from 0
    // to 1 gives 1 + 0.75 × (0 - 1) = 0.25. Outside a flash the mix jumps straight to the target.
    if (flashRunning && progress < 1.0f)
        target += flashing.smoothing.load() * (lastMix - target);
    // Kept before clamping, as the starting point of the next paint.
    lastMix = target;
    const float mix = std::clamp(target, 0.0f, 1.0f);

    const float w = static_cast<float>(owner->bounds.getWidth()), h = static_cast<float>(owner->bounds.getHeight());
    Colour background = Colour(owner->getColour(backgroundOffColourId))
                            .interpolatedWith(Colour(owner->getColour(backgroundOnColourId)), mix);
    Colour outline =
        Colour(owner->getColour(outlineOffColourId)).interpolatedWith(Colour(owner->getColour(outlineOnColourId)), mix);
    // Keyboard focus shows the same overlay as the mouse. It is laid on after the mix, so it tints
    // off and on colours alike.
    if (d->hover || focused)
    {
        background = background.overlaidWith(Colour(owner->getColour(hoverBackgroundColourId)));
        outline = outline.overlaidWith(Colour(owner->getColour(hoverOutlineColourId)));
    }
    drawShape(canvas, *owner, *d, w, h, background.getARGB(), outline.getARGB(), focused);

    // The local pointer keeps this content alive to the end of the paint if the message thread
    // swaps in another.
    const std::shared_ptr<ButtonData> shown = content.load();
    if (shown != nullptr)
        paintContent(canvas, *d, *shown, w, h, 1.0f + flash * d->flashAmplitude);
    // Advancing happens only in a paint, which is why updateFrame keeps asking for repaints while
    // an animation runs.
    for (SketchTransition& animation : animations)
        animation.advance();
}

void ZebTextButton::Painter::paintContent(gfx::Canvas* canvas, const Data& d, const ButtonData& shown, float w, float h,
                                          float scale)
{
    const float alpha = d.stateOpacity * d.pulseOpacity;
    const int saved = canvas->save();
    // The shadow layer applies the opacity itself, so one layer is enough. Without a shadow, fully
    // opaque content skips the layer altogether.
    if (d.shadow)
    {
        const float sigma = gfx::RadiusToSigma(contentShadowRadius);
        canvas->saveLayerDropShadow({0, 0, sigma, sigma, contentShadowColour}, alpha);
    }
    else if (alpha != 1.0f)
        canvas->saveLayerAlpha(alpha);
    canvas->translate(d.contentOffset.x, d.contentOffset.y);
    drawContent(canvas, shown, w, h, scale);
    // Goes back to the count taken at the start, which drops the layer, if there is one, together
    // with the transforms made since.
    canvas->restoreToCount(saved);
}
} // namespace juce
