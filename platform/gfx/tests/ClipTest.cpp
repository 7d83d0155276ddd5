/*
 * Checks which pixels a clip lets through, for rectangles, a rounded rectangle and paths. Each
 * test sets its clip on a fresh raster and floods the canvas with opaque white, so the alpha read
 * back from a pixel is the clip's coverage of it: 0 outside, 255 inside, and between them on an
 * anti-aliased edge. The transform has to be set before the clip it should apply to, and a save
 * before the clips that a restore should remove.
 */
#include "platform/gfx/tests/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace clip_test {

namespace
{
using namespace gfx;
using gfxtest::fillPaint;
using gfxtest::Raster;

constexpr Color kWhite = 0xFFFFFFFFu;

TEST(Clip, AntiAliasedEdgesCoverHalfPixels)
{
    Raster r(40, 4);
    Canvas& c = r.canvas();
    c.clipRect(Rect::MakeLTRB(10.5f, 0, 30.5f, 4), ClipOp::Intersect, true);
    c.drawPaint(fillPaint(kWhite));
    EXPECT_EQ(r.alphaAt(9, 1), 0u);
    // Column 10 spans 10 to 11 and the clip starts at 10.5, so half of 255 is expected; the
    // tolerance leaves room for rounding.
    EXPECT_NEAR(r.alphaAt(10, 1), 128, 2);
    EXPECT_EQ(r.alphaAt(11, 1), 255u);
    EXPECT_EQ(r.alphaAt(29, 1), 255u);
    EXPECT_NEAR(r.alphaAt(30, 1), 128, 2);
    EXPECT_EQ(r.alphaAt(31, 1), 0u);
}

TEST(Clip, WithoutAntiAliasingEveryPixelIsInOrOut)
{
    Raster r(40, 4);
    Canvas& c = r.canvas();
    // Columns 10 and 30 are each three quarters covered. The test leaves open which way they fall
    // and asks only that they are not partly covered.
    c.clipRect(Rect::MakeLTRB(10.25f, 0, 30.75f, 4), ClipOp::Intersect, false);
    c.drawPaint(fillPaint(kWhite));
    for (int x = 0; x < 40; ++x)
    {
        const unsigned a = r.alphaAt(x, 1);
        EXPECT_TRUE(a == 0 || a == 255) << "column " << x;
    }
    EXPECT_EQ(r.alphaAt(9, 1), 0u);
    EXPECT_EQ(r.alphaAt(11, 1), 255u);
    EXPECT_EQ(r.alphaAt(31, 1), 0u);
}

// Whether a pixel centre lies inside the rounded rectangle (20, 20, 80, 80) with radius 10,
// computed from its corner circles.
bool insideRoundedRect(double x, double y)
{
    if (x < 20 || x > 80 || y < 20 || y > 80)
        return false;
    // (cx, cy) is the nearest point of the inner square 30..70. For (21.5, 21.5) that is (30, 30),
    // about 12 away and so outside. Beside a straight side only one coordinate is clamped, and the
    // distance stays within 10.
    const double cx = std::clamp(x, 30.0, 70.0), cy = std::clamp(y, 30.0, 70.0);
    return std::hypot(x - cx, y - cy) <= 10;
}

TEST(Clip, DifferenceOfARoundedRectLeavesOnlyTheOutside)
{
    Raster r(100, 100);
    Canvas& c = r.canvas();
    c.clipRRect(RRect::MakeRectXY(Rect::MakeLTRB(20, 20, 80, 80), 10, 10), ClipOp::Difference, true);
    c.drawPaint(fillPaint(kWhite));
    // Away from the anti-aliased edge every pixel is fully in or fully out.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
        {
            const double px = x + 0.5, py = y + 0.5;
            // Compares the ends of the two diagonals through the pixel's centre. Where they
            // differ, the outline passes close by and the coverage may be partial, so the exact
            // check is skipped.
            const bool nearEdge = insideRoundedRect(px - 1, py - 1) != insideRoundedRect(px + 1, py + 1) ||
                                  insideRoundedRect(px - 1, py + 1) != insideRoundedRect(px + 1, py - 1);
            if (!nearEdge)
            {
                // ASSERT ends the test at the first wrong pixel instead of reporting up to 10000
                // of them.
                ASSERT_EQ(r.alphaAt(x, y), insideRoundedRect(px, py) ? 0u : 255u) << x << ", " << y;
            }
        }
    // The corner itself lies outside the rounded shape.
    EXPECT_EQ(r.alphaAt(21, 21), 255u);
}

TEST(Clip, ClipsIntersectAndRestore)
{
    Raster r(20, 20);
    Canvas& c = r.canvas();
    c.save();
    c.clipRect(Rect::MakeLTRB(0, 0, 10, 20), ClipOp::Intersect, false);
    c.clipRect(Rect::MakeLTRB(5, 0, 20, 20), ClipOp::Intersect, false);
    c.drawPaint(fillPaint(kWhite));
    c.restore();
    EXPECT_EQ(r.alphaAt(4, 5), 0u);
    EXPECT_EQ(r.alphaAt(7, 5), 255u);
    EXPECT_EQ(r.alphaAt(12, 5), 0u);
    c.clear(0xFF0000FFu); // the whole canvas again after the restore
    EXPECT_EQ(r.at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(r.at(19, 19), 0xFF0000FFu);
}

TEST(Clip, PathClipUsesItsFillTypeAndTheTransform)
{
    // Two nested squares: even-odd leaves a frame, winding the whole outer square.
    for (const PathFillType type : {PathFillType::EvenOdd, PathFillType::Winding})
    {
        Raster r(40, 40);
        Canvas& c = r.canvas();
        Path frame;
        // The centre lies in both squares. Winding keeps it only because both turn the same way;
        // opposite turns would cancel to 0.
        frame.addRect(Rect::MakeLTRB(0, 0, 10, 10)).addRect(Rect::MakeLTRB(3, 3, 7, 7));
        frame.setFillType(type);
        c.scale(4, 4);
        c.clipPath(frame, ClipOp::Intersect, false);
        c.drawPaint(fillPaint(kWhite));
        // At scale 4 the outer square covers pixels 0..40 and the inner one 12..28, so (5, 5) is
        // in the frame and (20, 20) in its hole.
        EXPECT_EQ(r.alphaAt(5, 5), 255u);
        EXPECT_EQ(r.alphaAt(20, 20), type == PathFillType::EvenOdd ? 0u : 255u);
    }
}
} // namespace

}  // namespace clip_test
