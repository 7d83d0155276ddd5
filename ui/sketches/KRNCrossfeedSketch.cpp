/*
 * Draws the crossfeed diagram: two mirrored curves whose distance from the edges shows the balance
 * of crossed and direct signal at each frequency. The constructor fixes the frequency grid and the
 * heights; setAmount designs the two filters, evaluates them on that grid and stores the
 * horizontal positions. draw only reads those positions, applies the fade and then advances the
 * transition by one step. Both setAmount and a change of highlight restart that transition.
 */
#include "ui/sketches/KRNCrossfeedSketch.h"

#include "ui/sketches/ColorHSL.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// ln 500 and ln 40 in single precision: 40 Hz to 20 kHz.
constexpr float lnSpan = 6.214608192443848f;
constexpr float lnLowest = 3.6888795f;

// The crossfed share's exponent over the amount, and the shelf that shapes it.
constexpr float crossExponent = 0.8518311381340027f;
constexpr double shelfFrequency = 1335.0;
constexpr double shelfSlope = 0.3535533845424652;

unsigned pointsFor(float height)
{
    // One point per four units of height: a height of 200 gives 50 points.
    return static_cast<unsigned>(std::lround(height * 0.25f));
}

gfx::Path curve(const KRNArray<float>& x, const KRNArray<float>& y, unsigned n)
{
    gfx::Path path;
    path.moveTo(x[0], y[0]);
    for (unsigned i = 1; i < n; ++i)
        path.lineTo(x[i], y[i]);
    return path;
}

// The curve closed along the edge at edgeX.
gfx::Path area(const KRNArray<float>& x, const KRNArray<float>& y, unsigned n, float edgeX, float h)
{
    gfx::Path path = curve(x, y, n);
    // The curve runs from the bottom up to the top, so the outline goes to the edge's top corner,
    // down to its bottom corner and back to the first point.
    path.lineTo(edgeX, 0.0f).lineTo(edgeX, h).lineTo(x[0], y[0]);
    return path;
}
} // namespace

KRNCrossfeedSketch::KRNCrossfeedSketch(int id, const ZevSketchAudioParams& params)
    : KRNSketch(id, Options{}), audioParams(params), pointCount(pointsFor(layout->bounds.height))
{
    const unsigned n = pointCount;
    const float h = layout->bounds.height;
    frequencies = KRNArray<float>(n);
    directMagnitude = KRNArray<float>(n);
    crossMagnitude = KRNArray<float>(n);
    leftX = KRNArray<float>(n);
    rightX = KRNArray<float>(n);
    y = KRNArray<float>(n);
    mMagnitude = KRNArray<double>(n);
    std::vector<double> grid(n);
    for (unsigned i = 0; i < n; ++i)
    {
        // Even steps in the logarithm: the first point is 40 Hz, the last 20 kHz and the middle
        // about 894 Hz, which lands at half height. The clamp below keeps rounding from pushing
        // the end points outside the area.
        frequencies[i] = std::exp(lnLowest + static_cast<float>(i) * lnSpan / static_cast<float>(n - 1));
        y[i] = h * (1.0f - std::clamp(std::log(frequencies[i] / 40.0f) / lnSpan, 0.0f, 1.0f));
        grid[i] = frequencies[i];
    }
    response = std::make_unique<KRNBiquadResponse>(grid.data(), n, 1,
                                                   static_cast<double>(static_cast<float>(params.innerSampleRate)));

    setLayerCount(1);
    defineSkiaDrawLayer(0, [this](gfx::Canvas* canvas) { draw(canvas); });
    // The second condition covers the fade-out, when the highlight is already off but the
    // transition still runs.
    layers[0].animates = [this] { return highlighted || transition.running.load(); };
}

void KRNCrossfeedSketch::setHighlighted(bool on)
{
    // The sketch calls this every frame; without this test the fade would restart each time.
    if (on == highlighted)
        return;
    highlighted = on;
    startTransition();
}

void KRNCrossfeedSketch::startTransition()
{
    transition.start();
}

void KRNCrossfeedSketch::evaluate(const KRNBiquadSection& section, KRNArray<float>& out)
{
    // Overwrites the section that setAmount designs in, so the shelf has to be copied out before
    // the first call.
    response->sections()[0] = section;
    response->magnitude(mMagnitude.data(), response->sections(), 1);
    for (unsigned i = 0; i < pointCount; ++i)
        out[i] = static_cast<float>(mMagnitude[i]);
}

void KRNCrossfeedSketch::setAmount(float amountPercent)
{
    startTransition();
    const float a = amountPercent / 100.0f;
    amount = a;
    // Capped at 1, so amounts above 100 percent change only the shelf gain. An amount of 50
    // percent gives about 0.55.
    const double g = std::pow(std::min(a, 1.0f), crossExponent);

    // Stays at -16 up to 100 percent, then rises to -12 at 150 percent; 125 percent gives -14.
    const double gain = std::clamp(8.0 * (a - 1.0) - 16.0, -16.0, -12.0);
    designBiquadCascade<double>(response->sections(), HighShelf, false, response->sampleRate(), shelfFrequency, gain,
                                shelfSlope, 1.0);
    const KRNBiquadSection shelf = response->sections()[0];
    const KRNBiquadSection cross{g * shelf.b0, g * shelf.b1, g * shelf.b2, shelf.a0, shelf.a1, shelf.a2};
    // Over the shared denominator, direct and cross add up to 1 + g at every frequency. Where the
    // shelf passes low frequencies unchanged, cross is g and direct is 1.
    const KRNBiquadSection direct{(1 + g) * shelf.a0 - cross.b0,
                                  (1 + g) * shelf.a1 - cross.b1,
                                  (1 + g) * shelf.a2 - cross.b2,
                                  shelf.a0,
                                  shelf.a1,
                                  shelf.a2};
    evaluate(cross, crossMagnitude);
    evaluate(direct, directMagnitude);

    const float w = layout->bounds.width;
    for (unsigned i = 0; i < pointCount; ++i)
    {
        // Maps the ratio to -1..1. With no crossfeed, direct 1 and cross 0 give balance 1, and the
        // left curve lies on the edge x = 0; equal magnitudes give 0, and both curves meet in the
        // middle.
        const float balance = std::atan2(directMagnitude[i], crossMagnitude[i]) * 4.0f / std::numbers::pi_v<float> -
                              1.0f;
        leftX[i] = w / 2.0f * (1.0f - balance);
        rightX[i] = w - leftX[i];
    }
}

void KRNCrossfeedSketch::draw(gfx::Canvas* canvas)
{
    // stepTransition raises this flag in an earlier draw. It is handled before the early return
    // below, so the signal goes out even when the fade-out has just ended and nothing more is
    // drawn.
    if (transition.finished.exchange(false))
        transition.finishedSignal.emit();
    transition.firstDraw = false;
    transition.restartRequested.store(false);

    const bool running = transition.running.load();
    if (!highlighted && !running)
        return;

    if (running)
    {
        const float target = highlighted && amount > 0.0f ? 1.0f : 0.0f;
        // Each frame multiplies the distance to the target by the smoothing factor: with 0.9, a
        // fade from 0 to 1 goes 0.1, 0.19 and so on. That never quite arrives, so full progress
        // sets the target exactly.
        fade = transition.progress.load() != 1.0f ? target + transition.smoothing.load() * (fade - target) : target;
    }
    // The fourth root lifts low values: a fade of 0.0625 already draws at half strength.
    const float s = std::sqrt(std::sqrt(fade));

    const float w = layout->bounds.width;
    const float h = layout->bounds.height;
    const unsigned n = pointCount;
    const ColourRGB& tint = layout->primaryColour;
    gfx::Paint fill;
    fill.color = sketchColor({tint.red, tint.green, tint.blue, 0.075f * s});
    canvas->drawPath(area(leftX, y, n, 0.0f, h), fill);
    canvas->drawPath(area(rightX, y, n, w, h), fill);

    gfx::Paint line;
    line.antiAlias = true;
    line.style = gfx::PaintStyle::Stroke;
    line.strokeWidth = 1.0f;
    const float ink = darkColours ? 1.0f : 0.0f;
    line.color = sketchColor({ink, ink, ink, 0.4f * s});
    canvas->drawPath(curve(leftX, y, n), line);
    canvas->drawPath(curve(rightX, y, n), line);

    // Advanced after drawing, so the frame at full progress is painted with the final fade before
    // the transition can stop.
    if (running)
        stepTransition();
}

void KRNCrossfeedSketch::stepTransition()
{
    SketchTransition& t = transition;
    // Reaching 1 and ending are separate steps: with a step of 0.25, four calls bring progress
    // from 0 to 1 and the fifth ends the run or begins a repeat. A skip jumps to 1 first, then
    // ends the run whatever the repeat count.
    if (t.progress.load() == 1.0f)
    {
        if (t.repeatCount >= t.repeatLimit || t.skipToEnd.load())
        {
            // draw clears the restart request at its start, so only one raised since then keeps
            // the transition running.
            t.running.store(t.restartRequested.load());
            t.repeatCount = 0;
            t.finished.store(true);
            t.skipToEnd.store(false);
        }
        else
        {
            t.repeatCount += t.repeatStep;
            t.progress.store(0.0f);
        }
    }
    else
        t.progress.store(t.skipToEnd.load() ? 1.0f : std::min(t.progress.load() + t.step.load(), 1.0f));
}
