#pragma once

#include "platform/gfx/Color.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace gfx
{
// Pixels that never change: width x height words of premultiplied 0xAARRGGBB in native byte
// order (B, G, R, A in memory on little-endian machines), row after row.
class Image
{
public:
    Image(int width, int height, std::vector<std::uint32_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    std::span<const std::uint32_t> pixels() const { return pixels_; }

private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

// A column one pixel wide whose rows are written one at a time; transparent when made.
class Bitmap
{
public:
    explicit Bitmap(int height);

    int height() const { return static_cast<int>(pixels_.size()); }
    // Stores the colour premultiplied (each channel times alpha / 255, rounded); rows outside
    // the column are ignored.
    void setRow(int y, Color color);
    // An image of the rows as they are now.
    std::shared_ptr<const Image> asImage() const;

private:
    std::vector<std::uint32_t> pixels_;
};
} // namespace gfx
