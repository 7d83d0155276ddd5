/*
 * Follows the peak of incoming audio in decibels and shows it as a vertical bar. A message only
 * sets the target level; update eases the shown level towards it, derives the fill and the peak
 * tint, and marks the layer when the visible result has changed. That comparison and the drawing
 * use the same height and colour helpers, so they agree. Where the area shows a parameter, its
 * specification supplies the range and the position.
 */
#include "ui/sketches/KRNLevelMeter.h"

#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"
#include "ui/sketches/SketchDecibels.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::array<std::array<SketchRGBA, 6>, 1> colourPresets{{
    {{{0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, {1, 0, 0, 0.5f}, {1, 1, 1, 0.5f}, {1, 1, 1, 0.5f}, {1, 0.5f, 0.5f, 0.6f}}},
}};


// The rectangle of the control whose value the bar shows, and its value area relative to it; the
// sketch's own area for an area that displays no parameter.
struct BarFrame
{
    CanvasRect control;
    CanvasRect valueArea;
};

BarFrame barFrame(const SketchLayout& layout)
{
    if (!layout.showsParameter)
        return {layout.bounds, {0.0f, 0.0f, layout.bounds.width, layout.bounds.height}};
    const ParameterSpec& spec = parameterSpecs.at(checkedParameterIndex(layout.parameter));
    return {spec.bounds, spec.valueArea};
}
} // namespace

KRNLevelMeter::KRNLevelMeter(int id, ColorPreset preset)
    : KRNSketch(id), colours(colourPresets.at(static_cast<std::size_t>(preset)))
{
    if (layout->showsParameter)
    {
        const ParameterSpec& spec = parameterSpecs.at(checkedParameterIndex(layout->parameter));
        rangeLow = spec.minimum;
        rangeHigh = spec.maximum;
    }
    targetLevel = rangeLow;
    currentLevel = rangeLow;
    setLayerCount(1);
    defineSkiaDrawLayer(0, [this](gfx::Canvas* canvas) { drawBar(canvas); });
}

void KRNLevelMeter::processMeterData(const MeterData& data)
{
    const auto& message = dynamic_cast<const SharedMeterTypes::KRNAudioBufferMeter<float>&>(data);
    float peak = 0.0f;
    if (message.samples != nullptr)
        for (unsigned c = 0; c < message.samples->numChannels(); ++c)
        {
            // A NaN sample leaves the peak alone, because std::max keeps its first argument when
            // the comparison is false.
            const float* channel = (*message.samples)[c];
            for (unsigned i = 0; i < message.numFrames; ++i)
                peak = std::max(peak, std::fabs(channel[i]));
        }
    // A peak of 1 gives 0 dB and 0.5 about -6 dB; a peak of 0 gives minus infinity, which the
    // clamp turns into rangeLow.
    const float level = decibelsPerNeper * std::log(peak);
    targetLevel = std::isnan(level) ? rangeLow : std::clamp(level, rangeLow, rangeHigh);
}

void KRNLevelMeter::update(float dt)
{
    // With metering off the bar is not drawn; metering on again starts it from rest.
    if (!metering)
        return;
    const float time = targetLevel > currentLevel ? attackTime : releaseTime;
    // The times are time constants in milliseconds: after a frame of 1/60 s about 19 % of the
    // distance remains on a rise and 94 % on a fall.
    const float g = std::exp(-1000.0f / time * dt);
    currentLevel = (currentLevel - targetLevel) * g + targetLevel;

    // The tint approaches 1 with a time constant of 10 ms and fades with one of a second, so a
    // short peak stays noticeable.
    if (targetLevel >= 0.0f)
        peakIndicator = (peakIndicator - 1.0f) * std::exp(-100.0f * dt) + 1.0f;
    else
        peakIndicator *= std::exp(-dt);

    const float normalised = layout->showsParameter
                                 ? normalisedValueFromPlain(static_cast<unsigned>(layout->parameter), currentLevel)
                                 : currentLevel;
    displayValue = std::clamp(normalised, 0.0f, 1.0f);
    // look reads displayValue and peakIndicator, so both must be updated before this call.
    const Look now = look();
    if (now == markedLook)
        return;
    markedLook = now;
    layers[0].state = SkiaDrawLayer::dirty;
}

void KRNLevelMeter::resetMeters()
{
    targetLevel = rangeLow;
    currentLevel = rangeLow;
}

float KRNLevelMeter::filledHeight() const
{
    const BarFrame frame = barFrame(*layout);
    return std::min(displayValue * frame.valueArea.height, frame.valueArea.height);
}

gfx::Color KRNLevelMeter::barColour() const
{
    const std::size_t theme = darkColours ? 3 : 0;
    const SketchRGBA c1 = interpolateColorHSL(colours[theme], colours[theme + 1], displayValue);
    return sketchColor(interpolateColorHSL(c1, colours[theme + 2], peakIndicator));
}

KRNLevelMeter::Look KRNLevelMeter::look() const
{
    const float filled = filledHeight();
    const long steps = filled > 0.0f ? std::lround(filled * 1024.0f) : 0;
    // An empty bar has the same look whatever its tint, so a tint that fades unseen causes no
    // redraw.
    return steps == 0 ? Look{0, 0} : Look{steps, barColour()};
}

void KRNLevelMeter::drawBar(gfx::Canvas* canvas) const
{
    gfx::Paint paint;
    paint.color = barColour();

    const BarFrame frame = barFrame(*layout);
    const float filled = filledHeight();
    if (!(filled > 0.0f))
        return;
    // Subtracting the layout's origin gives the sketch's own coordinates. A value area 20 wide
    // leaves 6 units on each side of an 8-unit bar.
    const float left = frame.control.x - layout->bounds.x + frame.valueArea.x +
                       (frame.valueArea.width - barThickness) / 2.0f;
    const float bottom = frame.control.y - layout->bounds.y + frame.valueArea.y + frame.valueArea.height;
    canvas->drawRect(gfx::Rect::MakeLTRB(left, bottom - filled, left + barThickness, bottom), paint);
}
