/*
 * Plots a level curve over a logarithmic frequency axis, with a grid and a dashed reference line
 * on layers of their own. The constructor fixes the point grid and the smoothing kernel from the
 * layout width and the resolution. setRange defines how levels map to heights; setCurve uses that
 * mapping to build and keep a path, which drawCurve later strokes. Callers therefore set the range
 * first and supply the curve afterwards. Both setters mark just the layers they affect as dirty.
 */
#include "ui/sketches/KRNFreqResp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
SketchRGBA opaque(const ColourRGB& c, float scale, float alpha)
{
    // Only the colour channels are scaled; alpha is taken as given, so the grid colour is 0.9 of
    // the primary at alpha 0.6.
    return {c.red * scale, c.green * scale, c.blue * scale, alpha};
}

gfx::Paint strokePaint(gfx::Color colour, float width)
{
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.style = gfx::PaintStyle::Stroke;
    paint.color = colour;
    paint.strokeWidth = width;
    return paint;
}
} // namespace

KRNFreqResp::KRNFreqResp(int id, KRNRange<float> frequencyRange, float resolution)
    : KRNSketch(id), curveColour(opaque(layout->primaryColour, 1.0f, 1.0f)),
      darkCurveColour(opaque(layout->secondaryColour, 1.0f, 1.0f)),
      gridColour(opaque(layout->primaryColour, 0.9f, 0.6f))
{
    const float w = layout->bounds.width;
    // The extra point puts one on both edges: resolution 1 over a width of 200 gives 201 points,
    // one unit apart. The sign of the resolution does not matter here, but only a positive one
    // enables smoothing below.
    pointCount = static_cast<unsigned>(std::trunc(std::fabs(resolution) * w)) + 1;
    const unsigned n = pointCount;
    xPositions = KRNArray<float>(n);
    frequencies = KRNArray<float>(n);
    drawnX = KRNArray<float>(n);
    yValues = KRNArray<float>(n);
    const float lnLow = std::log(frequencyRange.lo);
    const float lnHigh = std::log(frequencyRange.hi);
    for (unsigned i = 0; i < n; ++i)
    {
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        // Even steps in the logarithm, so 30 to 20000 Hz has about 775 Hz in the middle. The
        // frequency is held to at least 1 Hz.
        frequencies[i] = std::max(1.0f, std::exp(lnLow + t * (lnHigh - lnLow)));
        xPositions[i] = n > 1 ? static_cast<float>(i) * w / static_cast<float>(n - 1) : 0.0f;
    }

    if (resolution > 0.0f)
    {
        // Resolution 1 gives r = 2, a span of 4 and the five weights 1, 2, 3, 2, 1 over 9. The
        // norm equals the sum of the weights, so a flat curve keeps its level. If r rounds to 0,
        // the span of 1 makes setCurve skip smoothing.
        const long r = std::lround(2.0f * resolution);
        smoothingSpan = r == 0 ? 1u : static_cast<unsigned>(2 * r);
        const unsigned half = smoothingSpan / 2;
        kernelLength = 2 * half + 1;
        kernel = KRNArray<float>(kernelLength);
        const float norm = static_cast<float>((half + 1) * (half + 1));
        for (unsigned i = 0; i < kernelLength; ++i)
            kernel[i] = static_cast<float>(i < half ? i + 1 : 2 * half + 1 - i) / norm;
    }
    // Room for the curve plus the kernelLength - 1 repeated values in front of it; the maximum
    // keeps the size at n when there is no kernel.
    paddedCurve = KRNArray<float>(n + std::max(kernelLength, 1u) - 1);

    setLayerCount(3);
    defineSkiaDrawLayer(0, [this](gfx::Canvas* canvas) { drawReferenceLine(canvas); });
    defineSkiaDrawLayer(1, [this](gfx::Canvas* canvas) { drawGrid(canvas); });
    defineSkiaDrawLayer(2, [this](gfx::Canvas* canvas) { drawCurve(canvas); });
    for (SkiaDrawLayer& layer : layers)
        layer.meteringLayer = false;
}

float KRNFreqResp::levelY(float level) const
{
    const float h = layout->bounds.height;
    // The top of the range maps to 0 and the bottom to h, so the two ends must differ. With a
    // range of -12 to 12 and a height of 100, level 6 lands at 25.
    return h - (level - dbRange.lo) * h / (dbRange.hi - dbRange.lo);
}

void KRNFreqResp::setRange(KRNRange<float> range)
{
    // Lets callers set the range every frame without forcing a redraw.
    if (range.lo == dbRange.lo && range.hi == dbRange.hi)
        return;
    dbRange = range;
    // The curve layer is not marked, because its path keeps the heights of the old range until
    // setCurve is called again.
    layers[0].state = SkiaDrawLayer::dirty;
    layers[1].state = SkiaDrawLayer::dirty;
}

void KRNFreqResp::setCurve(const float* curve)
{
    const unsigned n = pointCount;
    // Reads pointCount values, so the caller's array must match the frequency grid.
    for (unsigned i = 0; i < n; ++i)
        yValues[i] = levelY(curve[i]);

    if (smoothingSpan >= 2)
    {
        // A causal moving average: the window ends at each point, the first point repeated before it.
        const unsigned k = kernelLength;
        // With five weights, four copies of the first value go in front, so the first point
        // averages five equal values and stays where it was.
        std::fill(paddedCurve.data(), paddedCurve.data() + (k - 1), yValues[0]);
        // The unsmoothed values are read from this copy because the loop below overwrites yValues
        // in place.
        std::copy(yValues.data(), yValues.data() + n, paddedCurve.data() + (k - 1));
        for (unsigned i = 0; i < n; ++i)
        {
            float sum = 0.0f;
            for (unsigned j = 0; j < k; ++j)
                sum += paddedCurve[i + j] * kernel[j];
            yValues[i] = sum;
        }
    }

    curvePath = gfx::Path{};
    curvePath.moveTo(xPositions[0], yValues[0]);
    for (unsigned i = 1; i < n; ++i)
        curvePath.lineTo(xPositions[i], yValues[i]);
    std::copy(xPositions.data(), xPositions.data() + n, drawnX.data());
    drawnCount = n;
    curveValid = true;
    layers[2].state = SkiaDrawLayer::dirty;
}

void KRNFreqResp::drawReferenceLine(gfx::Canvas* canvas) const
{
    if (!showReferenceLine)
        return;
    // Half a unit thinner than the curve, but never below 0.5.
    gfx::Paint paint = strokePaint(sketchColor(gridColour), std::max(lineWidth - 0.5f, 0.5f));
    constexpr std::array<float, 2> dash{3.0f, 1.5f};
    paint.pathEffect = gfx::PathEffect::Dash(dash, 0.0f);
    const float y = levelY(referenceLevel);
    canvas->drawLine(0.0f, y, layout->bounds.width, y, paint);
}

void KRNFreqResp::drawGrid(gfx::Canvas* canvas) const
{
    if (!showGrid)
        return;
    const float w = layout->bounds.width;
    const float h = layout->bounds.height;
    std::vector<gfx::Point> segments;
    // Lines lie at multiples of 6 from the reference level, rounded inwards: a range of -10 to 10
    // around 0 gives k from -1 to 1.
    const auto first = static_cast<int>(std::ceil((dbRange.lo - referenceLevel) / 6.0f));
    const auto last = static_cast<int>(std::floor((dbRange.hi - referenceLevel) / 6.0f));
    for (int k = first; k <= last; ++k)
    {
        const float y = levelY(referenceLevel + 6.0f * static_cast<float>(k));
        // The reference level itself is left to its own layer; the height test drops a line that
        // rounding puts just outside the view.
        if (k == 0 || y < 0.0f || y > h)
            continue;
        segments.push_back({0.0f, y});
        segments.push_back({w, y});
    }
    canvas->drawPoints(gfx::PointMode::Lines, segments.size(), segments.data(),
                       strokePaint(sketchColor(gridColour), 1.0f));
}

void KRNFreqResp::drawCurve(gfx::Canvas* canvas) const
{
    // Nothing is stroked until setCurve has built a first path.
    if (!curveValid)
        return;
    gfx::Paint paint = strokePaint(sketchColor(darkColours ? darkCurveColour : curveColour), lineWidth);
    paint.join = gfx::StrokeJoin::Round;
    canvas->drawPath(curvePath, paint);
}
