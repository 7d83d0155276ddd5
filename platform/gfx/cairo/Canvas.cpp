/*
 * Keeps the canvas's stack of saved states and its transform. Each save pushes a level and saves
 * Cairo's state beside it, so the two stacks must move together. Transform calls change only the
 * backend's matrix, which Cairo receives when something is drawn or clipped.
 */
#include "platform/gfx/Canvas.h"

#include "platform/gfx/cairo/CanvasBackend.h"
#include "platform/gfx/cairo/Layers.h"

#include <algorithm>

namespace gfx
{
Canvas::Canvas(std::unique_ptr<detail::CanvasBackend> backend) : backend_(std::move(backend)) {}

Canvas::~Canvas() = default;

LayerSize Canvas::getBaseLayerSize() const
{
    return {backend_->width, backend_->height};
}

int Canvas::save()
{
    const int before = saveCount();
    backend_->levels.push_back({backend_->transform, false, 1, std::nullopt, backend_->polygonClip});
    cairo_save(backend_->cr);
    // The count before the push, so restoreToCount with this value undoes this save and those
    // after it.
    return before;
}

void Canvas::restore()
{
    detail::CanvasBackend& b = *backend_;
    if (b.levels.empty())
        return;
    // A copy, since the pop destroys the element.
    const detail::CanvasBackend::Level level = b.levels.back();
    b.levels.pop_back();
    b.transform = level.transform;
    b.polygonClip = level.polygonClip;
    if (level.layer)
        detail::compositeLayer(b, level);
    else
        cairo_restore(b.cr);
}

void Canvas::restoreToCount(int count)
{
    // The count never falls below 1, so without the limit a count of 0 would loop forever.
    while (saveCount() > std::max(count, 1))
        restore();
}

int Canvas::saveCount() const
{
    return static_cast<int>(backend_->levels.size()) + 1;
}

void Canvas::translate(float dx, float dy)
{
    concat(Matrix::Translate(dx, dy));
}

void Canvas::scale(float sx, float sy)
{
    concat(Matrix::Scale(sx, sy));
}

void Canvas::rotate(float degrees)
{
    concat(Matrix::RotateDeg(degrees));
}

void Canvas::rotate(float degrees, float px, float py)
{
    concat(Matrix::RotateDeg(degrees, px, py));
}

void Canvas::concat(const Matrix& matrix)
{
    backend_->transform = backend_->transform * matrix;
}

void Canvas::resetMatrix()
{
    backend_->transform = Matrix{};
}

Matrix Canvas::getLocalToDevice() const
{
    return backend_->transform;
}
} // namespace gfx
