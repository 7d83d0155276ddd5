/*
 * Turns a ring record into a path and fits a dash to it. The painter builds the outline with
 * focusRingPath(), measures it with pathLength() and passes the result to stretchedRingDash(),
 * which answers with stretched intervals or a solid line.
 */
#include "ui/editor/ZebFocusRingPath.h"

#include "platform/gfx/Geometry.h"
#include "platform/gfx/PathMeasure.h"

#include <cmath>

namespace juce
{
namespace
{
// The weight of the bracket's rounded corners.
constexpr float cornerWeight = 0.5f;
// The second line of the two-line ring sits this much further below.
constexpr float lowerLineDrop = 2.0f;
} // namespace

gfx::Path focusRingPath(const ZebFocusRing::Data& ring)
{
    const float o = ring.outset, r = ring.cornerRadius;
    const float x = ring.x, y = ring.y, w = ring.width, h = ring.height;
    gfx::Path path;
    switch (ring.shape)
    {
    case ZebFocusRing::roundedRectangle:
    {
        // Grown like a rounded rectangle: rounded corners keep their centres, square ones stay square.
        const float radius = r > 0.0f ? r + o : 0.0f;
        // A 100 by 20 control with outset 2 and radius 4 gives 104 by 24 with radius 6.
        path.addRRect(gfx::RRect::MakeRectXY(gfx::Rect::MakeXYWH(x - o, y - o, w + 2 * o, h + 2 * o), radius, radius));
        break;
    }
    // The left ends stay at x without the outset, as no line is drawn on that side.
    case ZebFocusRing::bracketOpenLeft:
        path.moveTo(x, y - o);
        path.lineTo(x + w + o - r, y - o);
        // The control point is the square corner itself, and the curve begins and ends one radius
        // away from it.
        path.conicTo(x + w + o, y - o, x + w + o, y - o + r, cornerWeight);
        path.lineTo(x + w + o, y + h + o - r);
        path.conicTo(x + w + o, y + h + o, x + w + o - r, y + h + o, cornerWeight);
        path.lineTo(x, y + h + o);
        break;
    // Two separate contours, which is why pathLength() has to add up more than one.
    case ZebFocusRing::twoHorizontalLines:
        path.moveTo(x, y - o);
        path.lineTo(x + w + o, y - o);
        path.moveTo(x + w + o, y + h + o + lowerLineDrop);
        path.lineTo(x, y + h + o + lowerLineDrop);
        break;
    default:
        path.moveTo(x, y);
        path.lineTo(x + w, y + h);
        break;
    }
    return path;
}

float pathLength(const gfx::Path& path)
{
    gfx::PathMeasure measure(path, false);
    float length = 0.0f;
    // The measure starts on the first contour, so its length is added before moving on.
    do
        length += measure.getLength();
    while (measure.nextContour());
    return length;
}

RingDash stretchedRingDash(float length, float dashOn, float dashOff, float phase)
{
    const float period = dashOn + dashOff;
    // Written as a negation so that a NaN period is turned away along with zero and negative ones.
    if (!(period > 0.0f) || !std::isfinite(length))
        return {};
    const float periods = std::round(length / period);
    if (periods < 1.0f)
        return {};
    // Length 104 with dashes 6 on and 4 off: 10.4 periods round to 10, the stretch is 1.04 and the
    // intervals become 6.24 and 4.16. A phase of -0.5 then shifts them by -5.2.
    const float stretch = length / (periods * period);
    const float on = dashOn * stretch, off = dashOff * stretch;
    return {false, {on, off}, (on + off) * phase};
}
} // namespace juce
