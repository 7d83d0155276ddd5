#pragma once

#include "platform/gfx/Path.h"

#include <cstddef>
#include <vector>

namespace gfx
{
// Lengths of a path's contours, one contour at a time, and positions, tangents and pieces along
// the current one. Curves (conics as exact rational quadratics) are cut into nearly straight
// parts whose lengths are extrapolated from chords, so a measured length lies far within 0.01
// of the true arc length. Contours of zero length are skipped.
class PathMeasure
{
public:
    // With forceClosed every contour counts as closed, as if its last point were joined to its first.
    PathMeasure(const Path& path, bool forceClosed);
    ~PathMeasure();
    PathMeasure(PathMeasure&&) noexcept;
    PathMeasure& operator=(PathMeasure&&) noexcept;

    // The current contour's length; 0 when there is no contour left.
    float getLength() const;
    bool isClosed() const;
    // Moves to the next contour; false when there is none.
    bool nextContour();

    // The point at a distance along the contour (clamped to its length) and the unit tangent
    // there; false when there is no contour. Either output may be null.
    bool getPosTan(float distance, Point* position, Point* tangent) const;
    // Appends the piece between two distances (clamped to the contour) to dst, starting a new
    // contour with a move, or else continuing dst's last contour with a line to its start;
    // false (nothing appended) when the piece is empty.
    bool getSegment(float startDistance, float stopDistance, Path* dst, bool startWithMoveTo) const;

    struct Contour;

private:
    std::vector<Contour> contours_;
    std::size_t current_ = 0;
};
} // namespace gfx
