/*
 * Appends simple outlines to a path the caller owns, and does small rectangle arithmetic. Each
 * outline begins with its own moveTo, so several can be collected in one path without being
 * joined. Coordinates have y growing downwards, and both the rounded rectangle and the ellipse run
 * clockwise on screen.
 */
#include "tools/drawing/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Handle length of a cubic quarter circle of radius 1.
constexpr float kQuarter = 0.5522847498f;
} // namespace

// Negative insets enlarge the rectangle. The size is not limited: insets of 6 and 6 on a width of
// 10 give -2.
CanvasRect insetRect(const CanvasRect& rect, float left, float top, float right, float bottom)
{
    return {rect.x + left, rect.y + top, rect.width - left - right, rect.height - top - bottom};
}

CanvasRect boundsOf(const gfx::Path& path)
{
    const gfx::Rect r = path.getBounds();
    return {r.left, r.top, r.width(), r.height()};
}

void addRoundedRect(gfx::Path& path, const CanvasRect& rect, float radius)
{
    // A radius of 50 on a 40 x 20 rectangle becomes 10. The sides must not be negative, because
    // std::clamp needs an upper bound that is not below the lower one.
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    const float k = r * kQuarter;
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    path.moveTo(x0 + r, y0);
    path.lineTo(x1 - r, y0);
    // With square corners the curve would start and end at the same point, so it is left out.
    if (r > 0)
        path.cubicTo(x1 - r + k, y0, x1, y0 + r - k, x1, y0 + r);
    path.lineTo(x1, y1 - r);
    if (r > 0)
        path.cubicTo(x1, y1 - r + k, x1 - r + k, y1, x1 - r, y1);
    path.lineTo(x0 + r, y1);
    if (r > 0)
        path.cubicTo(x0 + r - k, y1, x0, y1 - r + k, x0, y1 - r);
    path.lineTo(x0, y0 + r);
    if (r > 0)
        path.cubicTo(x0, y0 + r - k, x0 + r - k, y0, x0 + r, y0);
    path.close();
}

void addEllipse(gfx::Path& path, const CanvasRect& rect)
{
    const float rx = rect.width / 2, ry = rect.height / 2;
    const float cx = rect.x + rx, cy = rect.y + ry, kx = rx * kQuarter, ky = ry * kQuarter;
    path.moveTo(cx + rx, cy);
    path.cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    path.cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    path.cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    path.cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    path.close();
}

void addArc(gfx::Path& path, float centreX, float centreY, float radius, float startDegrees, float sweepDegrees)
{
    // A sweep of 100 degrees gives two pieces of 50, and 270 gives three of 90. A zero sweep still
    // gives one piece, which avoids dividing by zero below.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepDegrees) / 90.0f)));
    // The step keeps the sign of the sweep, and so does the handle, so a negative sweep runs the
    // other way round.
    const float step = sweepDegrees / static_cast<float>(pieces) * std::numbers::pi_v<float> / 180.0f;
    // Handle length for an arc of this angle: 4/3 tan(angle / 4).
    const float handle = 4.0f / 3.0f * std::tan(step / 4) * radius;
    float angle = startDegrees * std::numbers::pi_v<float> / 180.0f;
    path.moveTo(centreX + radius * std::cos(angle), centreY + radius * std::sin(angle));
    for (int i = 0; i < pieces; ++i)
    {
        const float next = angle + step;
        const float c0 = std::cos(angle), s0 = std::sin(angle), c1 = std::cos(next), s1 = std::sin(next);
        // Handles lie on the tangents: the first goes forward from the start of the piece, the
        // second back from its end, so neighbouring pieces join smoothly.
        path.cubicTo(centreX + radius * c0 - handle * s0, centreY + radius * s0 + handle * c0,
                     centreX + radius * c1 + handle * s1, centreY + radius * s1 - handle * c1, centreX + radius * c1,
                     centreY + radius * s1);
        angle = next;
    }
}

void addLine(gfx::Path& path, float x0, float y0, float x1, float y1)
{
    path.moveTo(x0, y0);
    path.lineTo(x1, y1);
}
