#include "platform/gfx/tests/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace path_effect_test {

namespace
{
using namespace gfx;
using gfxtest::fillPaint;
using gfxtest::Raster;
using gfxtest::strokePaint;

struct Piece
{
    float length, minX, maxX;
};

// The contours of a path with their lengths and horizontal extents.
std::vector<Piece> piecesOf(const Path& path)
{
    std::vector<Piece> pieces;
    PathMeasure m(path, false);
    for (bool more = m.getLength() > 0; more; more = m.nextContour())
    {
        Path one;
        m.getSegment(0, m.getLength(), &one, true);
        const Rect b = one.getBounds();
        pieces.push_back({m.getLength(), b.left, b.right});
    }
    return pieces;
}

bool covered(const std::vector<Piece>& pieces, float x)
{
    return std::any_of(pieces.begin(), pieces.end(), [x](const Piece& p) { return p.minX <= x && x <= p.maxX; });
}

TEST(Dash, RefusesPatternsWithoutADash)
{
    const struct
    {
        std::vector<float> intervals;
        bool made;
    } cases[] = {{{10, 10}, true},  {{10, 0}, true}, {{10}, false}, {{10, 5, 5}, false},
                 {{10, -1}, false}, {{0, 0}, false}, {{}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(PathEffect::Dash(c.intervals, 0) != nullptr, c.made) << c.intervals.size() << " intervals";
}

TEST(Dash, PhaseShiftsThePatternAndANegativePhaseWraps)
{
    const float intervals[] = {10, 10};
    // At distance d the pattern stands at d + phase: on in [0, 10), off in [10, 20). A phase
    // of -5 is 15.
    const struct
    {
        float phase;
        bool on2, on7, on16;
    } cases[] = {{5, true, false, true}, {-5, false, true, false}};
    for (const auto& k : cases)
    {
        const auto dash = PathEffect::Dash(intervals, k.phase);
        ASSERT_NE(dash, nullptr);
        EXPECT_EQ(dash->dashPattern()->phase, k.phase < 0 ? k.phase + 20 : k.phase);

        // Through the backend's dashing of a stroke...
        Raster r(40, 10);
        Paint p = strokePaint(0xFFFFFFFFu, 4, false);
        p.pathEffect = dash;
        r.canvas().drawLine(0, 5, 40, 5, p);
        EXPECT_EQ(r.alphaAt(2, 5) == 255, k.on2) << "phase " << k.phase;
        EXPECT_EQ(r.alphaAt(7, 5) == 255, k.on7) << "phase " << k.phase;
        EXPECT_EQ(r.alphaAt(16, 5) == 255, k.on16) << "phase " << k.phase;

        // ... and through the layer's own splitting of the path.
        const auto pieces = piecesOf(dash->apply(Path().moveTo(0, 5).lineTo(40, 5), false));
        EXPECT_EQ(covered(pieces, 2.5f), k.on2) << "phase " << k.phase;
        EXPECT_EQ(covered(pieces, 7.5f), k.on7) << "phase " << k.phase;
        EXPECT_EQ(covered(pieces, 16.5f), k.on16) << "phase " << k.phase;
    }
}

TEST(Dash, StretchedToWholePeriodsGivesExactlyThatManyDashes)
{
    // The marching focus ring: dash 4, gap 3 stretched so that n = round(L / 7) periods fill
    // a rounded rectangle exactly, at any phase.
    Path ring;
    ring.addRRect(RRect::MakeRectXY(Rect::MakeLTRB(0, 0, 100, 50), 10, 10));
    const float length = PathMeasure(ring, false).getLength();
    const int n = static_cast<int>(std::lround(length / 7));
    const float s = length / (n * 7.0f);
    const float intervals[] = {4 * s, 3 * s};
    for (const float phase : {0.0f, 0.3f, -0.45f, -0.999f})
    {
        const auto dash = PathEffect::Dash(intervals, 7 * s * phase);
        const auto pieces = piecesOf(dash->apply(ring, false));
        ASSERT_EQ(pieces.size(), static_cast<std::size_t>(n)) << "phase " << phase;
        for (const Piece& p : pieces)
            EXPECT_NEAR(p.length, 4 * s, 0.01) << "phase " << phase;
    }
}

TEST(Dash, AppliesToFillsPieceByPiece)
{
    // Each dash of a circle is filled on its own (the segment between arc and chord), so the
    // centre stays empty.
    Raster r(60, 60);
    Paint p = fillPaint(0xFFFFFFFFu);
    const float intervals[] = {60, 20};
    p.pathEffect = PathEffect::Dash(intervals, 0);
    r.canvas().drawCircle(30, 30, 25, p);
    EXPECT_EQ(r.alphaAt(30, 30), 0u);
    EXPECT_EQ(r.alphaAt(37, 48), 255u); // inside the first dash's segment, 1.2 radians round
}

// The largest distance of any point of a path from the outline of the rectangle (0, 0, 100, 40).
float strayFromRect(const Path& path)
{
    float worst = 0;
    for (const Point& p : path.points())
    {
        const float outX = std::max({0.0f, -p.x, p.x - 100}), outY = std::max({0.0f, -p.y, p.y - 40});
        const float d = outX > 0 || outY > 0 ? std::hypot(outX, outY) : std::min({p.x, 100 - p.x, p.y, 40 - p.y});
        worst = std::max(worst, d);
    }
    return worst;
}

// How far the first points, which lie along the top side, were moved off it.
std::vector<float> topSideShifts(const Path& path)
{
    std::vector<float> shifts;
    for (std::size_t i = 0; i < 15; ++i)
        shifts.push_back(path.points()[i].y);
    return shifts;
}

TEST(Discrete, SamePathSameOutlineOtherPathOtherOutline)
{
    Path rect;
    rect.addRect(Rect::MakeLTRB(0, 0, 100, 40));
    const auto shake = PathEffect::Discrete(5, 2);
    const Path first = shake->apply(rect, false);
    EXPECT_EQ(PathEffect::Discrete(5, 2)->apply(rect, false), first);
    EXPECT_EQ(shake->apply(rect, false), first);

    // 280 / 5 points, moved but never beyond the deviation, on a closed contour.
    EXPECT_EQ(first.verbs().size(), 1u + 55u + 1u);
    EXPECT_LE(strayFromRect(first), 2.0f + 1e-4f);
    EXPECT_GT(strayFromRect(first), 0.5f);

    // A path of another length, or another seed assist, shakes differently.
    Path taller;
    taller.addRect(Rect::MakeLTRB(0, 0, 100, 41));
    EXPECT_NE(topSideShifts(shake->apply(taller, false)), topSideShifts(first));
    EXPECT_NE(topSideShifts(PathEffect::Discrete(5, 2, 7)->apply(rect, false)), topSideShifts(first));
    EXPECT_EQ(PathEffect::Discrete(0, 2), nullptr);
}

TEST(Corner, RoundsTheCornersOfPolygonsAndKeepsCurves)
{
    const auto corner = PathEffect::Corner(4);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(PathEffect::Corner(0), nullptr);

    // An open polyline keeps its ends; its corner becomes a quadratic from 4 before to 4 after.
    const Path open = corner->apply(Path().moveTo(0, 0).lineTo(20, 0).lineTo(20, 20), false);
    const std::vector<Point> expected{{0, 0}, {16, 0}, {20, 0}, {20, 4}, {20, 20}};
    EXPECT_EQ(std::vector<Point>(open.points().begin(), open.points().end()), expected);

    // A short side limits the rounding to half its length.
    const Path shortSide = corner->apply(Path().moveTo(0, 0).lineTo(20, 0).lineTo(20, 2), false);
    EXPECT_EQ(shortSide.points()[3], (Point{20, 1}));

    // A filled square loses its corner pixels but keeps its sides.
    Raster r(20, 20);
    Paint p = fillPaint(0xFFFFFFFFu);
    p.pathEffect = corner;
    r.canvas().drawRect(Rect::MakeLTRB(0, 0, 20, 20), p);
    EXPECT_EQ(r.alphaAt(0, 0), 0u);
    EXPECT_EQ(r.alphaAt(19, 19), 0u);
    EXPECT_EQ(r.alphaAt(0, 10), 255u);
    EXPECT_EQ(r.alphaAt(10, 10), 255u);

    Path circle;
    circle.addCircle(5, 5, 5);
    EXPECT_EQ(corner->apply(circle, true), circle);
}
} // namespace

}  // namespace path_effect_test
