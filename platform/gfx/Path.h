#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Matrix.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gfx
{
// The verbs of a path, numbered as the drawing description stores them.
enum class PathVerb : std::uint8_t
{
    Move = 0,  // one point
    Line = 1,  // one point
    Quad = 2,  // two points
    Conic = 3, // two points and a weight
    Cubic = 4, // three points
    Close = 5  // none
};

enum class PathFillType
{
    Winding,
    EvenOdd
};

// Contours of lines and curves. Rounded rectangles and circles are stored as conics (quarter
// ellipses of weight sqrt(2)/2), so measuring them gives their true arc lengths.
class Path
{
public:
    // The path of the given points and verb bytes. Verb 3 (a conic, which would need a weight),
    // an unknown verb, a drawing verb before the first move, or a point count other than the
    // verbs take give an empty path.
    static Path FromArrays(std::span<const Point> points, std::span<const std::uint8_t> verbs);

    // A drawing verb on an empty path or after a close starts a new contour at the last
    // contour's start (the origin when there is none).
    Path& moveTo(float x, float y);
    Path& lineTo(float x, float y);
    Path& quadTo(float x1, float y1, float x2, float y2);
    // A weight of 1 is a quadratic; a weight that is not a positive number gives a line to (x2, y2).
    Path& conicTo(float x1, float y1, float x2, float y2, float weight);
    Path& cubicTo(float x1, float y1, float x2, float y2, float x3, float y3);
    Path& close();

    // Closed contours, clockwise on screen: a rectangle from its top-left corner; a rounded
    // rectangle from the lower end of its left side (a plain rectangle when its radii are 0);
    // a circle from its rightmost point.
    Path& addRect(const Rect& rect);
    Path& addRRect(const RRect& rrect);
    Path& addCircle(float cx, float cy, float radius);
    Path& addPoly(std::span<const Point> points, bool close);
    Path& addPath(const Path& other);

    void transform(const Matrix& matrix);

    // The bounds of every stored point, control points included; all 0 for an empty path.
    Rect getBounds() const;
    bool isEmpty() const { return verbs_.empty(); }

    PathFillType getFillType() const { return fillType_; }
    void setFillType(PathFillType type) { fillType_ = type; }

    // The stored form: the points of each verb in order, one weight per conic.
    std::span<const PathVerb> verbs() const { return verbs_; }
    std::span<const Point> points() const { return points_; }
    std::span<const float> conicWeights() const { return weights_; }

    friend bool operator==(const Path&, const Path&) = default;

private:
    void startContourIfNeeded();

    std::vector<PathVerb> verbs_;
    std::vector<Point> points_;
    std::vector<float> weights_;
    PathFillType fillType_ = PathFillType::Winding;
    std::size_t contourStart_ = 0; // index into points_ of the last move
};
} // namespace gfx
