/*
 * Checks the state a canvas carries while it draws: the transform, the clip, the stack of saves
 * and the opacity of layers. Each test builds a small raster, drives the canvas that draws into
 * it, then reads back either the state itself (save count, matrix) or the finished pixels. Pixels
 * drawn in a layer are read after the restore, because that is when the layer is composed onto
 * what lies below. Pixels nothing has painted are expected to be 0.
 */
#include "platform/gfx/tests/Raster.h"

#include <gtest/gtest.h>

#include <array>

namespace canvas_state_test {

namespace
{
using namespace gfx;
using gfxtest::fillPaint;
using gfxtest::Raster;

constexpr Color kRed = 0xFFFF0000u;

void expectMatrixNear(const Matrix& actual, const Matrix& expected)
{
    const auto entries = [](const Matrix& m) {
        return std::array<float, 6>{m.scaleX, m.skewX, m.transX, m.skewY, m.scaleY, m.transY};
    };
    const auto a = entries(actual), e = entries(expected);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(a[i], e[i], 1e-5f) << "entry " << i;
}

TEST(CanvasState, SaveCountsAndRestoreToCount)
{
    Raster r(4, 4);
    Canvas& c = r.canvas();
    EXPECT_EQ(c.saveCount(), 1);
    // save() and saveLayerAlpha() return the count from before the call, here 1, 2 and 3. Passing
    // that value to restoreToCount() undoes the call and whatever was saved after it.
    EXPECT_EQ(c.save(), 1);
    EXPECT_EQ(c.saveLayerAlpha(0.5f), 2);
    EXPECT_EQ(c.save(), 3);
    EXPECT_EQ(c.saveCount(), 4);
    c.restoreToCount(2);
    EXPECT_EQ(c.saveCount(), 2);
    c.restore();
    c.restore(); // nothing left to restore
    EXPECT_EQ(c.saveCount(), 1);
    c.save();
    c.save();
    c.restoreToCount(-5); // below 1 means 1
    EXPECT_EQ(c.saveCount(), 1);
}

TEST(CanvasState, TransformsComposeAsLocalToDevice)
{
    Raster r(4, 4);
    Canvas& c = r.canvas();
    c.translate(10, 20);
    c.scale(2, 3);
    // A point (x, y) goes to (10 + 2x, 20 + 3y).
    expectMatrixNear(c.getLocalToDevice(), {2, 0, 10, 0, 3, 20});

    c.save();
    c.rotate(90, 1, 1); // (x, y) -> (1 - (y - 1), 1 + (x - 1)) = (2 - y, x) before the rest
    // Putting (2 - y, x) into (10 + 2x, 20 + 3y) gives (14 - 2y, 20 + 3x).
    expectMatrixNear(c.getLocalToDevice(), {0, -2, 14, 3, 0, 20});
    c.restore();
    expectMatrixNear(c.getLocalToDevice(), {2, 0, 10, 0, 3, 20});

    c.concat(Matrix{1, 0.5f, 0, 0, 1, 0}); // a shear, applied before the current transform
    // The shear sends (x, y) to (x + y / 2, y), so the device x becomes 10 + 2x + y.
    expectMatrixNear(c.getLocalToDevice(), {2, 1, 10, 0, 3, 20});
    c.resetMatrix();
    expectMatrixNear(c.getLocalToDevice(), {});
}

TEST(CanvasState, DrawingFollowsTheTransform)
{
    Raster r(20, 20);
    Canvas& c = r.canvas();
    c.translate(10, 4);
    c.rotate(90);                                                    // local +x runs down the device
    // The rotation sends (x, y) to (-y, x) and the translation then adds (10, 4), so local y -2..0
    // lands on device x 12..10.
    c.drawRect(Rect::MakeLTRB(0, -2, 8, 0), fillPaint(kRed, false)); // device x 10..12, y 4..12
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(r.at(x, y), (x >= 10 && x < 12 && y >= 4 && y < 12) ? kRed : 0u) << x << ", " << y;
}

TEST(CanvasState, LayerAlphaIsTheOpacityRoundedHalfUp)
{
    // Opaque red inside the layer comes out as red premultiplied by the layer's alpha byte.
    const struct
    {
        // 0.5 * 255 is 127.5 and gives 128, and 4.5 / 255 gives 5, so halves go up. 1.5 and -1 are
        // held to 255 and 0.
        float opacity;
        unsigned alpha;
    } cases[] = {{0.5f, 128}, {0.4f, 102}, {1.0f, 255}, {0.0f, 0}, {1.5f, 255}, {-1.0f, 0}, {4.5f / 255, 5}};
    for (const auto& k : cases)
    {
        Raster r(4, 4);
        Canvas& c = r.canvas();
        c.saveLayerAlpha(k.opacity);
        c.drawRect(Rect::MakeLTRB(0, 0, 4, 4), fillPaint(kRed));
        c.restore();
        EXPECT_EQ(r.at(1, 1), k.alpha << 24 | k.alpha << 16) << "opacity " << k.opacity;
    }
}

TEST(CanvasState, LayerComposesOnceNotPerShape)
{
    // Two overlapping opaque shapes in a half-transparent layer: the overlap is no darker.
    Raster r(10, 4);
    Canvas& c = r.canvas();
    c.saveLayerAlpha(0.5f);
    c.drawRect(Rect::MakeLTRB(0, 0, 6, 4), fillPaint(kRed));
    c.drawRect(Rect::MakeLTRB(4, 0, 10, 4), fillPaint(kRed));
    c.restore();
    EXPECT_EQ(r.at(2, 2), 0x80800000u);
    // Column 5 lies in both rectangles. Fading the shapes one by one would lay half over half
    // there, an alpha near 0xC0.
    EXPECT_EQ(r.at(5, 2), 0x80800000u);
}

TEST(CanvasState, RestoringALayerRestoresTransformAndClip)
{
    Raster r(10, 10);
    Canvas& c = r.canvas();
    c.saveLayerAlpha(1.0f);
    c.translate(5, 0);
    c.clipRect(Rect::MakeLTRB(0, 0, 2, 2), ClipOp::Intersect, false);
    c.restore();
    // A translation left over would keep column 0 unpainted. A clip left over, device x 5..7 and y
    // 0..2, would keep both sampled pixels unpainted.
    c.drawRect(Rect::MakeLTRB(0, 0, 10, 10), fillPaint(kRed, false));
    EXPECT_EQ(r.at(0, 0), kRed);
    EXPECT_EQ(r.at(9, 9), kRed);
}

TEST(CanvasState, SingularTransformDrawsNothingAndLeavesTheCanvasWorking)
{
    Raster r(8, 8);
    Canvas& c = r.canvas();
    c.save();
    // A zero scale has no inverse. Both a draw and a clip are made under it, and the restore must
    // take away the matrix and that clip, or the last rectangle would not show.
    c.scale(0, 1);
    c.drawRect(Rect::MakeLTRB(0, 0, 8, 8), fillPaint(kRed));
    c.clipRect(Rect::MakeLTRB(0, 0, 8, 8), ClipOp::Intersect, true);
    c.restore();
    EXPECT_EQ(r.at(4, 4), 0u);
    c.drawRect(Rect::MakeLTRB(0, 0, 8, 8), fillPaint(kRed));
    EXPECT_EQ(r.at(4, 4), kRed);
}
} // namespace

}  // namespace canvas_state_test
