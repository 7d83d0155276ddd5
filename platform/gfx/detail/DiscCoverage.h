#pragma once

#include "platform/gfx/detail/PixelBox.h"

#include <cstddef>
#include <vector>

namespace gfx::detail
{
// An ellipse with axes along x and y (a disc when the radii are equal), in pixel units.
struct Disc
{
    float cx = 0, cy = 0, rx = 0, ry = 0;
};

// The exact area of a disc within each pixel, from the area of the unit disc below and left of
// each pixel corner: one arc sine per row and column of corners, a few products
// per corner, so small dots stay cheap and large circles cost little more than their area.
class DiscCoverage
{
public:
    // Calls visit(x, y, coverage) for every pixel of the box the disc may touch, coverage in
    // [0, 1] (0 for pixels of its bounding square that it misses).
    template <typename Visit>
    void forEachPixel(const Disc& disc, const PixelBox& clip, Visit&& visit)
    {
        const PixelBox box = prepare(disc, clip);
        if (box.isEmpty())
            return;
        const int columns = box.width();
        const double area = static_cast<double>(disc.rx) * disc.ry;
        cornerRow(0, below_);
        for (int j = 0; j < box.height(); ++j)
        {
            cornerRow(j + 1, above_);
            for (int i = 0; i < columns; ++i)
            {
                const double inside = above_[i + 1] - above_[i] - below_[i + 1] + below_[i];
                visit(box.left + i, box.top + j, static_cast<float>(inside * area));
            }
            below_.swap(above_);
        }
    }

private:
    struct Edge
    {
        double at;   // the corner line in units of the radius, limited to [-1, 1]
        double area; // of the unit disc's quarter between the axis and the line
    };

    static Edge edgeAt(double at);
    PixelBox prepare(const Disc& disc, const PixelBox& clip);
    // The signed area of the unit disc between the axes and each corner of a row of corners.
    void cornerRow(int row, std::vector<double>& out) const;

    std::vector<Edge> columns_, rows_;
    std::vector<double> below_, above_;
};
} // namespace gfx::detail
