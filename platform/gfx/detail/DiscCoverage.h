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

// How the pixels a disc's edge crosses are covered: by the exact area of the disc within each.
enum class DiscEdges
{
    Exact
};

// The area of a disc within each pixel, from the area of the unit disc below and left of each
// pixel corner: one arc sine per row and column of corners and a few products per pixel of its
// edge, while the pixels wholly inside come as runs.
class DiscCoverage
{
public:
    // Calls edges(x, y, coverage, count) for each run of pixels from (x, y) rightwards within
    // the clip that the disc's edge may cross, coverage[i] in [0, 1] for the pixel at x + i,
    // and fill(y, from, to) for each run of pixels it covers whole.
    template <typename Edges, typename Fill>
    void forEachRun(const Disc& disc, const PixelBox& clip, Edges&& edges, Fill&& fill, DiscEdges)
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
            const auto run = [&](int from, int to) {
                if (from < to)
                    edges(box.left + from, y, edgeRun(from, to, j, area), to - from);
            };
            run(s.from, s.solidFrom);
            if (s.solidFrom < s.solidTo)
                fill(y, box.left + s.solidFrom, box.left + s.solidTo);
            run(s.solidTo, s.to);
        }
    }

private:
    static constexpr int kAllEdge = 4;

    struct Edge
    {
        double at;   // the corner line in units of the radius, limited to [-1, 1]
        double area; // of the unit disc's quarter between the axis and the line
        double half; // the unit disc's half chord along the line
    };

    // Columns of a row of the box: those the disc touches, and within them those it covers.
    struct RowSpans
    {
        int from, solidFrom, solidTo, to;
    };

    static Edge edgeAt(double at);
    // The box of pixels the disc touches within the clip, with its corner lines.
    PixelBox prepare(const Disc& disc, const PixelBox& clip);
    RowSpans rowSpans(const Disc& disc, const PixelBox& box, int row) const;

    // The coverages of columns [from, to) of a row, each pixel's right corners serving as the
    // next one's left.
    const float* edgeRun(int from, int to, int row, double area)
    {
        const auto j = static_cast<std::size_t>(row);
        double top = corner(static_cast<std::size_t>(from), j), bottom = corner(static_cast<std::size_t>(from), j + 1);
        for (int i = from; i < to; ++i)
        {
            const double nextTop = corner(static_cast<std::size_t>(i) + 1, j);
            const double nextBottom = corner(static_cast<std::size_t>(i) + 1, j + 1);
            shares_[static_cast<std::size_t>(i - from)] = static_cast<float>((nextBottom - bottom - nextTop + top) *
                                                                             area);
            top = nextTop;
            bottom = nextBottom;
        }
        return shares_.data();
    }

    // The signed area of the unit disc between the axes and a pixel corner. Within the rectangle
    // from the centre to the corner (a, b), a and b taken positive, the disc covers all of it
    // when the corner lies inside; else the quarter disc less its parts beyond a and beyond b,
    // which cannot overlap then: the areas up to each line less pi / 4.
    double corner(std::size_t column, std::size_t row) const
    {
        const Edge& c = columns_[column];
        const Edge& r = rows_[row];
        const double a = std::abs(c.at), b = std::abs(r.at);
        const double quarter = a * a + b * b <= 1 ? a * b : c.area + r.area - std::numbers::pi / 4;
        return (c.at < 0) != (r.at < 0) ? -quarter : quarter;
    }

    std::vector<Edge> columns_, rows_;
    std::vector<float> shares_;
};
} // namespace gfx::detail
