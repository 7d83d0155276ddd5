/*
 * Checks how Path stores its outline as verbs, points and conic weights, whether it comes from raw
 * arrays, chained calls or whole shapes. Most tests compare these lists or the bounds directly.
 * The last one draws through a Raster, because the fill type shows only in the pixels.
 */
#include "platform/gfx/tests/Raster.h"

#include <gtest/gtest.h>

#include <vector>

namespace path_test {

namespace
{
using namespace gfx;
using gfxtest::fillPaint;
using gfxtest::Raster;

TEST(Path, FromArraysReadsMovesLinesQuadsCubicsAndCloses)
{
    const std::vector<Point> points{{0, 0}, {10, 0}, {10, 5}, {5, 10}, {4, 4}, {3, 3}, {2, 2}};
    // The verbs take 1, 1, 2, 3 and 0 points, which uses up all seven. Verb 3, the conic, is
    // missing because these arrays carry no weights.
    const std::vector<std::uint8_t> verbs{0, 1, 2, 4, 5};
    const Path path = Path::FromArrays(points, verbs);
    const std::vector<PathVerb> expected{PathVerb::Move, PathVerb::Line, PathVerb::Quad, PathVerb::Cubic,
                                         PathVerb::Close};
    EXPECT_EQ(std::vector<PathVerb>(path.verbs().begin(), path.verbs().end()), expected);
    EXPECT_EQ(std::vector<Point>(path.points().begin(), path.points().end()), points);
    EXPECT_EQ(path.getFillType(), PathFillType::Winding);
}

TEST(Path, FromArraysGivesAnEmptyPathForWhatItCannotRead)
{
    // Each case breaks one rule, and the whole path must come back empty, not the part read before
    // the mistake. {0, 1, 1}, for example, needs three points and gets two.
    const struct
    {
        const char* what;
        std::vector<Point> points;
        std::vector<std::uint8_t> verbs;
    } cases[] = {
        {"a conic, which has no weight here", {{0, 0}, {1, 1}, {2, 0}}, {0, 3}},
        {"a point too few", {{0, 0}, {1, 1}}, {0, 1, 1}},
        {"a point too many", {{0, 0}, {1, 1}, {2, 2}}, {0, 1}},
        {"a line before any move", {{1, 1}, {2, 2}}, {1, 0}},
        {"an unknown verb", {{0, 0}}, {0, 6}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Path::FromArrays(c.points, c.verbs).isEmpty()) << c.what;
}

TEST(Path, ConicWeightsOfOneAndOfNoCurveBecomeQuadsAndLines)
{
    Path path;
    // With weight 1 the divisor of the conic is 1 everywhere, which leaves a plain quadratic; with
    // weight 0 the control point has no pull, which leaves a straight line. Only the third conic
    // therefore stores a weight.
    path.moveTo(0, 0).conicTo(1, 1, 2, 0, 1).conicTo(3, 1, 4, 0, 0).conicTo(5, 1, 6, 0, 0.5f);
    const std::vector<PathVerb> expected{PathVerb::Move, PathVerb::Quad, PathVerb::Line, PathVerb::Conic};
    EXPECT_EQ(std::vector<PathVerb>(path.verbs().begin(), path.verbs().end()), expected);
    ASSERT_EQ(path.conicWeights().size(), 1u);
    EXPECT_EQ(path.conicWeights()[0], 0.5f);
}

TEST(Path, RoundedShapesAreStoredAsQuarterConics)
{
    Path rounded;
    rounded.addRRect(RRect::MakeRectXY(Rect::MakeLTRB(0, 0, 100, 50), 10, 10));
    Path circle;
    circle.addCircle(5, 5, 5);
    for (const Path* p : {&rounded, &circle})
    {
        ASSERT_EQ(p->conicWeights().size(), 4u);
        // A quarter circle is an exact conic with weight cos(45 degrees), half the square root of
        // 2.
        for (const float w : p->conicWeights())
            EXPECT_FLOAT_EQ(w, 0.70710678f);
    }
    EXPECT_EQ(rounded.getBounds(), Rect::MakeLTRB(0, 0, 100, 50));
    EXPECT_EQ(circle.getBounds(), Rect::MakeLTRB(0, 0, 10, 10));
    // Radii too large for the rectangle shrink to fit; a zero radius leaves a plain rectangle.
    EXPECT_EQ(RRect::MakeRectXY(Rect::MakeLTRB(0, 0, 20, 10), 20, 20).radiusY, 5.0f);
    Path square;
    // One zero radius is enough to make the corners square, even though the other is 4.
    square.addRRect(RRect::MakeRectXY(Rect::MakeLTRB(0, 0, 20, 10), 0, 4));
    EXPECT_TRUE(square.conicWeights().empty());
}

TEST(Path, DrawingAfterACloseStartsAtTheContourStart)
{
    Path path;
    // Close adds no point but returns to (1, 2), so the next line needs a move there first. That
    // move is verb 3, after move, line and close.
    path.moveTo(1, 2).lineTo(5, 2).close().lineTo(7, 7);
    const std::vector<Point> expected{{1, 2}, {5, 2}, {1, 2}, {7, 7}};
    EXPECT_EQ(std::vector<Point>(path.points().begin(), path.points().end()), expected);
    EXPECT_EQ(path.verbs()[3], PathVerb::Move);
}

TEST(Path, TransformMovesEveryPointAndAddPathAppends)
{
    Path path;
    path.addPoly(std::vector<Point>{{0, 0}, {2, 0}, {2, 1}}, true);
    // The right-hand factor applies first: (2, 1) scales to (6, 2) and then moves to (16, 22). In
    // the other order it would land at (36, 42).
    path.transform(Matrix::Translate(10, 20) * Matrix::Scale(3, 2));
    EXPECT_EQ(path.getBounds(), Rect::MakeLTRB(10, 20, 16, 22));
    Path both;
    both.addRect(Rect::MakeLTRB(0, 0, 1, 1)).addPath(path);
    EXPECT_EQ(both.getBounds(), Rect::MakeLTRB(0, 0, 16, 22));
    // The rectangle has a move, three lines and a close; the triangle has one line fewer.
    EXPECT_EQ(both.verbs().size(), 5u + 4u);
}

TEST(Path, FillTypesDecideTheInsideOfOverlappingContours)
{
    for (const PathFillType type : {PathFillType::Winding, PathFillType::EvenOdd})
    {
        Raster r(40, 40);
        Path rings;
        rings.addCircle(20, 20, 15).addCircle(20, 20, 5);
        rings.setFillType(type);
        r.canvas().drawPath(rings, fillPaint(0xFFFFFFFFu));
        // Both circles run the same way, so the centre is wound twice: inside for Winding, outside
        // for EvenOdd because two is even. The point (20, 9) lies between the circles and is
        // inside under both rules.
        EXPECT_EQ(r.alphaAt(20, 20), type == PathFillType::Winding ? 255u : 0u);
        EXPECT_EQ(r.alphaAt(20, 9), 255u);
        EXPECT_EQ(r.alphaAt(1, 1), 0u);
    }
}
} // namespace

}  // namespace path_test
