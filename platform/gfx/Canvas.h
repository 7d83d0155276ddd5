#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Matrix.h"
#include "platform/gfx/Paint.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/TextBlob.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace gfx
{
namespace detail
{
struct CanvasBackend;
}

enum class ClipOp
{
    Intersect,
    Difference
};

enum class PointMode
{
    Points, // each point a dot: round with a round cap, else square
    Lines   // each pair of points a line
};

enum class Sampling
{
    Nearest,
    Linear
};

// A soft shadow of a layer's content, painted below it: the content's alpha blurred, in the
// shadow colour, moved by the offset. Offset and deviations are in local units.
struct DropShadow
{
    float dx = 0, dy = 0;
    float sigmaX = 0, sigmaY = 0;
    Color color = kColorBlack;
};

// A filled circle of Canvas::drawCircles: its alpha multiplies the paint's.
struct Circle
{
    float x = 0, y = 0, radius = 0, alpha = 1;
};

struct LayerSize
{
    int width = 0, height = 0;
};

// Paints into the surface that made it, through a transform (local to device) and a clip, both
// saved and restored on a stack. The save count starts at 1; save and the layer calls return
// the count before they saved, for restoreToCount.
class Canvas
{
public:
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    LayerSize getBaseLayerSize() const;

    int save();
    // A layer: what is drawn until the matching restore is composited then with the opacity
    // as an alpha byte (opacity x 255 rounded half up, so 0.5 gives 128).
    int saveLayerAlpha(float opacity);
    // The same with the shadow painted below the layer's content.
    int saveLayerDropShadow(const DropShadow& shadow, float opacity);
    // Does nothing at count 1.
    void restore();
    void restoreToCount(int count);
    int saveCount() const;

    void translate(float dx, float dy);
    void scale(float sx, float sy);
    // Degrees, clockwise on screen; about the origin or about the point (px, py).
    void rotate(float degrees);
    void rotate(float degrees, float px, float py);
    // Maps through the matrix first, then through the current transform.
    void concat(const Matrix& matrix);
    void resetMatrix();
    Matrix getLocalToDevice() const;

    // A difference removes the shape from the clip. Clip shapes are taken by the fill type
    // of their path, except that a difference uses a winding path's even-odd regions, which
    // differ only where its contours overlap each other.
    void clipRect(const Rect& rect, ClipOp op, bool antiAlias);
    void clipRRect(const RRect& rrect, ClipOp op, bool antiAlias);
    void clipPath(const Path& path, ClipOp op, bool antiAlias);

    // Replaces everything inside the clip by the colour.
    void clear(Color color);
    // Fills the whole clip with the paint.
    void drawPaint(const Paint& paint);
    void drawRect(const Rect& rect, const Paint& paint);
    void drawRRect(const RRect& rrect, const Paint& paint);
    void drawCircle(float cx, float cy, float radius, const Paint& paint);
    // The same as drawCircle for each circle in order with the paint's colour at the circle's
    // alpha (times the paint's, rounded to a byte), but anti-aliased filled circles of a plain
    // colour over or added take one pass over the pixels for all of them.
    void drawCircles(std::span<const Circle> circles, const Paint& paint);
    // Lines and points are always stroked, whatever the paint's style.
    void drawLine(float x0, float y0, float x1, float y1, const Paint& paint);
    void drawPoints(PointMode mode, std::size_t count, const Point points[], const Paint& paint);
    void drawPath(const Path& path, const Paint& paint);
    // The image with its top-left corner at (x, y), or stretched into dst. A paint adds its
    // alpha, blend mode and anti-aliasing of the edges; its colour does not tint the image.
    void drawImage(const Image& image, float x, float y, Sampling sampling = Sampling::Nearest,
                   const Paint* paint = nullptr);
    void drawImageRect(const Image& image, const Rect& dst, Sampling sampling, const Paint* paint);

    // Glyph runs with their origin at (x, y) (the baseline at y): filled with a fill paint, their
    // outlines stroked with a stroke paint. Text is always anti-aliased in grey, unhinted;
    // Cairo puts each glyph's origin on a whole device pixel. Path effects and mask filters do
    // not apply to text.
    void drawTextBlob(const TextBlob& blob, float x, float y, const Paint& paint);
    // UTF-8 text in the font's nominal glyphs and advances, unshaped, as drawTextBlob draws.
    void drawSimpleText(std::string_view utf8, float x, float y, const Font& font, const Paint& paint);

private:
    friend class Surface;
    explicit Canvas(std::unique_ptr<detail::CanvasBackend> backend);

    std::unique_ptr<detail::CanvasBackend> backend_;
};
} // namespace gfx
