/*
 * Gives the drawing tests a small in-memory surface, ready-made paints and readers for single
 * pixels. A test draws through the canvas, which writes straight into the pixel vector, and then
 * reads that vector back. Pixels hold alpha in the top byte, then red, green and blue.
 */
#pragma once

#include "platform/gfx/Gfx.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gfxtest
{
// A surface over test memory, transparent at first, whose pixels the tests read back.
struct Raster
{
    Raster(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0u),
          surface(gfx::Surface::MakeRasterDirect(w, h, pixels.data(), static_cast<std::size_t>(w) * 4))
    {
    }

    gfx::Canvas& canvas() { return *surface->getCanvas(); }
    // Rows follow one another without padding. The caller keeps x and y inside the surface, as
    // nothing is checked here.
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    unsigned alphaAt(int x, int y) const { return at(x, y) >> 24; }

    int width, height;
    // Must stay declared before surface, which is built from its data pointer, and must keep its
    // size while the surface is in use.
    std::vector<std::uint32_t> pixels;
    std::shared_ptr<gfx::Surface> surface;
};

inline gfx::Paint fillPaint(gfx::Color color, bool antiAlias = true)
{
    gfx::Paint p;
    p.color = color;
    p.antiAlias = antiAlias;
    return p;
}

inline gfx::Paint strokePaint(gfx::Color color, float width, bool antiAlias = true)
{
    gfx::Paint p = fillPaint(color, antiAlias);
    p.style = gfx::PaintStyle::Stroke;
    p.strokeWidth = width;
    return p;
}

inline unsigned channelR(std::uint32_t px)
{
    return (px >> 16) & 0xFF;
}
inline unsigned channelG(std::uint32_t px)
{
    return (px >> 8) & 0xFF;
}
inline unsigned channelB(std::uint32_t px)
{
    return px & 0xFF;
}
} // namespace gfxtest
