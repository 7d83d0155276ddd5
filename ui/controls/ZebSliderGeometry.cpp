/*
 * Works out where a slider's thumb lies, how it is carried into the slider and whether a point
 * touches it. thumbTarget places the rectangle on the value axis, centred on 0 across it;
 * thumbTransform then moves or turns it, and isOnThumb undoes that transform to test a point.
 * Drawing and hit testing have to use the same transform, or the thumb would react beside where it
 * is seen.
 */
#include "ui/controls/ZebSliderGeometry.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
// A range pair's thumbs lean towards the middle by this share of their width at the ends.
constexpr float rangeLean = 0.165f;
// Distance of a range pair's thumbs from the band around the midline.
constexpr float rangeThumbSpacing = 5.0f;

// Distance from a point to a rounded rectangle centred on the origin (0 inside).
float distanceToRoundedRect(float px, float py, float halfWidth, float halfHeight, float radius)
{
    // The half sizes must not be negative, since std::clamp needs ordered limits.
    const float r = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
    const float qx = std::max(std::abs(px) - (halfWidth - r), 0.0f);
    const float qy = std::max(std::abs(py) - (halfHeight - r), 0.0f);
    // With half sizes of 10 and radius 4, the point (13, 0) gives qx 7 and a distance of 3. The
    // square corner (10, 10) is about 1.66 away, because the corner is rounded.
    return std::max(std::hypot(qx, qy) - r, 0.0f);
}
} // namespace

// The spec is held by reference and has to outlive the geometry.
ZebSliderGeometry::ZebSliderGeometry(const ParameterSpec& sliderSpec, std::int32_t role, float size)
    : spec(sliderSpec), rangeRole(role), thumbSize(size),
      thumbHeight(sliderSpec.controlStyle == textThumb ? size : 20.0f), valueRect(sliderSpec.valueArea),
      gap(role == lower || role == upper ? 11.0f : 0.0f)
{
}

AffineTransform thumbTransform(const ZebSliderGeometry& geometry, bool tilt, float thumbX, float thumbWidth,
                               float thumbHeight, float sliderHeight)
{
    const CanvasRect& v = geometry.valueRect;
    const std::int32_t style = geometry.spec.controlStyle;
    if (geometry.isInRangePair())
    {
        const float halfWidth = v.width / 2.0f;
        // Runs from 1 with the thumb's centre at the left end through 0 in the middle to -1 at the
        // right end. A 20-pixel thumb thus shifts 3.3 pixels inwards at either end.
        const float t = tilt ? ((v.x + halfWidth) - (thumbX + thumbWidth / 2.0f)) / halfWidth : 0.0f;
        const float m = style == textThumb ? 12.0f : 4.0f;
        // A 20-pixel-high thumb that is not a text thumb gives 5.5 + 5 + 5 = 15.5, measured from
        // the upper slider's top or the lower slider's bottom.
        const float fromBand = geometry.gap / 2.0f + rangeThumbSpacing + thumbHeight / m;
        const float ty = geometry.rangeRole == ZebSliderGeometry::upper ? fromBand : sliderHeight - fromBand;
        return AffineTransform::translation(thumbWidth * t * rangeLean, ty);
    }
    if (geometry.rangeRole != ZebSliderGeometry::none)
        return {};
    if (style == flatMarker)
        return AffineTransform::translation(geometry.thumbSize / 2.0f, 0.0f);
    if (geometry.spec.horizontal)
    {
        const float angle = style == textThumb ? 0.0f : sliderThumbTilt;
        return AffineTransform::rotation(angle, thumbX + thumbWidth / 2.0f, 0.0f)
            .translated(0.0f, v.y + v.height / 2.0f);
    }
    return AffineTransform::translation(v.x + v.width / 2.0f, 0.0f);
}

ZebRect thumbTarget(const ZebSliderGeometry& geometry, float value, float width, float height, float controlWidth,
                    float ringOutset)
{
    const CanvasRect& v = geometry.valueRect;
    // Value 1 is at the top: with a rectangle at y 10, 100 high, a value of 0.25 centres the thumb
    // at y 85.
    if (!geometry.spec.horizontal)
        return {-width / 2.0f, (1.0f - value) * v.height + v.y - height / 2.0f, width, height};

    const float p = geometry.spec.inverted ? 1.0f - value : value;
    float x = p * v.width + v.x - width / 2.0f;
    if (geometry.spec.controlStyle == textThumb)
    {
        // Keeps a thumb grown around its text inside the control at the ends of the track.
        const float margin = std::min(v.x, controlWidth - (v.x + v.width));
        const float reach = ringOutset + width / 2.0f;
        // With a margin of 12, an outset of 2 and a width of 40, reach is 22. Where p equals
        // value, the thumb moves 10 pixels right at 0, not at all at 0.5 and 10 pixels left at 1.
        if (margin < reach)
            x += (value - 0.5f) * -2.0f * (reach - margin);
    }
    return {x, -height / 2.0f, width, height};
}

bool isOnThumb(const ZebSliderGeometry& geometry, const ZebRect& thumb, float sliderHeight, Point<float> point,
               float tolerance)
{
    // The transform only shifts and rotates, so distances survive the inverse and the tolerance
    // still counts slider pixels.
    const AffineTransform inverse =
        thumbTransform(geometry, true, thumb.x, thumb.width, thumb.height, sliderHeight).inverted();
    const Point<float> local = point.transformedBy(inverse);
    const float dx = local.x - (thumb.x + thumb.width / 2.0f);
    const float dy = local.y - (thumb.y + thumb.height / 2.0f);
    return distanceToRoundedRect(dx, dy, thumb.width / 2.0f, thumb.height / 2.0f, geometry.spec.cornerRadius) <=
           tolerance;
}
} // namespace juce
