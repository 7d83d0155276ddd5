#pragma once

#include <algorithm>

namespace gfx::detail
{
// Whole pixels from left to right and top to bottom, right and bottom excluded.
struct PixelBox
{
    int left = 0, top = 0, right = 0, bottom = 0;

    bool isEmpty() const { return left >= right || top >= bottom; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    PixelBox intersect(const PixelBox& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
};
} // namespace gfx::detail
