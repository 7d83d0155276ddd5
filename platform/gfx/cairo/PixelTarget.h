#pragma once

#include "platform/gfx/cairo/CanvasBackend.h"
#include "platform/gfx/detail/PixelBox.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace gfx::detail
{
// The pixels the bulk drawing paths write into directly: Cairo's current target (the surface,
// or an open layer's group) when it is an image of 32-bit pixels, the transform only scales and
// translates, and the clip is one rectangle of whole pixels (or nothing). Otherwise drawing takes
// the general path. Cairo is told of the change when the target is closed.
class PixelTarget
{
public:
    // knownClip: the part of Cairo's clip that is a rectangle of whole device pixels, when the
    // caller keeps within the rest of the clip itself.
    static std::optional<PixelTarget> open(CanvasBackend& backend, const PixelBox* knownClip = nullptr);
    ~PixelTarget();
    PixelTarget(PixelTarget&& other) noexcept;
    PixelTarget(const PixelTarget&) = delete;
    PixelTarget& operator=(const PixelTarget&) = delete;
    PixelTarget& operator=(PixelTarget&&) = delete;

    std::uint32_t* row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_; }
    // Where drawing may write, in the target's pixels.
    const PixelBox& clip() const { return clip_; }
    // Local coordinates to the target's pixels.
    Point map(Point p) const { return {scaleX_ * p.x + transX_, scaleY_ * p.y + transY_}; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Device pixels to the target's.
    int offsetX() const { return offsetX_; }
    int offsetY() const { return offsetY_; }

private:
    PixelTarget() = default;

    cairo_surface_t* surface_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    std::ptrdiff_t stride_ = 0; // in pixels
    PixelBox clip_;
    float scaleX_ = 1, scaleY_ = 1, transX_ = 0, transY_ = 0;
    int offsetX_ = 0, offsetY_ = 0;
};

// Cairo's clip in device pixels when it is one rectangle of whole pixels (empty for nothing),
// asked in the current user space.
std::optional<PixelBox> deviceRectangleClip(cairo_t* cr);
} // namespace gfx::detail
