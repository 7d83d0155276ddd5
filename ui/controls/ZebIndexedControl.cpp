/*
 * Steps a parameter through its numbered choices by mouse and keyboard, or offers them in a menu.
 * A press that steps opens a pointer gesture that mouseUp closes, and a stepping key opens a
 * keyboard gesture that keyUp closes, so a change spans two events. Steps pass through increment
 * and decrement, which add the flash to the base class's work. Changed values come back through
 * valueChanged, which refreshes the tooltip and any open menu. The hovered arrow zone is stored in
 * the painter and exchanged atomically.
 */
#include "ui/controls/ZebIndexedControl.h"

#include "ui/controls/ZebIndexedControlPainter.h"
#include "ui/controls/ZebModifiers.h"

#include <cmath>

namespace juce
{
namespace
{
// How far the arrow zones reach into the value area.
float arrowZoneReach(const ParameterSpec& spec)
{
    return spec.controlKind == ParameterControlKind::wideArrowSelector ? 22.0f : 12.0f;
}

Rectangle<float> toRectangle(const CanvasRect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

// The first matching case wins. Otherwise the spare height decides: bounds 30 high around a value
// area 24 high leave 6, under the limit of 10, so the ring lies 2 outside instead of 3.
float focusRingOutset(const ParameterSpec& spec)
{
    if (spec.controlStyle == 5)
        return 0.0f;
    if (spec.controlStyle == 0 && spec.unitKind == ParameterUnitKind::onOff)
        return 1.0f;
    return spec.bounds.height - spec.valueArea.height < 10.0f ? 2.0f : 3.0f;
}

bool isArrowKey(int code)
{
    return code == KeyPress::upKey || code == KeyPress::downKey || code == KeyPress::leftKey ||
           code == KeyPress::rightKey;
}

// A key held this long flashes the box again when it comes up.
constexpr std::int64_t longPressMs = 250;
} // namespace

// Both zones are as wide as the left margin plus the reach: with a value area from 20 to 100 and a
// reach of 12 they cover 0 to 32 and 88 to 120. Members are initialised in declaration order, so
// the zones can use the value area, but the painter's constructor, which gets this control, must
// not read the zones yet.
ZebIndexedControl::ZebIndexedControl(ZebAudioParameter& parameterToEdit, unsigned index,
                                     ZebInputEnvironment environment)
    : ZebControl(parameterToEdit, index, {EntryKind::integerIndex, true, false, true, true},
                 tapOptionsFor(parameterSpecs.at(index)), std::move(environment)),
      valueArea(toRectangle(getSpec().valueArea)),
      controlPainter(std::make_shared<ControlPainter>(*this, getDisplayedValue())),
      leftZone(0.0f, 0.0f, valueArea.getX() + arrowZoneReach(getSpec()), getSpec().bounds.height),
      rightZone(valueArea.getRight() - arrowZoneReach(getSpec()), 0.0f, valueArea.getX() + arrowZoneReach(getSpec()),
                getSpec().bounds.height)
{
    // Extends 6 beyond the value area above and below: an area from 10 to 30 gives an anchor from
    // 4 to 36. Sizes are held to 0 or more.
    valueAnchor.setBounds(static_cast<int>(valueArea.getX()), static_cast<int>(valueArea.getY() - 6.0f),
                          std::max(static_cast<int>(valueArea.getWidth()), 0),
                          std::max(static_cast<int>(valueArea.getHeight() + 12.0f), 0));
    addChildComponent(valueAnchor);
    installPainter(controlPainter);

    const ParameterSpec& spec = getSpec();
    placeFocusRing(spec.valueArea, spec.cornerRadius);
    setFocusRingColour(spec.lightColour);
    focusRingData->outset = focusRingOutset(spec);

    midiLearnChanged();
    refreshEnabledState();
    // No menu is open yet, so this only sets the first tooltip.
    valueChanged();
    updateFrame(true);
}

int ZebIndexedControl::currentChoice() const
{
    return static_cast<int>(normalisedToDisplay(getParameterIndex(), getDisplayedValue()));
}

bool ZebIndexedControl::hasArrowZones() const
{
    const ParameterControlKind kind = getSpec().controlKind;
    return kind == ParameterControlKind::arrowSelector || kind == ParameterControlKind::wideArrowSelector;
}

void ZebIndexedControl::setHoverZone(int zone)
{
    // The exchange returns the old zone in the same step, so repeated moves within one zone start
    // no new animation.
    if (controlPainter->hoverZone.exchange(zone) != zone)
        startAnimation(kindAnimation);
}

int ZebIndexedControl::getHoverZone() const
{
    return controlPainter->hoverZone.load();
}

void ZebIndexedControl::step(bool up, const MouseEvent& event)
{
    // The gesture stays open here and ends in mouseUp. The button flags are stripped so that a
    // click steps with the same modifiers as a key press would.
    beginGesture(ZebAudioParameter::pointerGesture);
    if (up)
        increment(event.mods.withoutMouseButtons());
    else
        decrement(event.mods.withoutMouseButtons());
}

void ZebIndexedControl::mouseDown(const MouseEvent& event)
{
    if (handleMouseDown(event) || handleModifierClick(event.mods))
        return;
    const ParameterSpec& spec = getSpec();
    const Point<float> at = event.position;
    // Both sides are cut to whole pixels: with a middle at 22.5, a press at 22.9 still counts as
    // left and one at 23 as right.
    const bool rightHalf = static_cast<int>(at.x) > static_cast<int>(valueArea.getX() + valueArea.getWidth() * 0.5f);

    if (hasArrowZones())
    {
        // The right zone is tested first, here and in mouseMove, so in an area narrow enough for
        // the zones to overlap the highlighted arrow is the one that acts.
        if (rightZone.contains(at))
            step(true, event);
        else if (leftZone.contains(at))
            step(false, event);
        else
        {
            setHoverZone(noZone);
            showChoiceMenu();
        }
        return;
    }
    if (spec.controlKind == ParameterControlKind::smallSwitchButton)
    {
        Path box;
        box.addRoundedRectangle(valueArea, spec.cornerRadius);
        // Style 0 steps up wherever it is pressed. Other styles do so within the rounded box, and
        // a press outside it, cut corners included, falls through to the left and right halves.
        if (spec.controlStyle == 0 || box.contains(at))
        {
            step(true, event);
            return;
        }
    }
    step(rightHalf, event);
}

void ZebIndexedControl::mouseUp(const MouseEvent& event)
{
    // Every click is one gesture of its own.
    if (pressed)
        endGesture(ZebAudioParameter::pointerGesture);
    ZebControl::mouseUp(event);
}

void ZebIndexedControl::mouseMove(const MouseEvent& event)
{
    if (hasArrowZones())
        setHoverZone(rightZone.contains(event.position)  ? rightArrow
                     : leftZone.contains(event.position) ? leftArrow
                                                         : noZone);
    const bool overValue = valueArea.contains(event.position);
    // Compares with the last state so that the tooltip is rebuilt on crossing the edge of the
    // value area, not on each move.
    if (overValue != hoveringValue)
    {
        hoveringValue = overValue;
        updateValueTooltip(normalisedToDisplay(getParameterIndex(), getDisplayedValue()));
    }
    ZebControl::mouseMove(event);
}

void ZebIndexedControl::mouseExit(const MouseEvent& event)
{
    if (hoveringValue)
    {
        hoveringValue = false;
        updateValueTooltip(normalisedToDisplay(getParameterIndex(), getDisplayedValue()));
    }
    setHoverZone(noZone);
    ZebControl::mouseExit(event);
}

bool ZebIndexedControl::keyDown(const KeyRecord& key)
{
    // Typed text gives Return another meaning, so the base class handles it then.
    if (key.key.getKeyCode() != KeyPress::returnKey || getEntryText().isNotEmpty() || !hasFocusWithin())
        return ZebControl::keyDown(key);
    // With two choices and no arrow zones Return steps directly, and keyUp closes the gesture.
    // Otherwise it opens the menu; if one is open already, the key is still consumed.
    if (!hasArrowZones() && getSpec().steps == 2.0f)
    {
        beginGesture(ZebAudioParameter::keyboardGesture);
        increment({});
    }
    else if (openMenus == 0)
    {
        showChoiceMenu();
    }
    return true;
}

void ZebIndexedControl::arrowKey(const KeyRecord& key)
{
    // Repeats of a held key join the gesture of the first press, so the whole hold is one gesture
    // and a single release ends it.
    if (!key.repeat)
        beginGesture(ZebAudioParameter::keyboardGesture);
    const int code = key.key.getKeyCode();
    // Up and left lead to lower choices, down and right to higher ones.
    if (code == KeyPress::upKey || code == KeyPress::leftKey)
        decrement(key.key.getModifiers());
    else
        increment(key.key.getModifiers());
}

bool ZebIndexedControl::keyUp(const KeyRecord& key)
{
    // With no keyboard gesture to close, the release of an arrow key is still claimed, while other
    // keys are passed on.
    if (openGestureCount(ZebAudioParameter::keyboardGesture) == 0)
        return isArrowKey(key.key.getKeyCode());
    endGesture(ZebAudioParameter::keyboardGesture);
    // The press has already flashed once. A key down for 300 ms flashes again on release; one down
    // for 100 ms does not.
    if (key.time - key.pressedAt > longPressMs)
        startAnimation(commitFlash);
    return true;
}

void ZebIndexedControl::increment(ModifierKeys modifiers)
{
    ZebControl::increment(modifiers);
    startAnimation(commitFlash);
}

void ZebIndexedControl::decrement(ModifierKeys modifiers)
{
    ZebControl::decrement(modifiers);
    startAnimation(commitFlash);
}

void ZebIndexedControl::valueChanged()
{
    updateValueTooltip(normalisedToDisplay(getParameterIndex(), getDisplayedValue()));
    // Showing the menu again moves its tick to the new value.
    if (openMenus > 0)
        showChoiceMenu();
}

void ZebIndexedControl::updateValueTooltip(float display)
{
    const std::vector<std::string>& stateTexts = getSpec().stateTexts;
    const auto choice = static_cast<int>(display);
    // A choice without a state text falls back to the name: with two texts, display value 2 is
    // already out of range.
    if (hoveringValue && choice >= 0 && choice < static_cast<int>(stateTexts.size()))
        setStoredTooltip(String(stateTexts[static_cast<std::size_t>(choice)]));
    else
        setStoredTooltip(getDisplayName());
}
} // namespace juce
