/*
 * Lets a sketch's region behave as a control. setControlArea stores the region in the painter,
 * where the hit test reads it back, and places the focus ring on it. Mouse events inside the
 * region first update the tooltip, hover and focus state and then go on to the host; the parameter
 * is not changed by the mouse handlers here. updatePainterData refreshes the value text and
 * rebuilds the tooltip.
 */
#include "ui/controls/ZebSketchControl.h"

#include "ui/controls/ZebSketchControlPainter.h"

namespace juce
{
namespace
{
// Typed entry follows the unit: a choice takes an integer index, hertz a number or a note, and
// other units a plain number. A non-zero tap factor sets the last flag.
ZebControl::Options sketchOptions(const ParameterSpec& spec)
{
    const bool tap = spec.tapFactor != 0.0f;
    if (spec.unitKind == ParameterUnitKind::choice)
        return {ZebControl::EntryKind::integerIndex, true, true, false, tap};
    const auto kind = spec.unitKind == ParameterUnitKind::hertz ? ZebControl::EntryKind::numberOrNote
                                                                : ZebControl::EntryKind::number;
    return {kind, false, true, false, tap};
}
} // namespace

ZebSketchControl::ZebSketchControl(ZebAudioParameter& parameterToEdit, unsigned index, Component& host,
                                   ZebInputEnvironment environment)
    : ZebControl(parameterToEdit, index, sketchOptions(parameterSpecs.at(index)),
                 tapOptionsFor(parameterSpecs.at(index)), std::move(environment)),
      controlPainter(std::make_shared<ControlPainter>(*this, getDisplayedValue())), sketchHost(host)
{
    installPainter(controlPainter);
    // The hit test decides where the control takes the pointer.
    setInterceptsMouseClicks(false, false);
    focusRingData->outset = 2.0f;

    // The change handlers run once by hand, so that the MIDI learn, enabled and value states are
    // in place before the forced first frame.
    midiLearnChanged();
    refreshEnabledState();
    valueChanged();
    updateFrame(true);
}

void ZebSketchControl::setControlArea(Point<float> position, Point<float> size, float radius)
{
    controlPainter->area.store({position.x, position.y, size.x, size.y});
    controlPainter->cornerRadius.store(radius);
    placeFocusRing({position.x, position.y, size.x, size.y}, radius);
    setFocusRingColour(getSpec().lightColour);
    publish();
}

bool ZebSketchControl::hitTest(int x, int y)
{
    if (hitNeedsVisible != 0 && controlPainter->hidden.load())
        return false;
    const ZebRect region = controlPainter->area.load();
    Path shape;
    shape.addRoundedRectangle(region.x, region.y, region.width, region.height, controlPainter->cornerRadius.load());
    // Testing the rounded shape leaves the corners to whatever lies below: a 20 by 20 region at
    // the origin with radius 10 does not contain the point (1, 1).
    return shape.contains(static_cast<float>(x), static_cast<float>(y), 1.0f);
}

void ZebSketchControl::mouseMove(const MouseEvent& event)
{
    // The host gets the position in its own coordinates, here and in the other mouse handlers.
    sketchHost.mouseMove(event.getEventRelativeTo(&sketchHost));
}

void ZebSketchControl::mouseEnter(const MouseEvent& event)
{
    setMouseInside(true);
    if (tooltipsEnabled.load() && !isTooltipShowing())
        showTooltip(true);
    sketchHost.mouseEnter(event.getEventRelativeTo(&sketchHost));
}

void ZebSketchControl::mouseExit(const MouseEvent& event)
{
    if (isTooltipShowing())
        showTooltip(false);
    setMouseInside(false);
    sketchHost.mouseExit(event.getEventRelativeTo(&sketchHost));
}

void ZebSketchControl::mouseDown(const MouseEvent& event)
{
    if (isTooltipShowing())
        showTooltip(false);
    setMouseInside(false);
    // Outside single-click mode only a click count of exactly 2 takes the focus.
    if (getWantsKeyboardFocus() && isEnabled() &&
        (keyEntryMode == KeyEntryMode::singleClick || event.getNumberOfClicks() == 2))
        inputEnvironment().grabFocus(*this);
    // Tests the outcome and not the branch above: a plain click on an already focused control
    // keeps the focus, while a grab that did not succeed sends it to the editor.
    if (inputEnvironment().focusedComponent() != this)
        moveFocusToEditor();
    sketchHost.mouseDown(event.getEventRelativeTo(&sketchHost));
}

void ZebSketchControl::mouseDrag(const MouseEvent& event)
{
    sketchHost.mouseDrag(event.getEventRelativeTo(&sketchHost));
}

void ZebSketchControl::mouseUp(const MouseEvent& event)
{
    sketchHost.mouseUp(event.getEventRelativeTo(&sketchHost));
}

void ZebSketchControl::focusGained(FocusChangeType cause)
{
    // Raises the control above its siblings; false means that this does not ask for the focus
    // again.
    toFront(false);
    ZebControl::focusGained(cause);
}

ZebRect ZebSketchControl::getControlArea() const
{
    return controlPainter->area.load();
}

void ZebSketchControl::updatePainterData()
{
    // The exchange clears the request as it reads it. While typed text is present, the value text
    // is refreshed on every call, requested or not.
    if (repaintNeeded.exchange(false) || getEntryText().isNotEmpty())
        updateValueText();
    // Rebuilt on each call so that it follows the value: a parameter named Cutoff gives "Cutoff",
    // or "Cutoff: " and the value text when the value is to be shown.
    String tooltip = getDisplayName();
    if (showValueInTooltip != 0)
    {
        const float display = normalisedToDisplay(getParameterIndex(), getDisplayedValue());
        tooltip << ": "
                << ZebAudioParameter::getValueText(getParameterIndex(), false, getPainter().dataMover.staging.language,
                                                   false, display)
                       .text;
    }
    setStoredTooltip(tooltip);
}
} // namespace juce
