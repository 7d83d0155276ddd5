/*
 * Gives bulk drawing code direct access to the image Cairo is drawing into. Opening checks the
 * transform, surface and clip, flushes Cairo, and expresses clip and transform in the image's own
 * pixels; destruction marks the surface dirty and releases the reference held meanwhile.
 */
#include "platform/gfx/cairo/PixelTarget.h"

#include <cmath>

namespace gfx::detail
{
// Cairo lists the clip as rectangles only when it is made of whole pixels.
std::optional<PixelBox> deviceRectangleClip(cairo_t* cr)
{
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    std::optional<PixelBox> box;
    // No rectangles means that everything is clipped away, which gives an empty box; nullopt is
    // kept for clips that are not a single rectangle.
    if (list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles <= 1)
    {
        box = PixelBox{};
        if (list->num_rectangles == 1)
        {
            const cairo_rectangle_t& r = list->rectangles[0];
            box = PixelBox{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                           static_cast<int>(r.y + r.height)};
        }
    }
    cairo_rectangle_list_destroy(list);
    return box;
}

std::optional<PixelTarget> PixelTarget::open(CanvasBackend& b, const PixelBox* knownClip)
{
    const Matrix& m = b.transform;
    if (m.skewX != 0 || m.skewY != 0 || !m.isInvertible())
        return std::nullopt;
    cairo_surface_t* surface = cairo_get_group_target(b.cr);
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return std::nullopt;
    // Cairo reports the clip in user space, so device space must be set first. It stays set on
    // return, even on failure, so a caller that goes on drawing through Cairo has to load the
    // transform again.
    b.useDeviceSpace();
    const std::optional<PixelBox> clip = knownClip ? *knownClip : deviceRectangleClip(b.cr);
    if (!clip)
        return std::nullopt;
    cairo_surface_flush(surface);
    // A group's pixel (0, 0) lies at minus its device offset in device space.
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
    const int dx = static_cast<int>(offsetX), dy = static_cast<int>(offsetY);
    const PixelBox bounds{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};

    PixelTarget t;
    t.surface_ = cairo_surface_reference(surface);
    t.pixels_ = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    t.stride_ = cairo_image_surface_get_stride(surface) / 4;
    // With a device offset of -10, a clip from 12 to 40 becomes 2 to 30. The intersection keeps
    // writers that respect the clip inside the buffer.
    t.clip_ = PixelBox{clip->left + dx, clip->top + dy, clip->right + dx, clip->bottom + dy}.intersect(bounds);
    t.scaleX_ = m.scaleX;
    t.scaleY_ = m.scaleY;
    t.transX_ = m.transX + static_cast<float>(offsetX);
    t.transY_ = m.transY + static_cast<float>(offsetY);
    t.offsetX_ = dx;
    t.offsetY_ = dy;
    // The reference taken above is released by t's destructor on this return.
    if (t.pixels_ == nullptr)
        return std::nullopt;
    return t;
}

PixelTarget::PixelTarget(PixelTarget&& o) noexcept
    : surface_(o.surface_), pixels_(o.pixels_), stride_(o.stride_), clip_(o.clip_), scaleX_(o.scaleX_),
      scaleY_(o.scaleY_), transX_(o.transX_), transY_(o.transY_), offsetX_(o.offsetX_), offsetY_(o.offsetY_)
{
    // Otherwise both destructors would release the single reference.
    o.surface_ = nullptr;
}

PixelTarget::~PixelTarget()
{
    if (surface_ == nullptr)
        return;
    cairo_surface_mark_dirty(surface_);
    cairo_surface_destroy(surface_);
}
} // namespace gfx::detail
