/*
 * Holds finished pixels in Image and builds one-pixel-wide columns in Bitmap, which premultiplies
 * each colour as it is stored.
 */
#include "platform/gfx/Image.h"

#include <cassert>
#include <utility>

namespace gfx
{
namespace
{
// x * a / 255 rounded to the nearest integer, exactly, for bytes.
std::uint32_t mulDiv255(unsigned x, unsigned a)
{
    // For x = 255 and a = 128, p is 32768 and the result (32768 + 128) >> 8 = 128.
    const unsigned p = x * a + 128;
    return (p + (p >> 8)) >> 8;
}
} // namespace

Image::Image(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels))
{
    assert(pixels_.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// A negative height counts as 0; cast unchecked, it would become a huge size.
Bitmap::Bitmap(int height) : pixels_(static_cast<std::size_t>(height > 0 ? height : 0), 0u) {}

void Bitmap::setRow(int y, Color c)
{
    if (y < 0 || y >= height())
        return;
    const unsigned a = ColorGetA(c);
    pixels_[static_cast<std::size_t>(y)] = a << 24 | mulDiv255(ColorGetR(c), a) << 16 |
                                           mulDiv255(ColorGetG(c), a) << 8 | mulDiv255(ColorGetB(c), a);
}

std::shared_ptr<const Image> Bitmap::asImage() const
{
    // The pixels are copied, so later setRow calls leave the image unchanged.
    return std::make_shared<const Image>(1, height(), pixels_);
}
} // namespace gfx
