/*
 * Measures contours by flattening their curves into pieces that carry running distances. The
 * constructor does this once for the whole path; locate then turns a distance into a curve and
 * parameter by binary search. Positions and segments are taken from the original curves, so
 * flattening affects where a distance falls but not the shape returned. current_ selects the
 * contour that the queries use and moves forward only.
 */
#include "platform/gfx/PathMeasure.h"

#include "platform/gfx/detail/Curves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gfx
{
using detail::Curve;

namespace
{
// How straight the pieces of curves are: a quarter circle of radius 10 becomes 32 pieces.
// Positions within a piece are interpolated in its parameter.
constexpr float kFlatness = 0.02f;

// The end of one straight piece of a flattened curve.
struct Piece
{
    float distance; // from the contour's start
    float t;        // curve parameter
    std::uint32_t curve;
};

struct Place
{
    std::uint32_t curve;
    float t;
};
} // namespace

// One measured contour. Those kept in contours_ have a positive length and therefore at least one
// piece, which locate relies on when it steps back from the end.
struct PathMeasure::Contour
{
    std::vector<Curve> curves;
    std::vector<Piece> pieces;
    float length = 0;
    bool closed = false;

    // Adds a curve unless it has no length; flat is scratch space.
    void add(const Curve& curve, double& distance, std::vector<detail::FlatPiece>& flat)
    {
        flat.clear();
        detail::flattenCurve(curve, kFlatness, flat);
        const double before = distance;
        for (const detail::FlatPiece& f : flat)
        {
            distance += f.length;
            pieces.push_back({static_cast<float>(distance), f.t, static_cast<std::uint32_t>(curves.size())});
        }
        // A curve without length takes its pieces away again, because they carry the index that
        // the next stored curve will get.
        if (distance == before)
            pieces.resize(pieces.size() - flat.size());
        else
            curves.push_back(curve);
    }

    // Where a distance lies. At the joint of two curves, laterAtJoint picks
    // the later curve's start rather than the earlier curve's end.
    Place locate(float d, bool laterAtJoint) const
    {
        // With pieces ending at 10 (curve 0, t 1) and 15 (curve 1, t 1), distance 10 gives curve 0
        // at t 1, or curve 1 at t 0 with laterAtJoint. Distance 12.5 gives curve 1 at t 0.5.
        const auto byDistance = [](const Piece& p, float v) { return p.distance < v; };
        auto it = laterAtJoint ? std::upper_bound(pieces.begin(), pieces.end(), d,
                                                  [](float v, const Piece& p) { return v < p.distance; })
                               : std::lower_bound(pieces.begin(), pieces.end(), d, byDistance);
        // The upper bound of the full length is past the last piece.
        if (it == pieces.end())
            --it;
        const bool first = it == pieces.begin();
        const float d0 = first ? 0.0f : std::prev(it)->distance;
        // The parameter restarts at 0 on a new curve, so the previous piece's t counts only within
        // the same curve.
        const float t0 = !first && std::prev(it)->curve == it->curve ? std::prev(it)->t : 0.0f;
        const float span = it->distance - d0;
        const float f = span > 0 ? std::clamp((d - d0) / span, 0.0f, 1.0f) : 1.0f;
        return {it->curve, t0 + f * (it->t - t0)};
    }
};

PathMeasure::PathMeasure(const Path& path, bool forceClosed)
{
    std::vector<detail::FlatPiece> flat;
    for (const detail::CurveContour& cc : detail::splitContours(path))
    {
        Contour c;
        c.closed = cc.closed || forceClosed;
        double distance = 0;
        for (const Curve& curve : cc.curves)
            c.add(curve, distance, flat);
        const Point last = cc.curves.empty() ? cc.start : cc.curves.back().end();
        // The closing side becomes a real line, so it adds to the length and can be located like
        // the others.
        if (c.closed && last != cc.start)
            c.add(Curve{PathVerb::Line, {last, cc.start}}, distance, flat);
        c.length = static_cast<float>(distance);
        // Dropping empty contours lets a length of 0 mean that no contour is left, as loops over
        // nextContour expect.
        if (c.length > 0)
            contours_.push_back(std::move(c));
    }
}

// Defaulted here because the header only declares Contour, and the vector needs the full type to
// destroy its elements.
PathMeasure::~PathMeasure() = default;
PathMeasure::PathMeasure(PathMeasure&&) noexcept = default;
PathMeasure& PathMeasure::operator=(PathMeasure&&) noexcept = default;

float PathMeasure::getLength() const
{
    return current_ < contours_.size() ? contours_[current_].length : 0.0f;
}

bool PathMeasure::isClosed() const
{
    return current_ < contours_.size() && contours_[current_].closed;
}

bool PathMeasure::nextContour()
{
    // Stops at the size, so further calls keep returning false.
    if (current_ < contours_.size())
        ++current_;
    return current_ < contours_.size();
}

bool PathMeasure::getPosTan(float distance, Point* position, Point* tangent) const
{
    if (current_ >= contours_.size())
        return false;
    const Contour& c = contours_[current_];
    // At a joint this takes the end of the earlier curve, so the tangent is the incoming one.
    const Place at = c.locate(std::clamp(distance, 0.0f, c.length), false);
    const Curve& curve = c.curves[at.curve];
    if (position)
        *position = detail::curvePoint(curve, at.t);
    if (tangent)
    {
        const Point d = detail::curveDirection(curve, at.t);
        // Where the direction vanishes, the tangent is (0, 0) rather than a division by zero.
        const float norm = std::hypot(d.x, d.y);
        *tangent = norm > 0 ? Point{d.x / norm, d.y / norm} : Point{};
    }
    return true;
}

bool PathMeasure::getSegment(float startDistance, float stopDistance, Path* dst, bool startWithMoveTo) const
{
    if (current_ >= contours_.size())
        return false;
    const Contour& c = contours_[current_];
    const float from = std::max(startDistance, 0.0f), to = std::min(stopDistance, c.length);
    // The negated test also refuses a NaN distance, before dst is touched.
    if (!(from < to))
        return false;
    // The start prefers the later curve and the end the earlier one, so a cut at a joint adds no
    // zero-length bit of the neighbouring curve.
    const Place a = c.locate(from, true), b = c.locate(to, false);
    const Point start = detail::curvePoint(c.curves[a.curve], a.t);
    // An empty dst gets a move in either case, so back() below has a point to read.
    if (startWithMoveTo || dst->isEmpty())
        dst->moveTo(start.x, start.y);
    else if (dst->points().back() != start)
        dst->lineTo(start.x, start.y);
    // From curve 0 at t 0.5 to curve 2 at t 0.25, this appends the second half of curve 0, all of
    // curve 1 and the first quarter of curve 2 by parameter.
    for (std::uint32_t i = a.curve; i <= b.curve; ++i)
        detail::appendCurve(*dst, detail::chopCurve(c.curves[i], i == a.curve ? a.t : 0.0f, i == b.curve ? b.t : 1.0f));
    return true;
}
} // namespace gfx
