#include "platform/gfx/detail/Curves.h"

#include <algorithm>
#include <cmath>

namespace gfx::detail
{
namespace
{
// A point in homogeneous coordinates: every curve is a Bezier curve of these, rational for a
// conic (whose middle point carries the weight), with w = 1 throughout for the others.
struct H
{
    double x, y, w;
};

H mix(const H& a, const H& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t};
}

Point project(const H& h)
{
    return {static_cast<float>(h.x / h.w), static_cast<float>(h.y / h.w)};
}

struct Control
{
    H h[4];
    int n;
};

Control controlOf(const Curve& c)
{
    Control k{{}, c.degree()};
    for (int i = 0; i <= k.n; ++i)
        k.h[i] = {c.p[i].x, c.p[i].y, 1.0};
    if (c.verb == PathVerb::Conic)
        k.h[1] = {c.p[1].x * static_cast<double>(c.weight), c.p[1].y * static_cast<double>(c.weight), c.weight};
    return k;
}

// De Casteljau's construction at t: the control points of the parts before and after t. The
// point at t ends both; the two points before it in the construction are left.h[n - 1] and
// right.h[1], and the tangent at t runs through them.
void split(const Control& k, double t, Control& left, Control& right)
{
    H level[4];
    std::copy(k.h, k.h + k.n + 1, level);
    left.n = right.n = k.n;
    left.h[0] = level[0];
    right.h[k.n] = level[k.n];
    for (int j = 1; j <= k.n; ++j)
    {
        for (int i = 0; i + j <= k.n; ++i)
            level[i] = mix(level[i], level[i + 1], t);
        left.h[j] = level[0];
        right.h[k.n - j] = level[k.n - j];
    }
}
} // namespace

int Curve::degree() const
{
    switch (verb)
    {
    case PathVerb::Quad:
    case PathVerb::Conic: return 2;
    case PathVerb::Cubic: return 3;
    default: return 1;
    }
}

Point curvePoint(const Curve& curve, float t)
{
    Control left, right;
    split(controlOf(curve), t, left, right);
    return project(left.h[left.n]);
}

Point curveDirection(const Curve& curve, float t)
{
    Control left, right;
    split(controlOf(curve), t, left, right);
    const Point a = project(left.h[left.n - 1]), b = project(right.h[1]);
    if (a != b)
        return {b.x - a.x, b.y - a.y};
    return {curve.end().x - curve.p[0].x, curve.end().y - curve.p[0].y};
}

Curve chopCurve(const Curve& curve, float t0, float t1)
{
    Curve out = curve;
    if (!(t0 < t1))
    {
        const Point p = curvePoint(curve, t0);
        std::fill(out.p, out.p + 4, p);
        return out;
    }
    // The part before t1, then of that the part after t0 (at t0 / t1 of its own parameter).
    Control k = controlOf(curve), left, right;
    if (t1 < 1)
    {
        split(k, t1, left, right);
        k = left;
    }
    if (t0 > 0)
    {
        split(k, static_cast<double>(t0) / t1, left, right);
        k = right;
    }
    for (int j = 0; j <= k.n; ++j)
        out.p[j] = project(k.h[j]);
    if (curve.verb == PathVerb::Conic)
        out.weight = static_cast<float>(k.h[1].w / std::sqrt(k.h[0].w * k.h[2].w));
    return out;
}

namespace
{
double distance(Point p, Point q)
{
    const double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

// How far the inner control points lie from the chord between the end points, as a segment,
// so that control points on the chord's line but beyond its ends count as well.
double flatness(const Point* p, int n)
{
    const double ax = p[0].x, ay = p[0].y, dx = p[n].x - ax, dy = p[n].y - ay;
    const double chord2 = dx * dx + dy * dy;
    double worst = 0;
    for (int i = 1; i < n; ++i)
    {
        const double px = p[i].x - ax, py = p[i].y - ay;
        const double s = chord2 > 0 ? std::clamp((px * dx + py * dy) / chord2, 0.0, 1.0) : 0.0;
        worst = std::max(worst, std::hypot(px - s * dx, py - s * dy));
    }
    return worst;
}

// Halves stay in homogeneous coordinates, so their parameters remain those of the whole curve.
void flattenPart(const Control& k, float t0, float t1, int depth, float tolerance, std::vector<FlatPiece>& out)
{
    Point p[4];
    for (int i = 0; i <= k.n; ++i)
        p[i] = project(k.h[i]);
    Control left, right;
    split(k, 0.5, left, right);
    const float mid = 0.5f * (t0 + t1);
    if (depth < 16 && flatness(p, k.n) > tolerance)
    {
        flattenPart(left, t0, mid, depth + 1, tolerance, out);
        flattenPart(right, mid, t1, depth + 1, tolerance, out);
        return;
    }
    // The chord and the two half chords through the middle point, extrapolated.
    const Point m = project(left.h[k.n]);
    out.push_back({t1, (4 * (distance(p[0], m) + distance(m, p[k.n])) - distance(p[0], p[k.n])) / 3});
}
} // namespace

void flattenCurve(const Curve& curve, float tolerance, std::vector<FlatPiece>& out)
{
    flattenPart(controlOf(curve), 0, 1, 0, tolerance, out);
}

void appendCurve(Path& path, const Curve& c)
{
    switch (c.verb)
    {
    case PathVerb::Quad: path.quadTo(c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y); break;
    case PathVerb::Conic: path.conicTo(c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y, c.weight); break;
    case PathVerb::Cubic: path.cubicTo(c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y, c.p[3].x, c.p[3].y); break;
    default: path.lineTo(c.p[1].x, c.p[1].y); break;
    }
}

std::vector<CurveContour> splitContours(const Path& path)
{
    std::vector<CurveContour> contours;
    const auto points = path.points();
    const auto weights = path.conicWeights();
    std::size_t pi = 0, wi = 0;
    Point current;
    for (const PathVerb verb : path.verbs())
    {
        if (verb == PathVerb::Move)
        {
            current = points[pi++];
            contours.push_back({current, {}, false});
            continue;
        }
        if (verb == PathVerb::Close)
        {
            contours.back().closed = true;
            current = contours.back().start;
            continue;
        }
        Curve c{verb, {current}, 1};
        const int n = c.degree();
        for (int i = 1; i <= n; ++i)
            c.p[i] = points[pi++];
        if (verb == PathVerb::Conic)
            c.weight = weights[wi++];
        contours.back().curves.push_back(c);
        current = c.end();
    }
    return contours;
}
void appendContour(Path& path, const CurveContour& contour)
{
    path.moveTo(contour.start.x, contour.start.y);
    for (const Curve& c : contour.curves)
        appendCurve(path, c);
    if (contour.closed)
        path.close();
}
} // namespace gfx::detail
