/*
 * Draws the thumb body in thumb space, where it is an upright rounded rectangle, and leaves the
 * placing and turning to the thumb transform. Layers go on from the bottom up: shadow first, then
 * either a solid accent body or, for the outlined style, a cleared body with outline and
 * translucent surface. For the flat marker it draws nothing.
 */
#include "ui/controls/ZebSliderDrawing.h"

#include "ui/controls/ZebPaintHelpers.h"

namespace juce
{
namespace
{

struct Shadow
{
    gfx::Color colour;
    float radius; // 0: not blurred
};

// The shadow below a thumb of each style; the flat marker has none.
Shadow shadowOf(std::int32_t style, gfx::Color accent, bool dark)
{
    switch (style)
    {
    case textThumb: return {withAlpha(gfx::kColorBlack, dark ? 0xB2u : 0x47u), 2.0f};
    case outlinedThumb: return {withAlpha(accent, 0x1Au), 0.0f};
    default: return {withAlpha(gfx::kColorBlack, 0x26u), 6.0f};
    }
}

} // namespace

gfx::Matrix toMatrix(const AffineTransform& t)
{
    return {t.mat00, t.mat01, t.mat02, t.mat10, t.mat11, t.mat12};
}

void drawSliderThumb(gfx::Canvas& canvas, const ZebSliderGeometry& geometry, const ZebRect& thumb, float sliderHeight,
                     gfx::Color accent, bool dark, gfx::Color surface)
{
    const std::int32_t style = geometry.spec.controlStyle;
    const int saved = canvas.save();
    // Applied before any drawing, so shadow, outline and fill all turn and shift together.
    canvas.concat(toMatrix(thumbTransform(geometry, true, thumb.x, thumb.width, thumb.height, sliderHeight)));
    const float radius = geometry.spec.cornerRadius;
    const gfx::RRect body = gfx::RRect::MakeRectXY(gfx::Rect::MakeXYWH(thumb.x, thumb.y, thumb.width, thumb.height),
                                                   radius, radius);

    if (style != flatMarker)
    {
        const Shadow shadow = shadowOf(style, accent, dark);
        gfx::Paint paint = smoothPaint(shadow.colour);
        paint.maskFilter = gfx::MaskFilter::Blur(gfx::RadiusToSigma(shadow.radius));
        canvas.drawRRect(body, paint);
    }

    if (style == outlinedThumb)
    {
        // The shadow stays only outside the outline.
        gfx::Paint clear = smoothPaint(gfx::kColorTransparent);
        // Clear ignores the paint's colour and erases whatever the canvas already holds inside the
        // body, not the shadow alone.
        clear.blendMode = gfx::BlendMode::Clear;
        canvas.drawRRect(body, clear);
        gfx::Paint outline = smoothPaint(withAlpha(accent, 0xBFu));
        outline.style = gfx::PaintStyle::Stroke;
        outline.strokeWidth = 1.0f;
        canvas.drawRRect(body, outline);
        // Painted after the outline, so it also covers the half of the 1-pixel stroke that lies
        // inside the body.
        canvas.drawRRect(body, smoothPaint(withAlpha(surface, 0xBFu)));
    }
    else if (style != flatMarker)
    {
        canvas.drawRRect(body, smoothPaint(withAlpha(accent, 0xFFu)));
    }
    canvas.restoreToCount(saved);
}
} // namespace juce
