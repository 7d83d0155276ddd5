#pragma once

#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gfx::detail
{
// A scanline accumulation rasteriser for filling many lines at once by the non-zero rule.
// Row by row, each line crossing the row adds the exact signed area it bounds on its right to
// a row of cells; a running sum along the row then gives the winding-weighted coverage, taken as
// its magnitude limited to 1. Away from edges the winding is a whole number and the result
// exact; in a pixel that edges cross, regions of winding 2 or more count more than once and
// regions of opposite winding cancel before the limit.
class CoverageAccumulator
{
public:
    // Starts an empty area of width x height pixels (the memory is kept between uses).
    void reset(int width, int height);
    // A line in pixel coordinates of the area; parts above, below or right of it are dropped,
    // parts left of it count on its left edge.
    void addLine(Point a, Point b);

    // The lines between each point and the next.
    void addPolyline(std::span<const Point> points);

    // Calls visit(y, x, coverage) for the rows from the top, coverage one byte per pixel (0 to
    // 255, rounded) from pixel x on; the pixels of a row left out on either side, and the rows
    // left out, are empty.
    template <typename Visit>
    void forEachRow(Visit&& visit)
    {
        for (int y = 0; y < height_; ++y)
            if (const Run run = sweepRow(y); run.count > 0)
                visit(y, run.from,
                      std::span<const std::uint8_t>(bytes_.data() + run.from, static_cast<std::size_t>(run.count)));
        pending_ = false;
    }

private:
    // A line within the area.
    void addPiece(Point a, Point b);
    // A line partly or wholly outside it, or not finite.
    void addClipped(Point a, Point b);
    struct Run
    {
        int from = 0, count = 0;
    };
    // Accumulates row y into bytes_, the part that may not be empty.
    Run sweepRow(int y);

    int width_ = 0, height_ = 0;

    // A cell a pixel, and two more a row for the right edge's spill: the differences of
    // coverage along each row, and the differences of those differences that long lines leave,
    // each line touching four cells of a row at most however many pixels it crosses. Lines
    // enter them as they are added, which needs no list of lines.
    std::vector<std::int32_t> cells_, slopes_;
    // The first and last cells of each row that lines touch: the sweep need not go further, left
    // of them the row is empty and right of them the same. No line touched a row whose last is
    // before its first.
    std::vector<std::int32_t> leftmost_, rightmost_;
    bool pending_ = false; // lines added and not yet swept
    std::vector<std::uint8_t> bytes_;
};
} // namespace gfx::detail
