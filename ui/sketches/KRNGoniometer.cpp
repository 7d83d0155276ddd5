/*
 * Turns incoming stereo audio into a picture of dots with a fading trail. Meter messages are
 * appended to a sliding sample window; each update takes one frame's worth of unread samples from
 * it, scales them by an automatic gain and converts them to canvas points. The trace layer then
 * draws those points over a shrunken, fainter copy of its own previous picture. Both sides share
 * readPosition: arriving samples move it back, displayed samples move it forward.
 */
#include "ui/sketches/KRNGoniometer.h"

#include "platform/gfx/PathEffect.h"
#include "vector/KRNVectorFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <typeinfo>

namespace
{
// -96 dB: the largest scaled sample that still counts as silence.
constexpr float silentLevel = 1.5848942e-5f;
// -45 dB: the peak floor, so the gain never exceeds about 112.
constexpr float peakFloor = 0.0056234132f;
constexpr float gainTarget = 0.63f;
constexpr float fallingRate = -50.0f;
constexpr float risingRate = -0.5f;

SketchRGBA layoutColour(const SketchLayout& layout)
{
    return {layout.primaryColour.red, layout.primaryColour.green, layout.primaryColour.blue, 1.0f};
}
} // namespace

// At 48000 Hz with blocks of 512, 1600 samples make 3.125 blocks, which round up to 4, so 2048
// samples are kept. The block size must not be zero.
unsigned KRNGoniometer::windowLength(double sampleRate, unsigned blockSize)
{
    return blockSize * static_cast<unsigned>(std::ceil(sampleRate * (1.0 / 30.0) / blockSize));
}

// The buffers take their length from windowSize, which must therefore stay declared before them in
// the class.
KRNGoniometer::KRNGoniometer(int id, const ZevSketchAudioParams& audioParams)
    : KRNSketch(id, Options{}), audio(audioParams),
      windowSize(windowLength(audioParams.innerSampleRate, static_cast<unsigned>(audioParams.innerBlockSize))),
      xSamples(windowSize), ySamples(windowSize), points(2 * windowSize), negatedLeft(windowSize), gain(windowSize),
      sampleWindow(2, windowSize, true), staging(2, static_cast<unsigned>(audioParams.innerBlockSize))
{
    setLayerCount(4);
    defineSkiaDrawLayer(0, [this](gfx::Canvas* canvas) { drawCrossHair(canvas); });
    // Set after defineSkiaDrawLayer, which puts the layout's flag back; this way the cross-hair
    // stays visible with metering off.
    layers[0].meteringLayer = false;
    defineSkiaDrawLayer(1, [](gfx::Canvas*) {});
    layers[1].meteringLayer = true;
    defineSkiaDrawLayer(2, [](gfx::Canvas*) {});
    defineSkiaDrawLayer(3, [this](gfx::Canvas* canvas) { drawTrace(canvas); });
    layers[0].state = SkiaDrawLayer::dirty;
    traceFillColour = interpolateColorHSL(layoutColour(*layout), SketchRGBA{1.0f, 1.0f, 1.0f, 1.0f}, 0.5f);
    traceFillColour.alpha = 0.2f;
}

void KRNGoniometer::processMeterData(const MeterData& message)
{
    const auto& block = dynamic_cast<const SharedMeterTypes::KRNAudioBufferMeter<float>&>(message);
    const unsigned n = std::min(block.numFrames, staging.numFrames());
    const KRNArrayM<float>& samples = *block.samples;
    const unsigned channels = samples.numChannels();
    // A mono message fills both sides from its one channel; of more than two channels the first
    // two are used.
    for (unsigned c = 0; c < 2 && channels > 0; ++c)
        std::memcpy(staging[c], samples[channels == 1 ? 0 : std::min(c, channels - 1)], n * sizeof(float));
    sampleWindow.push(staging.channels(), 0, n);
    // The push moves unread samples n places towards the start of the window, so the read position
    // follows them and stops at 0 when some have already dropped out.
    readPosition = std::max(0, readPosition - static_cast<int>(n));
}

void KRNGoniometer::update(float dt)
{
    // With metering off only the cross-hair is drawn: no trace to make.
    if (!metering)
        return;
    // 800 samples at 48000 Hz and 1/60 s.
    const unsigned d = std::min(windowSize,
                                static_cast<unsigned>(std::floor(static_cast<float>(audio.innerSampleRate) * dt)));
    const unsigned p = static_cast<unsigned>(readPosition);
    // With too few unread samples the points and layer states stay as they are, so the last
    // picture remains.
    if (p + d > windowSize || d == 0)
        return;
    std::memcpy(xSamples.data(), sampleWindow.read(0) + p, d * sizeof(float));
    std::memcpy(ySamples.data(), sampleWindow.read(1) + p, d * sizeof(float));
    readPosition += static_cast<int>(d);

    // Automatic gain on the samples' magnitude: falls within tens of milliseconds, rises over
    // seconds.
    vKRN_vDist(xSamples.data(), ySamples.data(), gain.data(), d);
    float peak = 0.0f;
    vKRN_maxMag(gain.data(), &peak, d);
    const float target = gainTarget / std::max(peakFloor, peak);
    // A per-sample factor whose d-th power is exp(dt x rate), so the speed does not depend on the
    // sample rate: after 1/60 s about 43 % of the distance to the target remains when falling, 99
    // % when rising.
    const float q = std::exp(dt * (gainState > target ? fallingRate : risingRate) / static_cast<float>(d));
    for (unsigned i = 0; i < d; ++i)
    {
        gainState = (gainState - target) * q + target;
        // Overwrites the magnitudes, which is possible only because the peak has been taken from
        // them already.
        gain[i] = gainState;
    }

    // Side = (right - left) x gain across, mid = (left + right) x gain up.
    vKRN_vNeg(xSamples.data(), negatedLeft.data(), d);
    // The mid overwrites the left samples here, so their negated copy has to be made first; the
    // swap below then puts the side into xSamples. Once the gain has settled, a point lies at most
    // 0.63 x sqrt(2), about 0.89, from the centre and stays inside the edges.
    vKRN_vAddMul(xSamples.data(), ySamples.data(), gain.data(), xSamples.data(), d);
    vKRN_vAddMul(ySamples.data(), negatedLeft.data(), gain.data(), ySamples.data(), d);
    vKRN_vSwap(xSamples.data(), ySamples.data(), d);

    float largestX = 0.0f, largestY = 0.0f;
    vKRN_maxMag(xSamples.data(), &largestX, d);
    vKRN_maxMag(ySamples.data(), &largestY, d);
    silent = largestX <= silentLevel && largestY <= silentLevel;

    pointCount = d;
    const float halfW = layout->bounds.width / 2.0f;
    const float halfH = layout->bounds.height / 2.0f;
    for (unsigned i = 0; i < d; ++i)
    {
        // Canvas y grows downwards, so the mid is subtracted: equal channels lie on the vertical
        // axis, and a mid of 1 lands at y = 0.
        points[2 * i] = halfW + xSamples[i] * halfW;
        points[2 * i + 1] = halfH - ySamples[i] * halfH;
    }
    layers[2].state = SkiaDrawLayer::dirty;
    layers[3].state = SkiaDrawLayer::dirty;
}

void KRNGoniometer::releaseGPUResources()
{
    // The image goes together with the surfaces; the next trace starts without a trail.
    previousTrace.reset();
    KRNSketch::releaseGPUResources();
}

void KRNGoniometer::resetMeters()
{
    sampleWindow.clear();
    readPosition = 0;
    staging.clear();
}

bool KRNGoniometer::contains(float x, float y) const
{
    const float w = layout->bounds.width;
    return w > 0.0f && x >= 0.0f && x <= w && y >= 0.0f && y <= 20.0f;
}

void KRNGoniometer::drawCrossHair(gfx::Canvas* canvas) const
{
    SketchRGBA colour = axisColour;
    if (darkColours)
    {
        SketchHSL hsl = toHSL(colour);
        // Mirrors the lightness and keeps the alpha: the default white axis at 0.2 becomes black
        // at 0.2.
        hsl.lightness = 1.0f - hsl.lightness;
        colour = fromHSL(hsl, axisColour.alpha);
    }
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.style = gfx::PaintStyle::Stroke;
    paint.strokeWidth = axisStrokeWidth;
    paint.color = sketchColor(colour);
    const float w = layout->bounds.width, h = layout->bounds.height;
    canvas->drawLine(0.0f, h / 2.0f, w, h / 2.0f, paint);
    canvas->drawLine(w / 2.0f, 0.0f, w / 2.0f, h, paint);
}

void KRNGoniometer::drawTrace(gfx::Canvas* canvas)
{
    // The array holds x, y pairs, so this view relies on gfx::Point being exactly two floats.
    const std::span<const gfx::Point> samplePoints(reinterpret_cast<const gfx::Point*>(points.data()), pointCount);
    gfx::Path polygon;
    polygon.addPoly(samplePoints, false);

    gfx::Paint paint;
    paint.antiAlias = true;
    paint.strokeWidth = 1.0f;
    paint.color = sketchColor(traceFillColour);
    paint.pathEffect = gfx::PathEffect::Corner(2.0f);

    const float w = layout->bounds.width, h = layout->bounds.height;
    // render clears the layer before each draw, so earlier frames survive only through this image.
    // At w = 400, g is 0.005, an inset of 1 unit left and right; at opacity 0.7 a dot is down to
    // about 0.34 after three frames.
    if (previousTrace != nullptr)
    {
        // The old picture fades and moves 0.05 x sqrt(w) units inwards on each side.
        const float g = std::sqrt(0.01f / w);
        gfx::Paint trail;
        trail.color = sketchColor(SketchRGBA{0.0f, 0.0f, 0.0f, trailOpacity});
        canvas->drawImageRect(*previousTrace,
                              gfx::Rect::MakeLTRB(g * w / 2.0f, g * h / 2.0f, w - g * w / 2.0f, h - g * h / 2.0f),
                              gfx::Sampling::Linear, &trail);
    }
    // Silence adds no dots, but the snapshot below is still taken, so the trail goes on fading.
    if (!silent)
    {
        canvas->drawPath(polygon, paint);
        paint.cap = gfx::StrokeCap::Round;
        paint.color = sketchColor(dotColour);
        paint.strokeWidth = dotSize;
        paint.pathEffect.reset();
        canvas->drawPoints(gfx::PointMode::Points, pointCount, samplePoints.data(), paint);
    }
    previousTrace = layers[3].surface != nullptr ? layers[3].surface->makeImageSnapshot() : nullptr;
}
