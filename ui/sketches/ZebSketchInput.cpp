/*
 * Routes mouse and key input to the sketch's widgets. A mouse event is hit-tested from the last
 * widget to the first, moved to that widget's origin and delivered; the changes the widgets report
 * gain the gesture begins and ends that bracket them, and the caller applies both lists. A press
 * also picks the keyboard widget, from which Tab and backquote move the focus and arrow keys step
 * controls. Those controls are remembered by key code until the key goes up.
 */
#include "ui/sketches/ZebSketchAbstract.h"

#include "ui/controls/ZebSketchControl.h"

#include <algorithm>

namespace
{
constexpr int paneKind = 4;

// Both the position and the press position move by the same offset, so drag distances survive:
// with offset (100, 40), position (130, 60) and press (110, 50) become (30, 20) and (10, 10),
// still (20, 10) apart. The event component is unchanged, although the coordinates are now the
// widget's.
juce::MouseEvent shifted(const juce::MouseEvent& event, juce::Point<float> offset)
{
    return {event.source,
            event.position - offset,
            event.mods,
            event.pressure,
            event.orientation,
            event.rotation,
            event.tiltX,
            event.tiltY,
            event.eventComponent,
            event.originalComponent,
            event.eventTime,
            event.mouseDownPosition - offset,
            event.mouseDownTime,
            event.getNumberOfClicks(),
            event.mouseWasDraggedSinceMouseDown()};
}

bool isArrowKey(int code)
{
    return code == juce::KeyPress::upKey || code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey ||
           code == juce::KeyPress::rightKey;
}
} // namespace

// Only widgets on the sliding panel take the pane offset, and only in x. Hit tests and event
// translation both use this origin, so they agree as long as the offset holds still.
juce::Point<float> ZebSketchAbstract::originOf(const KRNSketch& widget) const
{
    const float offset = widget.layout->panel == paneKind ? paneOffset.load() : 0.0f;
    return {widget.layout->bounds.x + offset, widget.layout->bounds.y};
}

bool ZebSketchAbstract::hitsWidget(const KRNSketch& widget, juce::Point<float> position) const
{
    // An area that shows a parameter takes no mouse input.
    if (widget.layout->showsParameter)
        return false;
    // std::all_of is true for an empty range, so without the empty test a widget that has no
    // layers could never be hit.
    if (!widget.layers.empty() &&
        std::all_of(widget.layers.begin(), widget.layers.end(), [](const auto& layer) { return layer.hidden; }))
        return false;
    if (widget.layout->paneFlag && (!paneOpen.load() || isOutsidePane(widget)))
        return false;
    const auto relative = position - originOf(widget);
    return widget.contains(relative.x, relative.y);
}

// Appends to both lists without clearing them; the caller empties them once applied. The result
// says whether a widget lies under the press position, not whether it took the event. JUCE gives
// plain moves their current position as press position, so hovering uses the same test.
bool ZebSketchAbstract::handleMouse(int kind, const juce::MouseEvent& event, std::vector<SketchChange>& changes,
                                    std::vector<SketchGesture>& gestures)
{
    // A drag and a release carry the press position: the pressed widget gets them wherever the
    // pointer is now.
    int hit = -1;
    // Runs backwards and stops at the first hit, so the later widget wins where two overlap.
    for (int i = static_cast<int>(widgets.size()) - 1; i >= 0 && hit < 0; --i)
        if (hitsWidget(*widgets[static_cast<std::size_t>(i)], event.mouseDownPosition))
            hit = i;

    if (hit < 0)
    {
        if (hasHovered)
            sendMouseToWidget(hoveredWidget, SketchMouse::exit, event, changes);
        hasHovered = false;
        hoveredWidget = -1;
    }
    else
    {
        bool deliver = true;
        if (hasHovered && hoveredWidget != hit)
        {
            sendMouseToWidget(hoveredWidget, SketchMouse::exit, event, changes);
            hasHovered = false;
            hoveredWidget = -1;
            // The exit has just gone to the widget that was hovered. The hit widget was never
            // entered, so it must not get one too.
            deliver = kind != SketchMouse::exit;
        }
        if (deliver)
        {
            // A widget sees an enter before anything else. A move that slides from widget 2 to
            // widget 5 becomes exit to 2, enter to 5, move to 5.
            if (!hasHovered && kind != SketchMouse::enter)
                sendMouseToWidget(hit, SketchMouse::enter, event, changes);
            sendMouseToWidget(hit, kind, event, changes);
            hasHovered = kind != SketchMouse::exit;
            hoveredWidget = hasHovered ? hit : -1;
            lastMouseKind = kind;
        }
    }

    // openGestures outlives the event, so a press and three drags that all change parameter 7 give
    // one begin. Two changes of 7 in the same event also give one.
    for (const SketchChange& change : changes)
    {
        if (std::find(openGestures.begin(), openGestures.end(), change.parameterIndex) != openGestures.end())
            continue;
        gestures.push_back({change.parameterIndex, true});
        openGestures.push_back(change.parameterIndex);
    }
    // Runs after the loop above, so a change made by the release itself still gets its begin
    // before its end.
    if (kind == SketchMouse::up)
    {
        for (unsigned parameter : openGestures)
            gestures.push_back({parameter, false});
        openGestures.clear();
    }
    return hit >= 0;
}

bool ZebSketchAbstract::sendMouseToWidget(int index, int kind, const juce::MouseEvent& event,
                                          std::vector<SketchChange>& changes)
{
    KRNSketch& widget = *widgets.at(static_cast<std::size_t>(index));
    // Keys still held belong to the old keyboard widget, so they are released before the press can
    // choose another.
    if (kind == SketchMouse::down)
        releaseAllKeys();
    const bool taken = widget.mouseEvent(kind, shifted(event, originOf(widget)), changes);
    if (!taken || kind != SketchMouse::down ||
        dynamic_cast<juce::ZebSketchControl*>(event.originalComponent) != nullptr)
        return taken;
    // In double-click mode a single press only takes the keyboard away: with widget 2 active, a
    // first click on 4 stores -1 and the second stores 4. A single click on 2 leaves it active.
    if (!doubleClickKeyMode.load() || event.getNumberOfClicks() >= 2)
        keyboardWidget.store(index);
    else if (keyboardWidget.load() != index)
        keyboardWidget.store(-1);
    return taken;
}

bool ZebSketchAbstract::keyDown(const KeyRecord& key)
{
    const int index = keyboardWidget.load();
    // The index is stored apart from the widget list, so it is checked on use; -1 means that no
    // widget has the keyboard.
    if (index < 0 || static_cast<std::size_t>(index) >= widgets.size())
        return false;
    KRNSketch& widget = *widgets[static_cast<std::size_t>(index)];
    const int code = key.key.getKeyCode();
    if (code == juce::KeyPress::tabKey)
        return moveKeyboardFocus(widget, !key.key.getModifiers().isShiftDown());
    // Escape is consumed even when there is no origin to move the focus from.
    if (code == juce::KeyPress::escapeKey)
    {
        if (key.origin != nullptr)
            juce::moveFocusToEditor(*key.origin, inputEnvironment());
        return true;
    }
    // Backquote goes backwards like Shift+Tab, but falls back to the origin's sibling and is
    // consumed whether or not the focus moved.
    if (key.key.getTextCharacter() == '`')
    {
        if (!moveKeyboardFocus(widget, false) && key.origin != nullptr)
            key.origin->moveKeyboardFocusToSibling(false);
        return true;
    }
    return forwardArrowKey(widget, key);
}

bool ZebSketchAbstract::keyUp(const KeyRecord& key)
{
    const auto entry = heldKeyControls.find(key.key.getKeyCode());
    if (entry == heldKeyControls.end())
        return false;
    // The list is moved out and its entry erased before any control runs, so the loop does not
    // depend on the map while the controls' own code executes.
    const std::vector<int> controls = std::move(entry->second);
    heldKeyControls.erase(entry);
    // Controls are kept as parameter indices and looked up again here, so one that can no longer
    // be found is skipped.
    for (int index : controls)
        if (juce::ZebControl* control = controlLookup ? controlLookup(static_cast<unsigned>(index)) : nullptr)
            control->keyUp(key);
    return true;
}

bool ZebSketchAbstract::moveKeyboardFocus(KRNSketch& widget, bool forward)
{
    const KRNChecked<int> parameter = widget.getFocusParameter();
    if (!parameter.isValid() || !controlLookup)
        return false;
    juce::ZebControl* control = controlLookup(static_cast<unsigned>(parameter.value()));
    if (control == nullptr)
        return false;
    const auto traverser = control->createKeyboardFocusTraverser();
    if (traverser == nullptr)
        return false;
    juce::Component* next = traverser->getNextComponent(control);
    // The backward target is the component before the next one, not the one before the control.
    // Without a next component, neither direction moves.
    juce::Component* target = forward ? next : (next != nullptr ? traverser->getPreviousComponent(next) : nullptr);
    if (target == nullptr)
        return false;
    inputEnvironment().grabFocus(*target);
    return true;
}

bool ZebSketchAbstract::forwardArrowKey(KRNSketch& widget, const KeyRecord& key)
{
    const int code = key.key.getKeyCode();
    if (!isArrowKey(code))
        return false;
    std::vector<int> changed;
    widget.keyPressed(key.key, changed);
    // operator[] creates the entry if needed. On a key repeat it returns the list from the earlier
    // presses, which then grows.
    std::vector<int>& held = heldKeyControls[code];
    bool found = false;
    for (int index : changed)
    {
        juce::ZebControl* control = controlLookup ? controlLookup(static_cast<unsigned>(index)) : nullptr;
        if (control == nullptr)
            continue;
        // The control steps without having the keyboard focus; its first press opens a gesture.
        control->arrowKey(key);
        held.push_back(index);
        found = true;
    }
    // Drops an entry that operator[] made for nothing. This ends the life of held, so it must not
    // be used afterwards. A repeat that steps no control keeps the earlier entry but still returns
    // false.
    if (held.empty())
        eraseHeldKey(code);
    return found;
}

void ZebSketchAbstract::eraseHeldKey(int keyCode)
{
    heldKeyControls.erase(keyCode);
}
