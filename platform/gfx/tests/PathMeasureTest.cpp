/*
 * Checks PathMeasure against values worked out apart from it: exact arc lengths, circle formulas
 * and, where a curve has no simple length formula, a very fine polyline. A measure stands on one
 * contour at a time, and lengths, positions and cuts refer to that contour until nextContour moves
 * on. Cut segments are measured again and their ends compared with getPosTan, so the queries also
 * check one another. The remaining cases cover forced closing, distances out of range and contours
 * without length.
 */
#include "platform/gfx/PathMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace path_measure_test {

namespace
{
using namespace gfx;

constexpr double kPi = std::numbers::pi;

// The length of a parametric curve over [0, 1] by a polyline of a million chords.
double polylineLength(const std::function<Point(double)>& at)
{
    // The sum is kept in double because a step is tiny beside the total: a curve about 100 long
    // advances some 1e-4 per chord, while floats near 100 are about 8e-6 apart, so a float sum
    // would round noticeably at every step.
    double length = 0;
    Point prev = at(0);
    for (int i = 1; i <= 1'000'000; ++i)
    {
        const Point p = at(i / 1e6);
        length += std::hypot(static_cast<double>(p.x) - prev.x, static_cast<double>(p.y) - prev.y);
        prev = p;
    }
    return length;
}

TEST(PathMeasure, RoundedShapesMeasureTheirTrueArcLengths)
{
    Path rounded;
    rounded.addRRect(RRect::MakeRectXY(Rect::MakeLTRB(0, 0, 100, 50), 10, 10));
    PathMeasure m(rounded, false);
    // The straight parts are 100 - 2 * 10 = 80 and 50 - 2 * 10 = 30, each twice, and the four
    // quarter arcs together make one full circle of radius 10.
    EXPECT_NEAR(m.getLength(), 2 * (80 + 30) + 20 * kPi, 0.02); // 282.832
    EXPECT_TRUE(m.isClosed());

    Path circle;
    circle.addCircle(0, 0, 37);
    EXPECT_NEAR(PathMeasure(circle, false).getLength(), 2 * kPi * 37, 0.01);
}

TEST(PathMeasure, CurvesMeasureAsTheirFormulas)
{
    // A cubic and a conic of weight 1/2 (a flatter arc than a circle's), against their own
    // formulas followed in a million steps.
    const Point c0{0, 0}, c1{30, 80}, c2{90, -40}, c3{120, 30};
    Path cubic;
    cubic.moveTo(c0.x, c0.y).cubicTo(c1.x, c1.y, c2.x, c2.y, c3.x, c3.y);
    const double cubicLength = polylineLength([&](double t) {
        const double u = 1 - t, a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        return Point{static_cast<float>(a * c0.x + b * c1.x + c * c2.x + d * c3.x),
                     static_cast<float>(a * c0.y + b * c1.y + c * c2.y + d * c3.y)};
    });
    EXPECT_NEAR(PathMeasure(cubic, false).getLength(), cubicLength, 0.01);

    Path conic;
    conic.moveTo(0, 0).conicTo(50, 0, 50, 50, 0.5f);
    const double conicLength = polylineLength([](double t) {
        // The middle term carries the weight 0.5 and w divides the sum back to a point. At t = 0.5
        // a, b and c are all 0.25, so w is 0.75 and the point is (33.3, 16.7). The start is the
        // origin, so a counts in w alone.
        const double u = 1 - t, a = u * u, b = 2 * u * t * 0.5, c = t * t, w = a + b + c;
        return Point{static_cast<float>((b * 50 + c * 50) / w), static_cast<float>(c * 50 / w)};
    });
    EXPECT_NEAR(PathMeasure(conic, false).getLength(), conicLength, 0.01);
}

TEST(PathMeasure, PositionAndTangentAlongACircle)
{
    // The circle starts at its rightmost point and runs clockwise on screen (towards +y).
    Path circle;
    circle.addCircle(50, 50, 20);
    PathMeasure m(circle, false);
    const double length = m.getLength();
    for (const double turn : {0.0, 0.125, 0.25, 0.6, 1.0})
    {
        Point pos, tan;
        ASSERT_TRUE(m.getPosTan(static_cast<float>(turn * length), &pos, &tan));
        // A fraction of the length is the same fraction of the angle on a circle. At 0.25 the
        // angle is pi / 2, the position (50, 70) and the tangent (-1, 0), a unit vector.
        const double angle = 2 * kPi * turn;
        EXPECT_NEAR(pos.x, 50 + 20 * std::cos(angle), 0.01) << turn;
        EXPECT_NEAR(pos.y, 50 + 20 * std::sin(angle), 0.01) << turn;
        EXPECT_NEAR(tan.x, -std::sin(angle), 1e-3) << turn;
        EXPECT_NEAR(tan.y, std::cos(angle), 1e-3) << turn;
    }
    // Distances beyond the ends are clamped.
    Point beyond;
    // -5 is treated as distance 0, the rightmost point, x = 50 + 20.
    m.getPosTan(-5, &beyond, nullptr);
    EXPECT_NEAR(beyond.x, 70, 1e-3);
}

TEST(PathMeasure, SegmentsCutTheContourAtTheirDistances)
{
    Path rounded;
    rounded.addRRect(RRect::MakeRectXY(Rect::MakeLTRB(0, 0, 100, 50), 10, 10));
    PathMeasure m(rounded, false);
    for (const auto& [from, to] : {std::pair{5.0f, 35.0f}, {30.0f, 200.0f}, {250.0f, 400.0f}})
    {
        Path piece;
        ASSERT_TRUE(m.getSegment(from, to, &piece, true));
        // The last range ends at 400 on a contour about 282.83 long, so its piece stops at the
        // contour's end and is about 32.83 long. The expected end point must use the same limit.
        const float end = std::min(to, m.getLength());
        EXPECT_NEAR(PathMeasure(piece, false).getLength(), end - from, 0.02) << from << " .. " << to;
        Point expectedStart, expectedEnd;
        m.getPosTan(from, &expectedStart, nullptr);
        m.getPosTan(end, &expectedEnd, nullptr);
        EXPECT_NEAR(piece.points().front().x, expectedStart.x, 1e-3);
        EXPECT_NEAR(piece.points().front().y, expectedStart.y, 1e-3);
        EXPECT_NEAR(piece.points().back().x, expectedEnd.x, 1e-3);
        EXPECT_NEAR(piece.points().back().y, expectedEnd.y, 1e-3);
    }
    Path nothing;
    // An empty range and a reversed one are both refused. Both calls share one path, so the single
    // check after them shows that neither wrote to it.
    EXPECT_FALSE(m.getSegment(40, 40, &nothing, true));
    EXPECT_FALSE(m.getSegment(50, 10, &nothing, true));
    EXPECT_TRUE(nothing.isEmpty());
}

TEST(PathMeasure, ForcedClosingAddsTheClosingSide)
{
    Path open;
    // Two sides of 10 give 20; the forced side runs from (10, 10) back to (0, 0) and adds 14.14.
    // The flag belongs to the measure, so one path can be measured both ways.
    open.moveTo(0, 0).lineTo(10, 0).lineTo(10, 10);
    PathMeasure plain(open, false), closed(open, true);
    EXPECT_NEAR(plain.getLength(), 20, 1e-4);
    EXPECT_FALSE(plain.isClosed());
    EXPECT_NEAR(closed.getLength(), 20 + 10 * std::numbers::sqrt2, 1e-4);
    EXPECT_TRUE(closed.isClosed());
}

TEST(PathMeasure, ContoursInTurnSkippingThoseWithoutLength)
{
    Path path;
    path.moveTo(0, 0).lineTo(3, 4);           // 5
    path.moveTo(9, 9);                        // a lone move
    path.moveTo(1, 1).lineTo(1, 1).close();   // no length
    path.addRect(Rect::MakeLTRB(0, 0, 2, 1)); // 6, closed
    PathMeasure m(path, false);
    std::vector<float> lengths;
    std::vector<bool> closed;
    // A new measure already stands on its first contour, so the loop reads before it advances. The
    // length test keeps a path with nothing to measure out of the loop.
    for (bool more = m.getLength() > 0; more; more = m.nextContour())
    {
        lengths.push_back(m.getLength());
        closed.push_back(m.isClosed());
    }
    EXPECT_EQ(lengths, (std::vector<float>{5, 6}));
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    // Past the last contour the measure stays at the end: no further contour, length 0, and
    // getPosTan fails even when no output is requested.
    EXPECT_FALSE(m.nextContour());
    EXPECT_EQ(m.getLength(), 0);
    EXPECT_FALSE(m.getPosTan(0, nullptr, nullptr));
}
} // namespace

}  // namespace path_measure_test
