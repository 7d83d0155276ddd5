#include "ui/sketches/KRNStereoscope.h"

#include "ui/sketches/SketchDecibels.h"
#include "vector/KRNVectorFunctions.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <iterator>
#include <typeinfo>

namespace
{
// Magnitudes the level is limited to: -128 dB .. 0 dB.
constexpr float quietest = 3.9810735e-7f;
// The window's gain: a full-scale sine at a bin centre reads 0.8165 (-1.76 dB).
constexpr float windowGain = 0.8165f;
// ln(20000 / 40): the height of the logarithmic frequency axis.
constexpr float axisLogSpan = 6.214608f;
constexpr float startLevel = -120.0f;
// Bins louder than this (normalised) make dots.
constexpr double loudDot = 0.4;

// The layout's colour at full saturation: a grey becomes red.
SketchRGBA saturated(const ColourRGB& c)
{
    SketchHSL hsl = toHSL({c.red, c.green, c.blue, 1.0f});
    hsl.saturation = 1.0f;
    return fromHSL(hsl, 1.0f);
}

// round(x x 255) with halves away from zero, for the colours and opacities here, which are not
// negative (NaN gives 0); in double the half is added exactly, and no library call is made for
// each of the band's bins.
unsigned roundedByte(float x)
{
    const float scaled = x * 255.0f;
    return scaled > 0.0f ? static_cast<unsigned>(static_cast<double>(scaled) + 0.5) : 0u;
}

gfx::Color withAlpha(gfx::Color colour, float alpha)
{
    return (colour & 0x00FFFFFFu) | roundedByte(alpha) << 24;
}

float ease(float value, float target, float coefficient)
{
    return (value - target) * coefficient + target;
}
} // namespace

KRNStereoscope::KRNStereoscope(int id, const ZevSketchAudioParams& audioParams)
    : KRNSketch(id, Options{}), audio(audioParams), bins(stereoscopeBins(audioParams.innerSampleRate)), dots(bins.k),
      band(bins.kHi - bins.kLo + 1), column(static_cast<int>(layout->bounds.height)),
      colour(saturated(layout->primaryColour)), levelState(bins.k, startLevel), v(bins.k), dotPan(bins.k),
      bandPan(bins.k), alpha(bins.k), size(bins.k), bandWidth(bins.k), rowTable(bins.k), order(bins.k), rawPan(bins.k),
      rawWidth(bins.k), rawLevel(bins.k), spectrum(2, bins.k), magnitudes(4, bins.k), frame(2, bins.n),
      sampleWindow(2, static_cast<unsigned>(audioParams.innerBlockSize) + bins.n, true), windowed(bins.n),
      window(bins.n), transform(bins.n)
{
    setLayerCount(1);
    defineSkiaDrawLayer(0, [this](gfx::Canvas* canvas) { draw(canvas); });
    layers[0].animates = [this] { return takeChangedLook(); };
    layers[0].meteringLayer = true;

    vKRN_vHann(window.data(), bins.n, vKRN_vHann_Doubled);
    vKRN_vsMul(window.data(), windowGain, window.data(), bins.n);

    const float h = layout->bounds.height;
    const float nyquist = static_cast<float>(audio.innerSampleRate * 0.5);
    for (unsigned k = 0; k < bins.k; ++k)
    {
        const float f = static_cast<float>(k) / static_cast<float>(bins.k) * nyquist;
        // Bin 0 gives minus infinity, which the clamp takes to the bottom.
        rowTable[k] = std::clamp(std::log(f / 40.0f) / axisLogSpan, 0.0f, 1.0f) * h;
    }
}

void KRNStereoscope::processMeterData(const MeterData& message)
{
    const auto& block = dynamic_cast<const SharedMeterTypes::KRNAudioBufferMeter<float>&>(message);
    const KRNArrayM<float>& samples = *block.samples;
    const unsigned channels = samples.numChannels();
    if (channels == 0)
        return;
    const unsigned n = std::min(block.numFrames, static_cast<unsigned>(audio.innerBlockSize));
    const float* const sources[2] = {samples[0], samples[std::min(1u, channels - 1)]};
    sampleWindow.push(sources, 0, n);
    readPosition = std::max(0, readPosition - static_cast<int>(n));
}

void KRNStereoscope::update(float dt)
{
    // With metering off its layer is not drawn: nothing to analyse for.
    if (!metering)
        return;
    // Further back than B, fewer than N samples follow the read position.
    if (readPosition <= audio.innerBlockSize)
        analyse(dt);
    smooth(dt);
    autoRange(dt);
    placeDots();
    traceBand();
}

void KRNStereoscope::resetMeters()
{
    sampleWindow.clear();
    readPosition = 0;
    levelState.fill(startLevel);
    dotPan.clear();
    bandPan.clear();
    bandWidth.clear();
}

void KRNStereoscope::analyse(float dt)
{
    const unsigned n = bins.n, k = bins.k;
    const auto p = static_cast<unsigned>(readPosition);
    assert(p + n <= sampleWindow.capacity());
    for (unsigned c = 0; c < 2; ++c)
        std::memcpy(frame[c], sampleWindow.read(c) + p, n * sizeof(float));

    // Each windowed channel into its magnitude spectrum; a bin holds twice the transform, and
    // the Nyquist value packed into bin 0 is dropped.
    const auto transformInto = [&](unsigned channel) {
        transform.execute(windowed.data(), spectrum[0], spectrum[1]);
        vKRN_vsMul(spectrum[0], 2.0f, spectrum[0], k);
        vKRN_vsMul(spectrum[1], 2.0f, spectrum[1], k);
        spectrum[1][0] = 0.0f;
        vKRN_zvAbs(spectrum[0], spectrum[1], magnitudes[channel], k);
    };
    vKRN_vMul(frame[0], window.data(), windowed.data(), n);
    transformInto(0);
    vKRN_vMul(frame[1], window.data(), windowed.data(), n);
    transformInto(1);
    vKRN_vAddMul(frame[0], frame[1], window.data(), windowed.data(), n);
    transformInto(2);
    vKRN_vSubMul(frame[0], frame[1], window.data(), windowed.data(), n);
    transformInto(3);

    // Pan: -1 only left, 0 equal, +1 only right (4 / pi). Width: 0 mono, 0.5 mid and side
    // equally strong, 1 left = -right (2 / pi).
    vKRN_vAtan2(magnitudes[1], magnitudes[0], rawPan.data(), k);
    vKRN_vsMulsAdd(rawPan.data(), 1.2732395f, -1.0f, rawPan.data(), k);
    vKRN_vAtan2(magnitudes[3], magnitudes[2], rawWidth.data(), k);
    vKRN_vsMul(rawWidth.data(), 0.63661975f, rawWidth.data(), k);

    vKRN_vMax(magnitudes[0], magnitudes[1], rawLevel.data(), k);
    vKRN_vsMul(rawLevel.data(), 0.5f / static_cast<float>(k), rawLevel.data(), k);
    for (unsigned i = 0; i < k; ++i)
        if (rawLevel[i] == 0.0f)
            rawPan[i] = rawWidth[i] = 0.0f;
    vKRN_vClip(rawLevel.data(), quietest, 1.0f, rawLevel.data(), k);
    vKRN_vLog(rawLevel.data(), rawLevel.data(), k);
    vKRN_vsMul(rawLevel.data(), decibelsPerNeper, rawLevel.data(), k);

    // One frame's worth of audio on: the display consumes audio at the rate it is played.
    readPosition += static_cast<int>(std::floor(static_cast<double>(dt) * audio.innerSampleRate));
}

void KRNStereoscope::smooth(float dt)
{
    // A rising level follows within 30 ms, a falling one within 250 ms; the dots' pan moves at
    // the level's speeds, the band at 250 ms while the level rises and 500 ms otherwise.
    const float a = std::exp(-33.333332f * dt);
    const float b = std::exp(-2.0f * dt);
    const float c = std::exp(-4.0f * dt);
    for (unsigned i = 0; i < bins.k; ++i)
    {
        const bool rising = rawLevel[i] > levelState[i];
        const float fast = rising ? a : c;
        const float slow = rising ? c : b;
        levelState[i] = ease(levelState[i], rawLevel[i], fast);
        dotPan[i] = ease(dotPan[i], rawPan[i], fast);
        bandPan[i] = ease(bandPan[i], rawPan[i], slow);
        bandWidth[i] = ease(bandWidth[i], rawWidth[i], slow);
    }
}

void KRNStereoscope::autoRange(float dt)
{
    // The reference follows minus the loudest level (limited to -32 .. 0 dB) within 2 s; the
    // display spans 96 dB below it.
    float loudest = 0.0f;
    vKRN_max(levelState.data(), &loudest, bins.k);
    const float m = std::clamp(loudest, -32.0f, 0.0f);
    levelReference = (levelReference + m) * std::exp(-0.5f * dt) - m;
    vKRN_vsAdd(levelState.data(), levelReference + 96.0f, v.data(), bins.k);
    vKRN_vsMul(v.data(), 0.010416667f, v.data(), bins.k);
    vKRN_vClip(v.data(), 0.0f, 1.0f, v.data(), bins.k);
}

void KRNStereoscope::placeDots()
{
    const unsigned k = bins.k;
    vKRN_vSortIndex(v.data(), order.data(), k, vKRN_vSortIndex_Ascending);
    // With no loud bin the loudest still counts.
    firstLoud = k - 1;
    for (unsigned position = 0; position < k; ++position)
        if (static_cast<double>(v[static_cast<unsigned>(order[position])]) > loudDot)
        {
            firstLoud = position;
            break;
        }

    // alpha = v squared and size = v cubed, through logarithms (v = 0 gives 0).
    vKRN_vLog(v.data(), alpha.data(), k);
    vKRN_vsMul(alpha.data(), 3.0f, size.data(), k);
    vKRN_vsMul(alpha.data(), 2.0f, alpha.data(), k);
    vKRN_vExp(alpha.data(), alpha.data(), k);
    vKRN_vExp(size.data(), size.data(), k);

    const float w = layout->bounds.width, h = layout->bounds.height;
    dotCount = 0;
    for (unsigned position = firstLoud; position < k; ++position)
    {
        const auto bin = static_cast<unsigned>(order[position]);
        assert(bin < k);
        if (bin > bins.kLo && bin < bins.kHi)
            dots[dotCount++] = {(dotPan[bin] + 1.0f) * w * 0.5f, h - rowTable[bin], size[bin] * w * 0.05f, alpha[bin]};
    }
}

void KRNStereoscope::traceBand()
{
    const float w = layout->bounds.width, h = layout->bounds.height;
    if (column.height() <= 0 || bins.kLo > bins.kHi)
        return;
    const float shade = darkColours ? 0.75f : 0.0f;
    const gfx::Color base = gfx::ColorSetARGB(255, roundedByte(colour.red * 0.25f + shade),
                                              roundedByte(colour.green * 0.25f + shade),
                                              roundedByte(colour.blue * 0.25f + shade));
    float previousY = h, previousAlpha = 0.0f;
    for (unsigned k = bins.kLo; k <= bins.kHi; ++k)
    {
        assert(k < bins.k);
        BandRecord& record = band[k - bins.kLo];
        record.x = (bandPan[k] + 1.0f) * w * 0.5f;
        record.y = h - rowTable[k];
        const int iy = static_cast<int>(record.y);
        const int dy = static_cast<int>(previousY) - iy;
        // Several bins on one row leave the highest frequency's value; the rows between two
        // bins take values between theirs (none when this bin lies lower).
        if (dy == 0)
        {
            if (static_cast<float>(iy) < h)
                column.setRow(iy, withAlpha(base, alpha[k]));
        }
        else
            for (int j = dy; j >= 0; --j)
            {
                const int y = iy + j;
                const float t = static_cast<float>(j) / static_cast<float>(dy);
                if (static_cast<float>(y) < h)
                    column.setRow(y, withAlpha(base, t * previousAlpha + (1.0f - t) * alpha[k]));
            }
        previousAlpha = alpha[k];
        record.halfWidth = w * 0.5f * bandWidth[k];
        previousY = record.y;
    }
}

void KRNStereoscope::draw(gfx::Canvas* canvas) const
{
    // Only the paint's alpha reaches the column's pixels.
    const float shade = darkColours ? 0.75f : 0.0f;
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = sketchColor({shade + colour.red / 4.0f, shade + colour.green / 4.0f, shade + colour.blue / 4.0f,
                               darkColours ? 0.45f : 0.35f});

    if (column.height() > 0)
        drawBand(canvas, paint);

    // Each dot at its own alpha; those of no alpha or radius leave no mark.
    paint.style = gfx::PaintStyle::Fill;
    paint.color = sketchColor({colour.red, colour.green, colour.blue, 1.0f});
    canvas->drawCircles({dots.data(), dotCount}, paint);
}

bool KRNStereoscope::takeChangedLook()
{
    // Dots of no alpha or radius leave no mark, nor does the band while every row of its column
    // is transparent (all displayed bins at alpha 0).
    const auto marks = [](const Dot& dot) { return dot.alpha > 0.0f && dot.radius > 0.0f; };
    const auto sameDot = [](const Dot& a, const Dot& b) {
        return a.x == b.x && a.y == b.y && a.radius == b.radius && a.alpha == b.alpha;
    };
    const auto sameRecord = [](const BandRecord& a, const BandRecord& b) {
        return a.x == b.x && a.y == b.y && a.halfWidth == b.halfWidth;
    };
    const auto shown = dots.begin() + static_cast<std::ptrdiff_t>(dotCount);
    auto marked = markedDots.begin();
    bool same = true;
    for (auto dot = dots.begin(); dot != shown && same; ++dot)
        if (marks(*dot))
            same = marked != markedDots.end() && sameDot(*marked++, *dot);
    const float* const firstAlpha = alpha.data() + bins.kLo;
    const float* const endAlpha = alpha.data() + bins.kHi + 1;
    const bool bandShows = std::any_of(firstAlpha, endAlpha, [](float a) { return a != 0.0f; });
    same = same && marked == markedDots.end() &&
           std::equal(firstAlpha, endAlpha, markedAlpha.begin(), markedAlpha.end()) &&
           (!bandShows || std::equal(band.begin(), band.end(), markedBand.begin(), markedBand.end(), sameRecord));
    if (same)
        return false;
    markedDots.clear();
    std::copy_if(dots.begin(), shown, std::back_inserter(markedDots), marks);
    markedBand = band;
    markedAlpha.assign(firstAlpha, endAlpha);
    return true;
}

gfx::Path KRNStereoscope::bandOutline() const
{
    gfx::Path outline;
    if (band.empty())
        return outline;
    outline.moveTo(band.front().x - band.front().halfWidth, band.front().y);
    for (auto r = band.begin() + 1; r != band.end(); ++r)
        outline.lineTo(r->x - r->halfWidth, r->y);
    for (auto r = band.rbegin(); r != band.rend(); ++r)
        outline.lineTo(r->x + r->halfWidth, r->y);
    outline.close();
    return outline;
}

void KRNStereoscope::drawBand(gfx::Canvas* canvas, const gfx::Paint& paint) const
{
    canvas->save();
    canvas->clipPath(bandOutline(), gfx::ClipOp::Intersect, false);
    canvas->drawImageRect(*column.asImage(),
                          gfx::Rect::MakeXYWH(0.0f, 0.0f, layout->bounds.width, layout->bounds.height),
                          gfx::Sampling::Linear, &paint);
    canvas->restore();
}
