/*
 * Builds rounded rectangles whose radii fit their sides.
 */
#include "platform/gfx/Geometry.h"

#include <algorithm>

namespace gfx
{
RRect RRect::MakeRectXY(const Rect& rect, float radiusX, float radiusY)
{
    const Rect sorted{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                      std::max(rect.top, rect.bottom)};
    float rx = std::max(radiusX, 0.0f), ry = std::max(radiusY, 0.0f);
    if (rx == 0 || ry == 0 || sorted.isEmpty())
        return {sorted, 0, 0};
    // One factor serves both radii: a 100 x 20 rectangle with radii 20 and 20 gets min(1, 2.5,
    // 0.5) = 0.5, so both become 10.
    const float fit = std::min({1.0f, sorted.width() / (rx + rx), sorted.height() / (ry + ry)});
    return {sorted, rx * fit, ry * fit};
}
} // namespace gfx
