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
// regions of opposite winding cancel before the limit. One row of cells at a time stays in the
// cache however large the area.
class CoverageAccumulator
{
public:
    // Starts an empty area of width x height pixels (the memory is kept between uses).
    void reset(int width, int height);
    // A line in pixel coordinates of the area; parts above, below or right of it are dropped,
    // parts left of it count on its left edge.
    void addLine(Point a, Point b);

    // Calls visit(y, coverage) for the rows from the top, coverage one byte per pixel (0 to 255,
    // rounded); rows no line crosses, which are empty, are left out.
    template <typename Visit>
    void forEachRow(Visit&& visit)
    {
        startRows();
        for (int y = 0; y < height_; ++y)
            if (coverRow(y))
                visit(y, std::span<const std::uint8_t>(bytes_));
    }

private:
    struct Edge
    {
        float x0, y0, x1, y1; // y0 < y1
        float dxdy;
        float direction; // +1 downwards, -1 upwards
    };

    // A line crossing the current row, x where it enters the row.
    struct Active
    {
        float x;
        const Edge* edge;
    };

    void addPiece(Point a, Point b);
    void startRows();
    // Accumulates row y into bytes_; false when no line crosses it.
    bool coverRow(int y);
    // The part of a line from x to next, descending d (negative upwards) within one row.
    void deposit(float x, float next, float d);

    int width_ = 0, height_ = 0;
    std::vector<Edge> edges_, sorted_;
    std::vector<std::size_t> rowStarts_; // while sorting: each row's count of edges, then where they go
    std::vector<Active> active_;
    std::size_t next_ = 0; // the first edge of edges_ (by top) not yet active
    // Coverage in fixed point: 1 is 255 steps of 2^12, so that rounding to bytes is a shift.
    static constexpr int kByteShift = 12;
    static constexpr std::int32_t kWhole = 255 << kByteShift, kHalfStep = 1 << (kByteShift - 1);
    static std::int32_t fixed(float v) { return static_cast<std::int32_t>(v * static_cast<float>(kWhole)); }

    // A cell a pixel, and two more for the right edge's spill: the differences of coverage
    // along the row, and the differences of those differences that long lines leave, each line
    // touching four cells at most however many pixels it crosses.
    std::vector<std::int32_t> cells_, slopes_;
    int touchedFrom_ = 0, touchedTo_ = 0; // cells of the current row that may not be 0
    std::vector<std::uint8_t> bytes_;
};
} // namespace gfx::detail
