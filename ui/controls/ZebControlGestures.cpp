/*
 * Maps mouse, wheel and arrow keys to value changes. Relative steps go through stepBy in display
 * units, while drags and wheel movement go through valueFromDrag in normalised units. A press is
 * recorded by handleMouseDown, followed by updateDragAnchor while it moves and wound up by
 * mouseUp; pressed, moved, modifiersAtPress and the anchor belong to that one press and are reset
 * together. Keys are handled only while the focus is on the control or inside it, and typed text
 * is committed or cancelled before the focus moves on or an arrow steps the value.
 */
#include "ui/controls/ZebControl.h"

#include "product/ParameterMapping.h"
#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebDragValue.h"
#include "ui/controls/ZebModifiers.h"
#include "ui/controls/ZebValueStepping.h"

#include <cmath>
#include <optional>

namespace juce
{
namespace
{
bool isArrowKey(int code)
{
    return code == KeyPress::upKey || code == KeyPress::downKey || code == KeyPress::leftKey ||
           code == KeyPress::rightKey;
}

bool isUpwardArrow(int code)
{
    return code == KeyPress::upKey || code == KeyPress::rightKey;
}
} // namespace

StepGranularity ZebControl::granularityForModifiers(ModifierKeys modifiers) const
{
    // The juce:: qualifier is needed: unqualified, the name would find this member and not the
    // free function.
    return juce::granularityForModifiers(keyboardModifiers(modifiers), coarseByDefault.load());
}

float ZebControl::nextValueUp(StepGranularity granularity, float display) const
{
    return nextSteppedValue(parameterIndex, granularity, options.wrap, true, display);
}

float ZebControl::nextValueDown(StepGranularity granularity, float display) const
{
    return nextSteppedValue(parameterIndex, granularity, options.wrap, false, display);
}

void ZebControl::increment(ModifierKeys modifiers)
{
    stepBy(true, modifiers);
}

void ZebControl::decrement(ModifierKeys modifiers)
{
    stepBy(false, modifiers);
}

void ZebControl::stepBy(bool up, ModifierKeys modifiers)
{
    cancelTypedEntry();
    const StepGranularity granularity = granularityForModifiers(modifiers);
    const float current = normalisedToDisplay(parameterIndex, displayedValue.load());
    std::optional<float> next = nextSteppedValue(parameterIndex, granularity, options.wrap, up, current);
    // A discrete parameter may not allow every value in its range, so the search goes on until a
    // candidate is both allowed and acceptable for this granularity. If none is found, the value
    // stays as it is.
    if (spec.valueKind == ParameterValueKind::discrete)
        next = nextAcceptedValue(parameterIndex, granularity, options.wrap, up, current, [&](float candidate) {
            return parameter.isValueAllowed(candidate) && acceptsSteppedValue(granularity, current, candidate);
        });
    if (next)
        setFromDisplayValue(false, *next);
}

float ZebControl::valueFromDrag(StepGranularity granularity, float start, float dx, float dy)
{
    const float value = dragValue(spec, granularity, start, dx, dy);
    sendNormalised(value);
    return value;
}

// Returns true when the press is dealt with here and no drag may follow, false once it is recorded
// as the start of a possible drag. On true, pressed is not set, so mouseUp has no tap to count and
// no gesture to close.
bool ZebControl::handleMouseDown(const MouseEvent& event)
{
    mouseDownTime = event.eventTime.toMilliseconds();
    // mouseMove shows the tooltip only while this is set, so after a press it stays away until the
    // pointer enters the control again.
    mouseInside = false;
    if (tooltipShowing)
        showTooltip(false);

    // Only the right button: Ctrl is the fine-drag modifier here.
    if (event.mods.isPopupMenu())
    {
        if (event.originalComponent == this)
            passMouseDownToParent(*this, event);
        return true;
    }

    if (event.getNumberOfClicks() == 2)
    {
        if (doubleClickTakesFocus())
        {
            inputEnvironment().grabFocus(*this);
            return true;
        }
        if (keyEntryMode == KeyEntryMode::singleClick && spec.valueKind != ParameterValueKind::discrete &&
            !tapOptions.clicksTap && !midiLearnActive)
        {
            // This path returns before the per-press gesture below is opened, so the reset brings
            // its own.
            beginGesture(ZebAudioParameter::pointerGesture);
            resetToDefault();
            endGesture(ZebAudioParameter::pointerGesture);
            return true;
        }
    }
    // A single click never leaves the keyboard focus on a control in double-click entry mode, nor
    // the learn target on the control picked before.
    if (keyEntryMode == KeyEntryMode::doubleClick && inputEnvironment().focusedComponent() != this)
        moveFocusToEditor();
    // Returns before pressed is set: while learning, a click picks the control and must not change
    // its value.
    if (midiLearnActive)
        return true;
    if (options.gesturePerPress)
        beginGesture(ZebAudioParameter::pointerGesture);

    pressed = true;
    moved = false;
    modifiersAtPress = keyboardModifiers(event.mods);
    wheel.clear();
    return false;
}

// Returns true when the caller has no movement to apply: no press, no drag, Alt alone held, or an
// anchor just moved. False means the drag goes on from the present anchor. The pressed test comes
// first because modifiersAtPress is empty without a press, and value() would then throw.
bool ZebControl::updateDragAnchor(ModifierKeys modifiers, bool dragging, Point<float> position)
{
    const int keys = keyboardModifiers(modifiers);
    if (!pressed || keys == ZebModifier::alt || !dragging)
        return true;
    if (keys == modifiersAtPress.value())
    {
        moved = true;
        return false;
    }
    // New modifiers: the drag goes on from here with the new granularity, without a jump.
    moved = true;
    modifiersAtPress = keys;
    // Only the coordinate along the control's axis is kept, cut to a whole number; the other one
    // stays 0.
    dragAnchor = spec.horizontal ? std::pair{static_cast<int>(position.x), 0}
                                 : std::pair{0, static_cast<int>(position.y)};
    valueAtAnchor = displayedValue.load();
    return true;
}

bool ZebControl::handleModifierClick(ModifierKeys modifiers)
{
    const int keys = keyboardModifiers(modifiers);
    // A bipolar control tells the two clicks apart by exact match: Alt alone resets, Shift+Alt
    // turns a displayed 12 into -12, and other combinations do nothing. Any other control resets
    // on every combination that contains Alt.
    const bool negate = bipolar && keys == (ZebModifier::shift | ZebModifier::alt);
    const bool reset = bipolar ? keys == ZebModifier::alt : (keys & ZebModifier::alt) != 0;
    if (!negate && !reset)
        return false;

    // With a gesture per press, the press has already opened one and mouseUp will close it, so
    // none is opened inside it.
    const bool ownGesture = !(options.gesturePerPress && pressed);
    if (ownGesture)
        beginGesture(ZebAudioParameter::pointerGesture);
    if (negate)
        setFromDisplayValue(false, -normalisedToDisplay(parameterIndex, displayedValue.load()));
    else
        resetToDefault();
    if (ownGesture)
        endGesture(ZebAudioParameter::pointerGesture);
    return true;
}

bool ZebControl::doubleClickTakesFocus() const
{
    // Parameter 19 is the exception: while MIDI learn is active, a double click on it is handled
    // like a single one.
    return keyEntryMode == KeyEntryMode::doubleClick && !(midiLearnActive && parameterIndex == 19);
}

bool ZebControl::takePressBeforeDrag(const MouseEvent& event)
{
    // Read before handleMouseDown, so that the drag starts from the value shown before the press
    // had any effect.
    const float remembered = getDisplayedValue();
    if (handleMouseDown(event))
        return true;
    valueAtAnchor = remembered;
    return handleModifierClick(event.mods);
}

void ZebControl::mouseDown(const MouseEvent& event)
{
    handleMouseDown(event);
}

void ZebControl::mouseUp(const MouseEvent& event)
{
    if (!pressed)
        return;
    // The tap has to be judged before clearPressState, which resets moved. The order also keeps a
    // tapped value inside the per-press gesture.
    tapOnRelease(event);
    clearPressState();
    if (options.gesturePerPress)
        endGesture(ZebAudioParameter::pointerGesture);
}

void ZebControl::tapOnRelease(const MouseEvent& event)
{
    // A press that turned into a drag is no tap. The time passed on is that of the press, so how
    // long the button is held does not affect the tempo.
    if (tapOptions.clicksTap && tapState && !moved && (keyboardModifiers(event.mods) & ZebModifier::alt) == 0)
        tapTempo(TapState::click, static_cast<double>(mouseDownTime));
}

void ZebControl::clearPressState()
{
    pressed = false;
    moved = false;
    wheel.clear();
    dragAnchor = {};
    valueAtAnchor = {};
    modifiersAtPress = {};
}

void ZebControl::mouseMove(const MouseEvent& event)
{
    if (hitValueArea(event.position) && tooltipsEnabled.load())
    {
        if (mouseInside && !tooltipShowing)
            showTooltip(true);
    }
    else if (tooltipShowing)
    {
        showTooltip(false);
    }
}

void ZebControl::mouseEnter(const MouseEvent&)
{
    if (painter->dataMover.staging.hoverMarkers)
    {
        // Staged and published before the fade starts, so that the painter eases towards the new
        // state.
        painter->dataMover.staging.hovered = true;
        publish();
        startAnimation(hoverFade);
    }
    mouseInside = true;
}

void ZebControl::mouseExit(const MouseEvent&)
{
    if (painter->dataMover.staging.hoverMarkers)
    {
        painter->dataMover.staging.hovered = false;
        publish();
        startAnimation(hoverFade);
    }
    if (tooltipShowing)
        showTooltip(false);
    mouseInside = false;
}

void ZebControl::showTooltip(bool show)
{
    setTooltip(show ? storedTooltip : String());
    tooltipShowing = show;
}

void ZebControl::mouseWheelMove(const MouseEvent& event, const MouseWheelDetails& details)
{
    if (!wheelEnabled.load() || midiLearnActive)
        return;
    if (inputEnvironment().focusedComponent() != this && getMouseClickGrabsKeyboardFocus())
        inputEnvironment().grabFocus(*this);

    const std::int64_t time = event.eventTime.toMilliseconds();
    const StepGranularity granularity = granularityForModifiers(event.mods);
    const bool wideArrows = spec.controlKind == ParameterControlKind::wideArrowSelector;
    const auto motion = wheel.take(time, details, granularity, options.invertWheel, pressed, wideArrows);
    if (!motion)
        return;

    const float d = motion->distance;
    beginGesture(ZebAudioParameter::pointerGesture);
    const float v = parameter.getNormalisedValue();
    // The step's time is recorded for isStepDue, which decides when wide arrows may step again.
    const auto step = [&] {
        stepBy(d > 0.0f, event.mods);
        wheel.recordStep(time);
    };
    if (!wideArrows)
    {
        // The movement as a drag; where it is too small to change the value, one step instead.
        if (valueFromDrag(granularity, v, d, -d) == v)
            step();
        wheel.clear();
    }
    else if (std::isnan(v))
    {
        // A NaN value gives no basis for a step, so the collected movement is dropped.
        wheel.clear();
    }
    else if (wheel.isStepDue(time))
    {
        step();
        wheel.clear();
    }
    // Movement beyond an end of the range is not kept.
    if (!motion->smooth || (d > 0.0f && v >= 1.0f) || (d < 0.0f && v <= 0.0f))
        wheel.clear();
    endGesture(ZebAudioParameter::pointerGesture);
}

bool ZebControl::isKeyHandlerFor(Component* component)
{
    // While keys are suspended the control claims none, whatever component has the focus.
    if (keysSuspended || component == nullptr)
        return false;
    return ZebKeyHandler::isKeyHandlerFor(component);
}

bool ZebControl::hasFocusWithin() const
{
    Component* focused = inputEnvironment().focusedComponent();
    return focused == this || isParentOf(focused);
}

void ZebControl::moveFocusToEditor()
{
    juce::moveFocusToEditor(*this, inputEnvironment());
}

bool ZebControl::keyDown(const KeyRecord& key)
{
    if (!hasFocusWithin())
        return false;
    const int code = key.key.getKeyCode();
    if (code == KeyPress::tabKey)
    {
        commitTypedEntry();
        // Only Shift by itself goes backwards; Tab with any other combination goes forwards.
        moveKeyboardFocusToSibling(keyboardModifiers(key.key.getModifiers()) != ZebModifier::shift);
        return true;
    }
    if (code == KeyPress::returnKey)
    {
        // In single-click mode, Return is used up only if it committed something, so otherwise
        // others can have it. In double-click mode it also ends the keyboard session and is used
        // up in any case.
        const bool applied = commitTypedEntry();
        if (keyEntryMode != KeyEntryMode::doubleClick)
            return applied;
        moveFocusToEditor();
        return true;
    }
    if (code == KeyPress::escapeKey)
    {
        cancelTypedEntry();
        moveFocusToEditor();
        return true;
    }
    if (code == KeyPress::backspaceKey)
        return deleteLastEntryCharacter();
    if (isArrowKey(code))
    {
        cancelTypedEntry();
        arrowKey(key);
        return true;
    }
    return handleTypedCharacter(key.key.getTextCharacter());
}

void ZebControl::arrowKey(const KeyRecord& key)
{
    // Key repeats join the gesture of the first press, so holding an arrow makes one gesture,
    // which keyUp closes.
    if (!key.repeat)
        beginGesture(ZebAudioParameter::keyboardGesture);
    if (isUpwardArrow(key.key.getKeyCode()))
        increment(key.key.getModifiers());
    else
        decrement(key.key.getModifiers());
}

bool ZebControl::keyUp(const KeyRecord& key)
{
    if (!isArrowKey(key.key.getKeyCode()))
        return false;
    endGesture(ZebAudioParameter::keyboardGesture);
    return true;
}
} // namespace juce
