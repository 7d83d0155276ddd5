#pragma once

#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gfx::detail
{
// A scanline accumulation rasteriser for filling many lines at once by the non-zero rule.
// Each line adds the exact signed area it bounds on its right to a buffer of cells; a running
// sum along each row then gives the winding-weighted coverage, taken as its magnitude limited to
// 1. Away from edges the winding is a whole number and the result exact. In a pixel that edges
// cross, regions of winding 2 or more count once per unit of winding, and regions of opposite
// winding cancel, before the limit; to keep that small every pixel row is accumulated as
// kSubRows rows of its own, the limit applying to each quarter row.
class CoverageAccumulator
{
public:
    static constexpr int kSubRows = 4;

    // Starts an empty area of width x height pixels (which it keeps between uses).
    void reset(int width, int height);
    // A line in pixel coordinates of the area; parts above, below or right of it are dropped,
    // parts left of it count on its left edge.
    void addLine(Point a, Point b);
    // Row y's coverage as bytes (0 to 255, rounded), one per pixel.
    void rowCoverage(int y, std::span<std::uint8_t> out) const;

private:
    void addPiece(Point a, Point b);
    void addSubRowLine(Point a, Point b);

    int width_ = 0, height_ = 0;
    std::size_t stride_ = 0; // cells per sub-row: two more than pixels, for the spill of the right edge
    std::vector<float> cells_;
};
} // namespace gfx::detail
