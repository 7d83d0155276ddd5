#pragma once

#include "platform/gfx/cairo/CanvasBackend.h"
#include "platform/gfx/detail/PixelBox.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gfx::detail
{
// A clip Cairo holds as a polygon without anti-aliasing over a clip of whole pixels, kept in
// device pixels so that code writing pixels itself can find the pixels inside as Cairo's
// scan converter without anti-aliasing does: in 24.8 fixed point, each row sampled near its
// centre, a pixel inside when its centre is, and a gap of at most one pixel between two runs
// of a row filled.
struct PolygonClip
{
    struct Edge
    {
        int top, bottom;     // the rows it crosses, bottom excluded
        std::int64_t x, y;   // its upper end, in 24.8 fixed point
        std::int64_t dx, dy; // to its lower end, dy > 0
        int direction;       // +1 downwards, -1 upwards
    };

    PixelBox box;
    PixelBox extents;        // the pixels the polygon touches
    std::vector<Edge> edges; // by their tops
    bool evenOdd = false;

    // Each run of inside pixels within the area, row by row, left to right: span(y, from, to)
    // with to excluded.
    void forEachSpan(const PixelBox& area, const std::function<void(int y, int from, int to)>& span) const;
};

// What clipping to the shape will make of the clip: the polygon when the shape is made of lines,
// intersected without anti-aliasing with a clip of whole pixels; null for anything else. Asked
// before Cairo clips.
std::shared_ptr<const PolygonClip> polygonClipFor(CanvasBackend& backend, const Path& shape, ClipOp op, bool antiAlias);
} // namespace gfx::detail
