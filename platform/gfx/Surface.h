#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace gfx
{
// Pixels a canvas paints into: premultiplied 0xAARRGGBB words in native byte order, that is
// B, G, R, A bytes on little-endian machines (also where a caller thinks of them as RGBA: the
// upload to a texture swaps red and blue). One thread paints a surface at a time.
class Surface
{
public:
    // A surface over caller memory of height rows of rowBytes bytes, which must outlive it.
    // Null for a size that is not positive, no memory, or rows shorter than width x 4 bytes or
    // not a multiple of 4 bytes long.
    static std::shared_ptr<Surface> MakeRasterDirect(int width, int height, void* pixels, std::size_t rowBytes);
    // A surface over memory of its own, transparent when made; null for a size that is not positive.
    static std::shared_ptr<Surface> MakeRaster(int width, int height);

    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Null when the canvas could not be made.
    Canvas* getCanvas() { return canvas_.get(); }
    // A copy of the pixels as they are now.
    std::shared_ptr<const Image> makeImageSnapshot();
    // Draws the pixels as they are now into another surface's canvas with their top-left corner
    // at (x, y), as drawImage draws a snapshot of them, without the copy.
    void draw(Canvas* canvas, float x, float y, Sampling sampling = Sampling::Nearest, const Paint* paint = nullptr);

private:
    Surface(int width, int height, void* pixels, std::size_t rowBytes, std::vector<std::uint32_t> own);

    int width_, height_;
    void* pixels_;
    std::size_t rowBytes_;
    std::vector<std::uint32_t> own_;
    std::unique_ptr<Canvas> canvas_;
};
} // namespace gfx
