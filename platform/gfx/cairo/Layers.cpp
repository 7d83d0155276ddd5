/*
 * Implements translucent and shadowed layers as Cairo groups. Opening one records a level and
 * pushes a group, which catches the drawing that follows; compositing pops the group and paints it
 * in device space over what lies below, the shadow first. The shadow is the group's alpha copied
 * into a padded mask, blurred, and painted in one colour. Group pushes and pops have to stay
 * paired.
 */
#include "platform/gfx/cairo/Layers.h"

#include "platform/gfx/detail/Blur.h"

#include <algorithm>
#include <cmath>

namespace gfx
{
namespace detail
{
namespace
{
// The opacity as an alpha byte, halves rounded up (0.5 gives 128); what is not a number is 0.
double alphaOf(float opacity)
{
    const float o = opacity > 0 ? std::min(opacity, 1.0f) : 0.0f;
    return std::floor(o * 255.0f + 0.5f) / 255.0;
}

// Paints the shadow of the layer's content (a group pattern in device space) under the
// transform the layer was opened with.
void paintShadow(CanvasBackend& b, cairo_pattern_t* content, const DropShadow& shadow)
{
    cairo_surface_t* group = nullptr;
    if (cairo_pattern_get_surface(content, &group) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(group) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    // Drawing Cairo still holds back has to reach the memory before the bytes are read.
    cairo_surface_flush(group);
    const int w = cairo_image_surface_get_width(group), h = cairo_image_surface_get_height(group);
    const int stride = cairo_image_surface_get_stride(group);
    const unsigned char* pixels = cairo_image_surface_get_data(group);
    double originX = 0, originY = 0;
    cairo_surface_get_device_offset(group, &originX, &originY);
    if (w <= 0 || h <= 0 || !pixels)
        return;

    const Matrix& m = b.transform;
    // The context is in device space by now, so the transform is applied by hand: a sigma grows by
    // the length of its transformed axis. At a scale of 2, a sigma of 1.5 becomes 3 pixels and the
    // padding ceil(9) + 1 = 10 on each side, room for the blur to spread.
    const float sigmaX = shadow.sigmaX * std::hypot(m.scaleX, m.skewY);
    const float sigmaY = shadow.sigmaY * std::hypot(m.skewX, m.scaleY);
    const int padX = static_cast<int>(std::ceil(3 * sigmaX)) + 1, padY = static_cast<int>(std::ceil(3 * sigmaY)) + 1;
    // Cairo zeroes a new image surface, so the padding around the copied alpha starts out without
    // coverage.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w + 2 * padX, h + 2 * padY);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(mask);
        return;
    }
    unsigned char* coverage = cairo_image_surface_get_data(mask);
    const int maskStride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < h; ++y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        unsigned char* out = coverage + static_cast<std::ptrdiff_t>(y + padY) * maskStride + padX;
        for (int x = 0; x < w; ++x)
            out[x] = static_cast<unsigned char>(row[x] >> 24);
    }
    blurCoverage(coverage, w + 2 * padX, h + 2 * padY, maskStride, sigmaX, sigmaY);
    cairo_surface_mark_dirty(mask);

    // The group's pixel (0, 0) lies at minus its device offset in device space.
    const double dx = m.scaleX * shadow.dx + m.skewX * shadow.dy, dy = m.skewY * shadow.dx + m.scaleY * shadow.dy;
    const Color c = shadow.color;
    cairo_set_source_rgba(b.cr, ColorGetR(c) / 255.0, ColorGetG(c) / 255.0, ColorGetB(c) / 255.0, ColorGetA(c) / 255.0);
    // Taking off the padding and the group's offset puts the mask back over the content, moved
    // only by the shadow's own offset. That offset is a displacement, so the translation has no
    // part in it.
    cairo_mask_surface(b.cr, mask, dx - originX - padX, dy - originY - padY);
    cairo_surface_destroy(mask);
}
} // namespace

void openLayer(CanvasBackend& b, float opacity, const std::optional<DropShadow>& shadow)
{
    b.levels.push_back({b.transform, true, opacity, shadow, b.polygonClip});
    cairo_push_group(b.cr);
}

void compositeLayer(CanvasBackend& b, const CanvasBackend::Level& level)
{
    cairo_t* cr = b.cr;
    cairo_pattern_t* content = cairo_pop_group(cr);
    // Cairo hands the group over placed for its own transform; ours composites in device space.
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_pattern_set_matrix(content, &identity);
    b.useDeviceSpace();
    // Popping the group restores the state from before the push, whose operator may belong to
    // another blend mode.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    const double alpha = alphaOf(level.opacity);
    if (!level.shadow)
    {
        cairo_set_source(cr, content);
        cairo_paint_with_alpha(cr, alpha);
        cairo_pattern_destroy(content);
        return;
    }
    // Shadow and content fade together.
    const bool fade = alpha < 1;
    // Faded one by one, the shadow would show through the translucent content. Drawn opaque over
    // each other in a group of their own, the two fade as one picture.
    if (fade)
        cairo_push_group(cr);
    paintShadow(b, content, *level.shadow);
    cairo_set_source(cr, content);
    cairo_paint(cr);
    if (fade)
    {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    // The context keeps its own reference to a source, so this drops only the one received from
    // cairo_pop_group.
    cairo_pattern_destroy(content);
}
} // namespace detail

int Canvas::saveLayerAlpha(float opacity)
{
    // Taken before the layer opens, so the returned count leaves the new layer out.
    const int before = saveCount();
    detail::openLayer(*backend_, opacity, std::nullopt);
    return before;
}

int Canvas::saveLayerDropShadow(const DropShadow& shadow, float opacity)
{
    const int before = saveCount();
    detail::openLayer(*backend_, opacity, shadow);
    return before;
}
} // namespace gfx
