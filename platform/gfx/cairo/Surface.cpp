/*
 * Wraps 32-bit pixel memory, the caller's or a zeroed buffer of its own, as a surface with a
 * canvas, copies it out as an image and draws it onto other canvases. The factories check the
 * arguments and the constructor builds the Cairo surface over the memory, which therefore has to
 * stay in place as long as the surface lives.
 */
#include "platform/gfx/Surface.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/cairo/CanvasBackend.h"

#include <cstring>
#include <limits>

namespace gfx
{
namespace
{
// Whether width * height * 4 fits in size_t, tested by division because the product itself could
// overflow. The sign tests come first and keep the divisor from being zero.
bool validSize(int width, int height)
{
    const std::size_t most = std::numeric_limits<std::size_t>::max() / 4;
    return width > 0 && height > 0 && static_cast<std::size_t>(width) <= most / static_cast<std::size_t>(height);
}
} // namespace

std::shared_ptr<Surface> Surface::MakeRasterDirect(int width, int height, void* pixels, std::size_t rowBytes)
{
    // A width of 100 needs rows of at least 400 bytes. The upper limit is there because the
    // constructor passes the row length to Cairo as an int.
    if (!validSize(width, height) || !pixels || rowBytes < static_cast<std::size_t>(width) * 4 || rowBytes % 4 != 0 ||
        rowBytes > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return nullptr;
    // An empty own buffer: the pixels remain the caller's and must outlive the surface.
    return std::shared_ptr<Surface>(new Surface(width, height, pixels, rowBytes, {}));
}

std::shared_ptr<Surface> Surface::MakeRaster(int width, int height)
{
    if (!validSize(width, height))
        return nullptr;
    std::vector<std::uint32_t> own(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    // Stays valid after the move below, since moving a vector hands over its heap buffer without
    // copying it.
    void* pixels = own.data();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    return std::shared_ptr<Surface>(new Surface(width, height, pixels, rowBytes, std::move(own)));
}

Surface::Surface(int width, int height, void* pixels, std::size_t rowBytes, std::vector<std::uint32_t> own)
    : width_(width), height_(height), pixels_(pixels), rowBytes_(rowBytes), own_(std::move(own))
{
    cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32,
                                                             width, height, static_cast<int>(rowBytes));
    auto backend = std::make_unique<detail::CanvasBackend>(s, width, height);
    // Without a usable backend canvas_ stays null, and draw then does nothing.
    if (backend->usable())
        canvas_.reset(new Canvas(std::move(backend)));
}

Surface::~Surface() = default;

std::shared_ptr<const Image> Surface::makeImageSnapshot()
{
    if (canvas_)
        cairo_surface_flush(canvas_->backend_->surface);
    std::vector<std::uint32_t> copy(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // Rows may be longer than width * 4 bytes, so they are copied one at a time and come out
    // tightly packed.
    const auto* row = static_cast<const unsigned char*>(pixels_);
    for (int y = 0; y < height_; ++y, row += rowBytes_)
        std::memcpy(copy.data() + static_cast<std::size_t>(y) * width_, row, static_cast<std::size_t>(width_) * 4);
    return std::make_shared<const Image>(width_, height_, std::move(copy));
}

void Surface::draw(Canvas* canvas, float x, float y, Sampling sampling, const Paint* paint)
{
    if (canvas == nullptr || canvas_ == nullptr || !canvas->backend_->useTransform())
        return;
    if (canvas == canvas_.get())
    {
        // Into itself: the pixels as they were before the draw.
        canvas->drawImage(*makeImageSnapshot(), x, y, sampling, paint);
        return;
    }
    // Pending drawing on this surface must be in its pixels before the other canvas reads them.
    cairo_surface_flush(canvas_->backend_->surface);
    detail::drawSourceRect(*canvas->backend_, canvas_->backend_->surface, width_, height_,
                           Rect::MakeXYWH(x, y, static_cast<float>(width_), static_cast<float>(height_)), sampling,
                           paint);
}
} // namespace gfx
