/*
 * Stores a path as three arrays: verbs, their points in order, and one weight per conic. The
 * drawing methods first call startContourIfNeeded, so each drawing verb they add follows a move in
 * its contour. contourStart_ must follow the last move, because drawing after a close resumes from
 * that point.
 */
#include "platform/gfx/Path.h"

#include <algorithm>
#include <cmath>

namespace gfx
{
Path& Path::moveTo(float x, float y)
{
    contourStart_ = points_.size();
    verbs_.push_back(PathVerb::Move);
    points_.push_back({x, y});
    return *this;
}

void Path::startContourIfNeeded()
{
    if (verbs_.empty() || verbs_.back() == PathVerb::Close)
    {
        // After a move to (1, 1), a line and a close, the next line first stores another move to
        // (1, 1).
        const Point start = points_.empty() ? Point{} : points_[contourStart_];
        moveTo(start.x, start.y);
    }
}

Path& Path::lineTo(float x, float y)
{
    startContourIfNeeded();
    verbs_.push_back(PathVerb::Line);
    points_.push_back({x, y});
    return *this;
}

Path& Path::quadTo(float x1, float y1, float x2, float y2)
{
    startContourIfNeeded();
    verbs_.push_back(PathVerb::Quad);
    points_.insert(points_.end(), {{x1, y1}, {x2, y2}});
    return *this;
}

Path& Path::conicTo(float x1, float y1, float x2, float y2, float weight)
{
    // Written as a negation so that NaN also ends up here.
    if (!(weight > 0) || !std::isfinite(weight))
        return lineTo(x2, y2);
    if (weight == 1)
        return quadTo(x1, y1, x2, y2);
    startContourIfNeeded();
    verbs_.push_back(PathVerb::Conic);
    points_.insert(points_.end(), {{x1, y1}, {x2, y2}});
    weights_.push_back(weight);
    return *this;
}

Path& Path::cubicTo(float x1, float y1, float x2, float y2, float x3, float y3)
{
    startContourIfNeeded();
    verbs_.push_back(PathVerb::Cubic);
    points_.insert(points_.end(), {{x1, y1}, {x2, y2}, {x3, y3}});
    return *this;
}

Path& Path::close()
{
    if (!verbs_.empty() && verbs_.back() != PathVerb::Close)
        verbs_.push_back(PathVerb::Close);
    return *this;
}

Path& Path::addPath(const Path& other)
{
    // An empty path has contourStart_ 0, which would set ours to one past the last point.
    if (other.isEmpty())
        return *this;
    const std::size_t offset = points_.size();
    verbs_.insert(verbs_.end(), other.verbs_.begin(), other.verbs_.end());
    points_.insert(points_.end(), other.points_.begin(), other.points_.end());
    weights_.insert(weights_.end(), other.weights_.begin(), other.weights_.end());
    // The other path's index shifts by the points already here: with 4 points before and its last
    // move at 3, the result is 7.
    contourStart_ = offset + other.contourStart_;
    return *this;
}

void Path::transform(const Matrix& matrix)
{
    for (Point& p : points_)
        p = matrix.map(p);
}

Rect Path::getBounds() const
{
    if (points_.empty())
        return {};
    // Seeded from the first point, so the origin is not drawn into the bounds.
    Rect r{points_[0].x, points_[0].y, points_[0].x, points_[0].y};
    for (const Point& p : points_)
        r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
    return r;
}
} // namespace gfx
