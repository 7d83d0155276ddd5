#pragma once

#include <cstdint>
#include <vector>

namespace gfx::detail
{
// The coverage of many small dots of one size, each a lookup instead of its exact areas: the
// exact area of the ellipse (axes along x and y, radii in pixels) in each pixel it touches is
// kept for every thirty-second of a pixel of its position, and a dot takes the four stamps nearest
// its position, mixed bilinearly. Within 0.004 of the exact areas (the areas change smoothly with
// the position, except where the edge just touches a pixel, where they grow as the 3/2 power of
// the depth), plus the rounding to bytes.
class DotStamps
{
public:
    // Positions a pixel.
    static constexpr int kSteps = 32;
    // The widest and tallest stamp in pixels.
    static constexpr int kLargest = 8;

    // Whether the stamps of an ellipse of these radii fit.
    static bool fit(float rx, float ry);
    bool hold(float rx, float ry) const { return rx == rx_ && ry == ry_; }
    // Makes the stamps of an ellipse of these radii (which must fit) unless they are held.
    void prepare(float rx, float ry);

    // The coverage bytes of a dot: rows() rows of columns() (a multiple of 4, the columns past
    // the ellipse's 0), from the pixel at the top left.
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    struct Placed
    {
        int x, y; // the top left pixel
    };
    // For a centre whose box of pixels starts within 2^20 pixels of 0 (others are dropped by the
    // caller), writes rows() x columns() bytes.
    Placed place(float cx, float cy, std::uint8_t* bytes) const;

private:
    float rx_ = 0, ry_ = 0;
    int rows_ = 0, columns_ = 0;
    // (kSteps + 1)^2 stamps, rows_ x columns_ coverages each, the positions of the left and top
    // edges of the ellipse's box from 0 to 1 pixel right and down.
    std::vector<float> stamps_;
};
} // namespace gfx::detail
