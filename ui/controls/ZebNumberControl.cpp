/*
 * Turns mouse drags on a number box into parameter values. mouseDown stores the value and the
 * point of the press as anchors, and mouseDrag measures from them. An ordinary drag computes the
 * value afresh from the whole distance, while a drag with Command alone goes to fineDrag, which
 * counts single steps and moves both anchors along after each change. dragLength, the pixels for
 * the whole normalised range, scales both.
 */
#include "ui/controls/ZebNumberControl.h"

#include "product/ParameterMapping.h"
#include "ui/controls/ZebModifiers.h"
#include "ui/controls/ZebNumberControlPainter.h"
#include "ui/controls/ZebValueStepping.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
// Any box, however small, takes at least this drag for its whole range.
constexpr float minimumDragLength = 124.0f;
// A fine drag takes at least this many pixels per step.
constexpr float pixelsPerFineStep = 3.0f;

ZebControl::Options numberOptions(const ParameterSpec& spec)
{
    // Only a parameter in hertz on a logarithmic scale accepts notes as well as numbers.
    const bool note = spec.unitKind == ParameterUnitKind::hertz && spec.scale == ParameterScale::logarithmic;
    const bool tap = spec.tapFactor != 0.0f;
    return {note ? ZebControl::EntryKind::numberOrNote : ZebControl::EntryKind::number, false, true, false, tap};
}

CanvasRect focusRingRect(const ParameterSpec& spec)
{
    const CanvasRect& v = spec.valueArea;
    return spec.controlStyle == 11 ? CanvasRect{v.x - 2.0f, v.y + 2.0f, v.width + 4.0f, v.height - 4.0f} : v;
}

float stepSize(StepRatio step)
{
    return static_cast<float>(step.numerator) / static_cast<float>(step.denominator);
}
} // namespace

// dragLength is computed from valueArea, which therefore must be declared before it in the class.
// A box of 60 by 20 gets a drag length of 124, one 200 wide gets 200.
ZebNumberControl::ZebNumberControl(ZebAudioParameter& parameterToEdit, unsigned index, ZebInputEnvironment environment)
    : ZebControl(parameterToEdit, index, numberOptions(parameterSpecs.at(index)),
                 tapOptionsFor(parameterSpecs.at(index)), std::move(environment)),
      valueArea(getSpec().valueArea.x, getSpec().valueArea.y, getSpec().valueArea.width, getSpec().valueArea.height),
      dragLength(std::max({valueArea.getWidth(), valueArea.getHeight(), minimumDragLength})),
      controlPainter(std::make_shared<ControlPainter>(*this, getDisplayedValue()))
{
    installPainter(controlPainter);
    const ParameterSpec& spec = getSpec();
    placeFocusRing(focusRingRect(spec), spec.cornerRadius);
    setFocusRingColour(spec.lightColour);
    focusRingData->outset = spec.controlStyle == 9 ? 2.0f : 3.0f;

    midiLearnChanged();
    refreshEnabledState();
    valueChanged();
    updateFrame(true);
}

void ZebNumberControl::mouseDown(const MouseEvent& event)
{
    // Read before handleMouseDown runs, so that the anchor holds the value from before anything
    // the press itself may change.
    const float pressedValue = getDisplayedValue();
    if (handleMouseDown(event))
        return;
    valueAtAnchor = pressedValue;
    if (handleModifierClick(event.mods))
        return;
    dragAnchor = std::pair{static_cast<int>(event.position.x), static_cast<int>(event.position.y)};
}

void ZebNumberControl::mouseDrag(const MouseEvent& event)
{
    // Once this answers false both anchors must be set, since their values are read below.
    if (updateDragAnchor(event.mods, event.mouseWasDraggedSinceMouseDown(), event.position))
        return;
    const auto [anchorX, anchorY] = dragAnchor.value();
    const int dx = static_cast<int>(event.position.x) - anchorX;
    const int dy = static_cast<int>(event.position.y) - anchorY;
    if (keyboardModifiers(event.mods) == ZebModifier::command)
        fineDrag(getSpec().horizontal ? dx : -dy, event.position);
    else
        valueFromDrag(granularityForModifiers(event.mods), valueAtAnchor.value(), static_cast<float>(dx),
                      static_cast<float>(dy));
}

void ZebNumberControl::fineDrag(int d, Point<float> position)
{
    if (std::abs(d) <= 1)
        return;
    const unsigned index = getParameterIndex();
    const float anchorValue = valueAtAnchor.value();
    const float p0 = normalisedToDisplay(index, anchorValue);
    const bool up = d > 0;
    const float step = stepSize(stepDisplayValue(index, up, p0));
    // How many pixels an ordinary drag would need for one step from the anchor. A step of 0.02 in
    // the normalised range makes 2.48 pixels with a drag length of 124, so a fine step takes 3 *
    // 2.48 = 7.44 and a drag of 20 pixels gives 3 steps. Steps of a pixel or less take 3 pixels
    // each.
    const float pixels = std::abs(dragLength *
                                  (normalisedValueFromPlain(index, p0 + (up ? step : -step)) - anchorValue));
    const std::int32_t n = roundHalfAwayFromZero(static_cast<float>(d) /
                                                 (pixels > 1.0f ? pixelsPerFineStep * pixels : pixelsPerFineStep));
    // The anchors stay where they are, so a slow drag adds up until it reaches a step.
    if (n == 0)
        return;
    const float target = p0 + static_cast<float>(n) * stepSize(stepDisplayValue(index, n > 0, p0));
    if (target == p0)
        return;
    setFromDisplayValue(false, target);
    // Taken from the parameter and not from the target, so the next steps count from the value it
    // really holds.
    valueAtAnchor = parameter.getNormalisedValue();
    dragAnchor = std::pair{static_cast<int>(position.x), static_cast<int>(position.y)};
}

float ZebNumberControl::valueFromDrag(StepGranularity granularity, float start, float dx, float dy)
{
    // Measured from the anchor and not from the last event, so quantising errors do not add up.
    // From 0.5, a drag of 31 pixels upwards at a drag length of 124 gives 0.75.
    float v = getSpec().horizontal ? start + dx / dragLength : start - dy / dragLength;
    // clamp would let a NaN through, so it becomes 0 first.
    v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    v = quantiseNormalised(getParameterIndex(), granularity, v);
    sendNormalised(v);
    return v;
}

void ZebNumberControl::updatePainterData()
{
    controlPainter->animations[valueAnimation].setDuration(150.0f);
    // While a value is typed the caret blinks: its text is made again every frame.
    if (repaintNeeded.exchange(false) || getEntryText().isNotEmpty())
        updateValueText();
}

void ZebNumberControl::midiLearnChanged()
{
    if (midiLearnActive)
        setMouseCursor(MouseCursor::ParentCursor);
    else
        setMouseCursor(getSpec().horizontal ? MouseCursor::LeftRightResizeCursor : MouseCursor::UpDownResizeCursor);
}

float ZebNumberControl::knobRadius(float normalised)
{
    // Smallest in the middle of the range and equal on both sides: 2 at 0.5, 3 at 0.375 and 0.625,
    // 4 at 0 and 1. The absolute value keeps the root real above 0.5.
    return 2.0f * std::sqrt(std::abs(1.0f - 2.0f * normalised)) + 2.0f;
}
} // namespace juce
