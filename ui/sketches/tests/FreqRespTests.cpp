// The frequency-response view: its logarithmic grid, the triangular smoothing of a curve, the
// dB-to-pixel mapping, the 6 dB grid, the dashed reference line and the curve's layer.

#include "ui/sketches/KRNFreqResp.h"
#include "ui/sketches/tests/WidgetRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace freq_resp_tests {

namespace
{
// The "Sidebar" area, 54 x 54.
constexpr int sidebar = 2;
// One pixel per unit, so a vertical position in units is also a pixel row, counted downwards from
// 0 at the top to 54 at the bottom.
constexpr float side = 54.0f;
constexpr gfx::Color black = 0xff000000u;

// At resolution 1 there is one point per unit of width plus one for the far end, which is why the
// curve buffers below hold 55 values.
KRNFreqResp view(float resolution = 1.0f)
{
    return KRNFreqResp(sidebar, {30.0f, 20000.0f}, resolution);
}

// Rows of column x that carry ink.
std::vector<int> inkedRows(const WidgetRaster& raster, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < static_cast<int>(side); ++y)
        if (raster.inked(x, y, black))
            rows.push_back(y);
    return rows;
}

// Compares the pixel's centre, so a line at y = 36 accepts rows 34 to 37. An empty list matches
// nothing, which turns any ink into a failure where no line is expected.
bool nearAny(int row, const std::vector<float>& ys)
{
    for (float y : ys)
        if (std::fabs(static_cast<float>(row) + 0.5f - y) <= 1.5f)
            return true;
    return false;
}
} // namespace

TEST(FreqResp, GridIsLogarithmicFromTheLowestToTheHighestFrequency)
{
    KRNFreqResp v = view();
    ASSERT_EQ(v.pointCount, 55u);
    EXPECT_NEAR(v.frequencies[0], 30.0f, 1e-3f);
    // Neighbouring points differ by the constant factor (20000 / 30)^(1/54), about 1.128, so
    // rounding grows with frequency and the top end gets a wider tolerance than the bottom.
    EXPECT_NEAR(v.frequencies[54], 20000.0f, 0.05f);
    // Halfway along the axis lies the geometric mean.
    EXPECT_NEAR(v.frequencies[27], std::sqrt(30.0f * 20000.0f), 0.05f);
    for (unsigned i = 0; i < 55; ++i)
        EXPECT_NEAR(v.xPositions[i], static_cast<float>(i), 1e-4f);
    // White layout colours: white curve, light grey grid.
    EXPECT_FLOAT_EQ(v.gridColour.red, 0.9f);
    EXPECT_FLOAT_EQ(v.gridColour.alpha, 0.6f);
    EXPECT_FLOAT_EQ(v.curveColour.blue, 1.0f);
    // The tests below rely on this order: a range change marks layers 0 and 1, a new curve marks
    // layer 2.
    ASSERT_EQ(v.layers.size(), 3u);
    for (const auto& layer : v.layers)
        EXPECT_FALSE(layer.meteringLayer);
}

TEST(FreqResp, ResolutionSetsPointsAndATriangularKernelThatSumsToOne)
{
    struct Case
    {
        float resolution;
        unsigned points;
        unsigned span;
        std::vector<float> kernel;
    };
    // Points are 54 x resolution + 1 with the fraction dropped: 0.25 gives 14.5, so 14. With h = 2
    // x resolution rounded, the kernel has 2h + 1 weights rising to the middle and divided by (h +
    // 1) squared, so h = 2 gives ninths and h = 1 quarters. A negative resolution keeps all 55
    // points and has no kernel.
    const Case cases[] = {
        {1.0f, 55, 4, {1 / 9.0f, 2 / 9.0f, 3 / 9.0f, 2 / 9.0f, 1 / 9.0f}},
        {0.5f, 28, 2, {0.25f, 0.5f, 0.25f}},
        // 2 x 0.25 = 0.5 rounds away from zero.
        {0.25f, 14, 2, {0.25f, 0.5f, 0.25f}},
        {0.2f, 11, 1, {1.0f}},
        {-1.0f, 55, 1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.resolution);
        KRNFreqResp v = view(c.resolution);
        EXPECT_EQ(v.pointCount, c.points);
        EXPECT_EQ(v.smoothingSpan, c.span);
        // Stops here on a wrong length, because the loop below would otherwise index past the end
        // of the expected kernel.
        ASSERT_EQ(v.kernelLength, c.kernel.size());
        for (unsigned k = 0; k < v.kernelLength; ++k)
            EXPECT_NEAR(v.kernel[k], c.kernel[k], 1e-6f);
    }
}

TEST(FreqResp, CurveIsMappedToPixelsAndSmoothedByAMovingAverageEndingAtEachPoint)
{
    KRNFreqResp v = view();
    std::vector<float> curve(55);
    // Three points at the top edge followed by a low sawtooth from -6 to -4.5 dB: the step shows
    // which way the average reaches, and the sawtooth makes a shift by one point visible.
    for (unsigned i = 0; i < 55; ++i)
        curve[i] = i < 3 ? 12.0f : -6.0f + 0.25f * static_cast<float>(i % 7);
    // Set by hand so that the dirty state checked further down can only come from setCurve.
    v.layers[2].state = KRNSketch::SkiaDrawLayer::clean;
    v.setCurve(curve.data());

    // Reference: (-12, 12) dB onto 54..0, then the 1-2-3-2-1 triangle over the point and the four
    // before it, the first point standing in for points before the start.
    const auto pixel = [](float dB) { return side - (dB + 12.0f) / 24.0f * side; };
    const float weights[] = {1, 2, 3, 2, 1};
    for (int n = 0; n < 55; ++n)
    {
        float sum = 0.0f;
        // The index stops at 0 for early points. For n = 3 it reads points 0, 0, 1, 2 and 3; the
        // first four lie at y = 0 and the last, -5.25 dB, at 38.8125 with weight 1, so the result
        // is 38.8125 / 9 = 4.3125.
        for (int k = 0; k < 5; ++k)
            sum += weights[k] * pixel(curve[static_cast<std::size_t>(std::max(n - 4 + k, 0))]);
        ASSERT_NEAR(v.yValues[static_cast<unsigned>(n)], sum / 9.0f, 1e-3f) << n;
    }
    // The step at the left edge is not rounded off.
    EXPECT_NEAR(v.yValues[0], 0.0f, 1e-4f);
    EXPECT_TRUE(v.curveValid);
    EXPECT_EQ(v.drawnCount, 55u);
    EXPECT_EQ(v.layers[2].state, KRNSketch::SkiaDrawLayer::dirty);

    // Without smoothing the points are the mapped values themselves, outside the view too.
    KRNFreqResp raw = view(-1.0f);
    // The range has to be set before the curve, since setCurve does the mapping. 9 dB then lies at
    // 54 - 15 / 12 x 54 = -13.5, above the view and not clamped.
    raw.setRange({-6.0f, 6.0f});
    std::vector<float> flat(55, 9.0f);
    flat[10] = 0.0f;
    raw.setCurve(flat.data());
    EXPECT_NEAR(raw.yValues[0], -13.5f, 1e-4f);
    EXPECT_NEAR(raw.yValues[10], 27.0f, 1e-4f);
}

TEST(FreqResp, FlatCurveIsAHorizontalLineThroughTheMiddle)
{
    KRNFreqResp v = view();
    const std::vector<float> flat(55, 0.0f);
    v.setCurve(flat.data());
    // Holds from the first point on only because the weights sum to one and the first value stands
    // in for those before it.
    for (unsigned i = 0; i < 55; ++i)
        ASSERT_NEAR(v.yValues[i], 27.0f, 1e-4f) << i;
}

TEST(FreqResp, GridLinesEverySixDecibelsExceptTheReferenceLevel)
{
    struct Case
    {
        KRNRange<float> range;
        std::vector<float> dB;
    };
    // Multiples of 6 dB within the range, its ends included, but never 0. The first range contains
    // no multiple except 0, so nothing at all may be drawn.
    const Case cases[] = {
        {{-4.5f, 4.5f}, {}},
        {{-16.0f, 16.0f}, {-12, -6, 6, 12}},
        {{-12.0f, 12.0f}, {-12, -6, 6, 12}},
        {{-3.0f, 20.0f}, {6, 12, 18}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.range.hi);
        KRNFreqResp v = view();
        v.showGrid = true;
        // Switched off because its dashes at 0 dB would count as stray ink in the check below.
        v.showReferenceLine = false;
        v.setRange(c.range);
        WidgetRaster raster(v);
        raster.render(v, black);

        std::vector<float> ys;
        for (float dB : c.dB)
            ys.push_back(side - (dB - c.range.lo) * side / (c.range.hi - c.range.lo));
        const std::vector<int> rows = inkedRows(raster, 20);
        // Checked both ways: each expected line needs ink near it, and each inked row needs an
        // expected line, so neither a lost nor an extra line passes.
        for (float y : ys)
        {
            const bool found = std::any_of(rows.begin(), rows.end(), [&](int row) { return nearAny(row, {y}); });
            EXPECT_TRUE(found) << "no line near y " << y;
        }
        for (int row : rows)
            EXPECT_TRUE(nearAny(row, ys)) << "ink at row " << row;
        EXPECT_EQ(rows.empty(), c.dB.empty());
    }
}

TEST(FreqResp, ReferenceLineIsDashedAtTheReferenceLevel)
{
    KRNFreqResp v = view();
    v.setRange({-6.0f, 12.0f});
    WidgetRaster raster(v);
    raster.render(v, black);
    // 0 dB lies two thirds down: y = 36.
    int dashes = 0;
    // A dash is counted where ink begins after a column without any. Both rows next to y = 36 are
    // looked at, as the line straddles their border.
    bool inDash = false;
    for (int x = 0; x < 54; ++x)
    {
        const bool ink = raster.inked(x, 35, black) || raster.inked(x, 36, black);
        dashes += ink && !inDash ? 1 : 0;
        inDash = ink;
    }
    // 3 on, 1.5 off over 54 units.
    EXPECT_GE(dashes, 10);
    EXPECT_LE(dashes, 13);
    // Column 1 lies in the first dash. The whole column is compared, so ink from a grid line or a
    // curve would fail here too.
    EXPECT_TRUE(inkedRows(raster, 1) == std::vector<int>({35, 36}) ||
                inkedRows(raster, 1) == std::vector<int>({34, 35, 36}) ||
                inkedRows(raster, 1) == std::vector<int>({35, 36, 37}));
}

TEST(FreqResp, RangeChangeRedrawsLinesAndKeepsTheDrawnCurve)
{
    KRNFreqResp v = view();
    v.showGrid = true;
    std::vector<float> curve(55);
    for (unsigned i = 0; i < 55; ++i)
        curve[i] = 9.0f * std::sin(static_cast<float>(i) / 9.0f);
    v.setCurve(curve.data());
    WidgetRaster raster(v);
    raster.render(v, black);
    raster.save("curve");
    // Rendering leaves every layer clean, the starting point for telling below which ones a range
    // change marks.
    for (const auto& layer : v.layers)
        EXPECT_EQ(layer.state, KRNSketch::SkiaDrawLayer::clean);

    const float before = v.yValues[20];
    // The range already in force, so nothing needs redrawing.
    v.setRange({-12.0f, 12.0f});
    EXPECT_EQ(v.layers[0].state, KRNSketch::SkiaDrawLayer::clean);
    v.setRange({-24.0f, 24.0f});
    EXPECT_EQ(v.layers[0].state, KRNSketch::SkiaDrawLayer::dirty);
    EXPECT_EQ(v.layers[1].state, KRNSketch::SkiaDrawLayer::dirty);
    EXPECT_EQ(v.layers[2].state, KRNSketch::SkiaDrawLayer::clean);
    // Compared exactly: the stored positions must be untouched, not mapped again, and keep the old
    // range until another curve is set.
    EXPECT_EQ(v.yValues[20], before);
}

}  // namespace freq_resp_tests
