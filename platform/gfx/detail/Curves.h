#pragma once

#include "platform/gfx/Path.h"

#include <vector>

namespace gfx::detail
{
// One drawing verb of a path with its start point: p[0] .. p[degree()], and a weight for a conic.
struct Curve
{
    PathVerb verb = PathVerb::Line;
    Point p[4];
    float weight = 1;

    int degree() const;
    Point end() const { return p[degree()]; }
};

// The point at parameter t in [0, 1].
Point curvePoint(const Curve& curve, float t);
// The direction of the curve at t (not normalised; never zero unless the whole curve is a point).
Point curveDirection(const Curve& curve, float t);
// The part of the curve between parameters t0 and t1, as a curve of the same kind.
Curve chopCurve(const Curve& curve, float t0, float t1);

struct FlatPiece
{
    float t;       // where the piece ends
    double length; // of the curve between the previous piece's end and t
};

// Cuts the curve in halves, and those in halves, until no control point of a part strays
// further than tolerance from the part's chord. A part's length is extrapolated from its chord
// and the two half chords through its middle point ((4 halves - chord) / 3): for a piece of a
// quarter circle cut to 0.02 units that is within 1e-8 of its arc.
void flattenCurve(const Curve& curve, float tolerance, std::vector<FlatPiece>& out);

// Appends the curve to path, whose current point is taken to be the curve's start.
void appendCurve(Path& path, const Curve& curve);

struct CurveContour
{
    Point start;
    std::vector<Curve> curves;
    bool closed = false;
};

// The contours of a path, each with its drawing verbs as curves; a closed contour gets no
// closing line here.
std::vector<CurveContour> splitContours(const Path& path);
// Appends the contour as it is: a move to its start, its curves, and a close when it is closed.
void appendContour(Path& path, const CurveContour& contour);
} // namespace gfx::detail
