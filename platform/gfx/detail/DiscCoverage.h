#pragma once

#include "platform/gfx/detail/PixelBox.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace gfx::detail
{
// An ellipse with axes along x and y (a disc when the radii are equal), in pixel units.
struct Disc
{
    float cx = 0, cy = 0, rx = 0, ry = 0;
};

// The exact area of a disc within each pixel, from the area of the unit disc below and left of
// each pixel corner: one arc sine per row and column of corners and a few products per pixel
// of its edge, while the pixels wholly inside come as runs.
class DiscCoverage
{
public:
    // Calls edge(y, from, coverage, count) for each run of pixels within the clip that the
    // disc's edge may cross, coverage in [0, 1] for pixels from to from + count - 1 of row y,
    // and fill(y, from, to) for each run of pixels it covers whole.
    template <typename EdgeRun, typename Fill>
    void forEachRun(const Disc& disc, const PixelBox& clip, EdgeRun&& edge, Fill&& fill)
    {
        const PixelBox box = prepare(disc, clip);
        if (box.isEmpty())
            return;
        const double area = static_cast<double>(disc.rx) * disc.ry;
        // A few pixels across are all edge: finding their whole ones would cost more than it saves.
        const bool small = box.width() <= kAllEdge;
        for (int j = 0; j < box.height(); ++j)
        {
            const RowSpans s = small ? RowSpans{0, box.width(), box.width(), box.width()} : rowSpans(disc, box, j);
            const int y = box.top + j;
            if (s.from < s.solidFrom)
                edge(y, box.left + s.from, edgeRun(s.from, s.solidFrom, j, area), s.solidFrom - s.from);
            if (s.solidFrom < s.solidTo)
                fill(y, box.left + s.solidFrom, box.left + s.solidTo);
            if (s.solidTo < s.to)
                edge(y, box.left + s.solidTo, edgeRun(s.solidTo, s.to, j, area), s.to - s.solidTo);
        }
    }

    // The same pixels one at a time: visit(x, y, coverage) for those the edge may cross.
    template <typename Visit, typename Fill>
    void forEachPixel(const Disc& disc, const PixelBox& clip, Visit&& visit, Fill&& fill)
    {
        forEachRun(
            disc, clip,
            [&](int y, int from, const float* coverage, int count) {
                for (int i = 0; i < count; ++i)
                    visit(from + i, y, coverage[i]);
            },
            fill);
    }

private:
    static constexpr int kAllEdge = 4;

    struct Edge
    {
        double at;   // the corner line in units of the radius, limited to [-1, 1]
        double area; // of the unit disc's quarter between the axis and the line
    };

    // Columns of a row of the box: those the disc touches, and within them those it covers.
    struct RowSpans
    {
        int from, solidFrom, solidTo, to;
    };

    static Edge edgeAt(double at);
    PixelBox prepare(const Disc& disc, const PixelBox& clip);
    RowSpans rowSpans(const Disc& disc, const PixelBox& box, int row) const;

    // The coverage of columns [from, to) of a row, each pixel's right corners serving as the
    // next one's left.
    const float* edgeRun(int from, int to, int row, double area);

    // The signed area of the unit disc between the axes and a pixel corner. Within the rectangle
    // from the centre to the corner (a, b), a and b taken positive, the disc covers all of it
    // when the corner lies inside; else the quarter disc less its parts beyond a and beyond b,
    // which cannot overlap then: the areas up to each line less pi / 4. Both are worked out and
    // one chosen, which spares a branch that near the edge goes either way.
    static double corner(const Edge& column, const Edge& row)
    {
        const double a = std::abs(column.at), b = std::abs(row.at);
        const double inside = a * b, outside = column.area + row.area - std::numbers::pi / 4;
        // A zero on either line gives 0 whatever the sign.
        return std::copysign(a * a + b * b <= 1 ? inside : outside, column.at * row.at);
    }

    std::vector<Edge> columns_, rows_;
    std::vector<double> top_, bottom_; // corners along a run's top and bottom
    std::vector<float> run_;
};
} // namespace gfx::detail
