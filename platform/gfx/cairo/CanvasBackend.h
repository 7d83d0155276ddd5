#pragma once

#include "platform/gfx/Canvas.h"

#include <cairo.h>

#include <memory>
#include <optional>
#include <vector>

namespace gfx::detail
{
struct PolygonClip;

// What a canvas paints with: a Cairo context on the surface's pixels. The transform is kept
// here rather than in Cairo, which cannot hold a matrix without an inverse (a scale by 0 must
// draw nothing rather than break the context); it is handed to Cairo before each operation.
// The clip lives in Cairo's state, saved and restored with it. Code that writes pixels itself
// finds the current target in Cairo (the surface, or an open layer's group), maps with
// `transform` and asks Cairo for the clip.
struct CanvasBackend
{
    // Takes over the reference to surface.
    CanvasBackend(cairo_surface_t* surface, int width, int height);
    ~CanvasBackend();
    CanvasBackend(const CanvasBackend&) = delete;
    CanvasBackend& operator=(const CanvasBackend&) = delete;

    bool usable() const;
    // Gives Cairo the current transform; false when it has no inverse and nothing can be drawn.
    bool useTransform();
    // Device coordinates for what follows (the current transform stays as it is here).
    void useDeviceSpace();

    struct Level
    {
        Matrix transform; // to restore
        bool layer = false;
        float opacity = 1;
        std::optional<DropShadow> shadow;
        std::shared_ptr<const PolygonClip> polygonClip; // to restore
    };

    cairo_surface_t* surface;
    cairo_t* cr;
    int width, height;
    Matrix transform;
    // What Cairo's clip is made of when the last clip was a non-anti-aliased polygon over a
    // clip of whole pixels; null otherwise.
    std::shared_ptr<const PolygonClip> polygonClip;
    std::vector<Level> levels; // one per save not yet restored
};

cairo_matrix_t toCairo(const Matrix& m);
// Pixels of w x h in a Cairo surface stretched into dst, as Canvas::drawImageRect draws an image.
void drawSourceRect(CanvasBackend& b, cairo_surface_t* source, int w, int h, const Rect& dst, Sampling sampling,
                    const Paint* paint);
} // namespace gfx::detail
