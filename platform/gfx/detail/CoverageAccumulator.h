#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/detail/PixelBlend.h"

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
    // Lines are walked in vectors of eight lanes (AVX2) when asked for and the processor has
    // them, else of four.
    explicit CoverageAccumulator(bool eightLanes = true);
    // Whether the processor has eight lanes.
    static bool widestVectors();

    // Starts an empty area of width x height pixels (the memory is kept between uses).
    void reset(int width, int height);
    // A line in pixel coordinates of the area; parts above, below or right of it are dropped,
    // parts left of it count on its left edge.
    void addLine(Point a, Point b);

    // The lines between each point and the next.
    void addPolyline(std::span<const Point> points);

    // Sweeps the rows from the top, each written through the writer into the pixels row(y) gives
    // for row y (those under the area's pixels, from its left edge on). A pixel's coverage is the
    // winding-weighted area, limited to a whole pixel, rounded to a byte.
    template <typename RowOf>
    void writeRows(const PixelWriter& writer, RowOf&& row)
    {
        for (int y = 0; y < height_; ++y)
            writeRow(y, row(y), writer);
        pending_ = false;
    }

private:
    void writeRow(int y, std::uint32_t* pixels, const PixelWriter& writer);

    bool eightLanes_;
    int width_ = 0, height_ = 0;

    // A cell a pixel, and four more a row for the right edge's spill: the differences of
    // coverage along each row. Lines enter them as they are added, which needs no list of lines.
    std::vector<std::int32_t> cells_;
    bool pending_ = false; // lines added and not yet swept
};
} // namespace gfx::detail
