/*
 * Point-in-rectangle tests, closed on all sides for exclusions and half-open for the value area.
 */
#include "ui/controls/ZebHitAreas.h"

#include <algorithm>

bool isExcludedFromHits(const std::vector<CanvasRect>& exclusions, float x, float y)
{
    return std::any_of(exclusions.begin(), exclusions.end(), [x, y](const CanvasRect& r) {
        // Without the size tests, an empty rectangle would still exclude points on its edges.
        return r.width > 0.0f && r.height > 0.0f && r.x <= x && x <= r.x + r.width && r.y <= y && y <= r.y + r.height;
    });
}

bool isInValueArea(const CanvasRect& valueArea, float x, float y)
{
    return valueArea.x <= x && x < valueArea.x + valueArea.width && valueArea.y <= y &&
           y < valueArea.y + valueArea.height;
}
