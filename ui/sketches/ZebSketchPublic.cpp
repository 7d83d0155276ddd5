/*
 * Feeds the message thread's mouse, key and file input to the sketch and turns the changes it asks
 * for into parameter writes. A mouse event passes through dispatchMouse, where the sketch fills
 * the shared change and gesture lists, the cursor and focus follow, and the lists are applied or
 * dropped; a miss goes to the parent component. State for the next frame is left in atomics and a
 * data mover. hasPendingWork reports whether a frame is due, and frameRequested records that one
 * is coming.
 */
#include "ui/sketches/ZebSketchPublic.h"

#include "ui/controls/ZebSketchControl.h"

#include <algorithm>

namespace
{
constexpr std::size_t changeCapacity = 24;
constexpr std::size_t gestureCapacity = 48;
constexpr float hostRingOutset = 2.5f;
// Modifier bits of a change's flags word that do not choose the step.
constexpr std::uint32_t ignoredFlagBits = 0x70;

// Flags are compared as whole values once the ignored bits are gone: 0x11 becomes 1, which is
// coarse normally and normal under the coarse setting, while 0x48 becomes 8, which is fine. Any
// other value, such as 9, takes the last line, where the setting works the other way round.
StepGranularity granularityOf(const SketchChange& change, bool coarse)
{
    if (!change.step)
        return StepGranularity::fine;
    const std::uint32_t u = change.flags & ~ignoredFlagBits;
    if (u == 8)
        return StepGranularity::fine;
    if (u == 1)
        return coarse ? StepGranularity::normal : StepGranularity::coarse;
    return coarse ? StepGranularity::coarse : StepGranularity::normal;
}

// No hub counts as zero pushes, which matches the initial deliveredPushes, so a missing hub does
// not ask for a frame at the start.
std::uint64_t meterPushes(const std::shared_ptr<MeterMessaging>& hub)
{
    return hub != nullptr ? hub->pushCount() : 0;
}
} // namespace

ZebSketchPublic::ZebSketchPublic(juce::AudioProcessor& processor, bool gpu, SketchFactory sketchFactory,
                                 juce::ZebInputEnvironment inputEnvironment)
    : juce::ZebFocusRing(-1), gpuEnabled(gpu), factory(sketchFactory ? std::move(sketchFactory) : bareSketch),
      environment(std::move(inputEnvironment))
{
    focusRingData->outset = hostRingOutset;
    const auto& list = processor.getParameters();
    // Stops at the shorter of the two lists. Entries past the end, or of another parameter class,
    // stay null, and the code that applies changes does not test for that: each index a sketch
    // changes must have a ZebAudioParameter.
    for (unsigned i = 0; i < numParameters && i < static_cast<unsigned>(list.size()); ++i)
        parameters[i] = dynamic_cast<juce::ZebAudioParameter*>(list[static_cast<int>(i)]);
    lastAudioParams = ZevSketchAudioParams{};
    // Lets ordinary events run without allocating; the gesture list has room for a begin and an
    // end for each of 24 changes. Larger events simply grow the vectors.
    changes.reserve(changeCapacity);
    gestures.reserve(gestureCapacity);
    setWantsKeyboardFocus(true);
    setMouseClickGrabsKeyboardFocus(true);
}

ZebSketchPublic::~ZebSketchPublic()
{
    // The controls are shared and may outlive this host, while the forwarder is a member that dies
    // with it, so it has to leave their listener lists first.
    for (const auto& control : sketchControls)
        control->removeKeyListener(&forwarder);
    destroySketch();
}

std::unique_ptr<ZebSketchAbstract> ZebSketchPublic::bareSketch(const ZebSketchAbstract::Settings& settings,
                                                               const ZevSketchAudioParams&,
                                                               const std::shared_ptr<MeterMessaging>&)
{
    return std::make_unique<ZebSketchAbstract>(settings);
}

void ZebSketchPublic::destroySketch()
{
    // Waits for an input handler that is still using the sketch.
    const std::lock_guard lock(mutex);
    sketch.reset();
}

// This handler and the five below share one pattern: an event that hits no widget, or finds no
// sketch, is offered to the parent as if this component were not there.
void ZebSketchPublic::mouseEnter(const juce::MouseEvent& event)
{
    if (!dispatchMouse(SketchMouse::enter, event))
        passMouseToParent(SketchMouse::enter, event);
}

void ZebSketchPublic::mouseExit(const juce::MouseEvent& event)
{
    if (!dispatchMouse(SketchMouse::exit, event))
        passMouseToParent(SketchMouse::exit, event);
}

void ZebSketchPublic::mouseDown(const juce::MouseEvent& event)
{
    if (!dispatchMouse(SketchMouse::down, event))
        passMouseToParent(SketchMouse::down, event);
}

void ZebSketchPublic::mouseUp(const juce::MouseEvent& event)
{
    if (!dispatchMouse(SketchMouse::up, event))
        passMouseToParent(SketchMouse::up, event);
}

void ZebSketchPublic::mouseMove(const juce::MouseEvent& event)
{
    if (!dispatchMouse(SketchMouse::move, event))
        passMouseToParent(SketchMouse::move, event);
}

void ZebSketchPublic::mouseDrag(const juce::MouseEvent& event)
{
    if (!dispatchMouse(SketchMouse::drag, event))
        passMouseToParent(SketchMouse::drag, event);
}

void ZebSketchPublic::passMouseToParent(int kind, const juce::MouseEvent& event)
{
    juce::Component* parent = getParentComponent();
    if (parent == nullptr)
        return;
    // The parent expects coordinates in its own space.
    const auto relative = event.getEventRelativeTo(parent);
    switch (kind)
    {
    case SketchMouse::enter: parent->mouseEnter(relative); break;
    case SketchMouse::exit: parent->mouseExit(relative); break;
    case SketchMouse::down: parent->mouseDown(relative); break;
    case SketchMouse::up: parent->mouseUp(relative); break;
    case SketchMouse::move: parent->mouseMove(relative); break;
    default: parent->mouseDrag(relative); break;
    }
}

bool ZebSketchPublic::dispatchMouse(int kind, const juce::MouseEvent& event)
{
    // Held to the end, so the sketch cannot be replaced while its changes are applied. The mutex
    // is recursive, so a host callback that re-enters on this thread does not deadlock.
    const auto lock = inputLock();
    if (sketch == nullptr)
    {
        for (unsigned parameter : gesturesToEnd)
            parameters.at(parameter)->endGesture(juce::ZebAudioParameter::pointerGesture);
        gesturesToEnd.clear();
        // An unset cursor restores the component's own.
        updateMouseCursor({});
        return false;
    }
    const bool hit = sketch->handleMouse(kind, event, changes, gestures);
    KRNChecked<juce::MouseCursor> cursor;
    // Read after handleMouse, which updates the hover state. After an exit or a miss nothing is
    // hovered, so the cursor stays unset and any override is undone.
    if (sketch->hasHovered && sketch->hoveredWidget >= 0)
        cursor = sketch->widgets.at(static_cast<std::size_t>(sketch->hoveredWidget))->getMouseCursor();
    updateMouseCursor(cursor);
    if (!hit)
        return false;
    // Comes after handleMouse, since the press decides the keyboard widget that moveFocusOnPress
    // reads. Presses that began in a child component leave the focus alone.
    if (kind == SketchMouse::down && event.originalComponent == this)
        moveFocusOnPress(event);
    // A blocked edit still counts as handled, so the parent does not get it. The lists must be
    // emptied here, or the next event would append to them and apply stale changes.
    if (sketchEditsBlocked)
    {
        changes.clear();
        gestures.clear();
        return true;
    }
    applyChanges();
    return true;
}

void ZebSketchPublic::updateMouseCursor(const KRNChecked<juce::MouseCursor>& cursor)
{
    if (cursor.isValid())
    {
        // Saved only on the first override. Going from the normal cursor to widget A's and then
        // B's must restore the normal one, not A's.
        if (!overridingCursor)
        {
            savedCursor = getMouseCursor();
            overridingCursor = true;
        }
        setMouseCursor(cursor.value());
    }
    else if (overridingCursor)
    {
        setMouseCursor(savedCursor);
        overridingCursor = false;
    }
}

// Needs the lock held and a sketch present. With no keyboard widget, the focus goes to the editor;
// otherwise this component takes it, unless it already has it.
void ZebSketchPublic::moveFocusOnPress(const juce::MouseEvent&)
{
    if (sketch->keyboardWidget.load() == -1)
        juce::moveFocusToEditor(*this, environment);
    else if (environment.focusedComponent() != this)
        environment.grabFocus(*this);
}

// Applies one event in three passes: all begins, all values, all ends. A release that carries the
// first change of parameter 7 thus reaches the host as begin, value, end. An index beyond the
// parameter array throws through at().
void ZebSketchPublic::applyChanges()
{
    const bool coarse = granularity.peek() == 1;
    for (const SketchGesture& gesture : gestures)
        if (gesture.begin)
            parameters.at(gesture.parameterIndex)->beginGesture(juce::ZebAudioParameter::pointerGesture);
    for (const SketchChange& change : changes)
    {
        auto* parameter = parameters.at(change.parameterIndex);
        parameter->setValueNotifyingHost(
            juce::ZebControl::quantiseNormalised(change.parameterIndex, granularityOf(change, coarse), change.value));
    }
    changes.clear();
    for (const SketchGesture& gesture : gestures)
        if (!gesture.begin)
            parameters.at(gesture.parameterIndex)->endGesture(juce::ZebAudioParameter::pointerGesture);
    gestures.clear();
}

void ZebSketchPublic::filesDropped(const juce::StringArray& files, int x, int y)
{
    const auto lock = inputLock();
    if (sketch == nullptr)
        return;
    // The sketch handles the drop even while edits are blocked; only the resulting parameter
    // changes are discarded.
    sketch->filesDropped(files, x, y, changes);
    if (!sketchEditsBlocked)
    {
        // A drop has no press and release to bracket it, so each change gets a gesture of its own,
        // and its value is always quantised at the fine step.
        for (const SketchChange& change : changes)
        {
            auto* parameter = parameters.at(change.parameterIndex);
            parameter->beginGesture(juce::ZebAudioParameter::programmaticGesture);
            parameter->setValueNotifyingHost(
                juce::ZebControl::quantiseNormalised(change.parameterIndex, StepGranularity::fine, change.value));
            parameter->endGesture(juce::ZebAudioParameter::programmaticGesture);
        }
    }
    changes.clear();
}

bool ZebSketchPublic::acceptsFiles(const juce::StringArray& files)
{
    if (files.size() != 1)
        return false;
    // Takes the mutex directly, not through inputLock, so merely asking during a file drag does
    // not call for a frame.
    const std::lock_guard lock(mutex);
    return sketch != nullptr && sketch->isInterestedInFiles(files);
}

bool ZebSketchPublic::keyPressed(const juce::KeyPress& key)
{
    // Returning false, as happens without a sketch, lets JUCE offer the key to the parent
    // component.
    const auto lock = inputLock();
    return sketch != nullptr && sketch->keyPressed(key, this);
}

bool ZebSketchPublic::keyStateChanged(bool isKeyDown)
{
    const auto lock = inputLock();
    return sketch != nullptr && sketch->keyStateChanged(isKeyDown, this);
}

void ZebSketchPublic::focusGained(FocusChangeType)
{
    hasKeyboardFocus.exchange(true);
    // Makes hasPendingState true, so a frame follows that can draw the ring. Only atomics are
    // touched, so no lock is needed.
    inputArrived.exchange(true);
}

std::unique_lock<std::recursive_mutex> ZebSketchPublic::inputLock()
{
    // Set for each input, whether or not a widget takes it, so even a move over empty space counts
    // as pending.
    inputArrived.exchange(true);
    return std::unique_lock(mutex);
}

// Only reads the flags and clears none of them. granularity is absent because it affects mouse
// edits, not frames.
bool ZebSketchPublic::hasPendingState() const
{
    return paneOpen.changed.load() || language.changed.load() || theme.changed.load() || metering.changed.load() ||
           keyEntryMode.changed.load() || focusedControl.changed.load() || parametersChanged.load() ||
           controlStatesChanged.load() || inputArrived.load();
}

bool ZebSketchPublic::hasPendingWork() const
{
    // Tests for a different count, not a larger one, so a new hub that starts lower is noticed
    // too. With 40 recorded and 43 pushed, work is pending until frameRequested records 43.
    return hasPendingState() || (metering.peek() && meterPushes(watchedHub.load()) != deliveredPushes);
}

void ZebSketchPublic::frameRequested()
{
    // Input that arrives after this sets the flag again and so earns a further frame.
    inputArrived.exchange(false);
    deliveredPushes = meterPushes(watchedHub.load());
}

void ZebSketchPublic::focusLost(FocusChangeType)
{
    // The next frame writes an empty ring.
    hasKeyboardFocus.exchange(false);
    const auto lock = inputLock();
    if (sketch == nullptr)
        return;
    // Once the focus is gone the key releases go elsewhere, so held keys are let go here.
    sketch->releaseAllKeys();
    sketch->keyboardWidget.exchange(-1);
}

bool ZebSketchPublic::SketchControlKeyForwarder::forward(juce::Component* origin,
                                                         const std::function<bool(KRNSketch&)>& hook)
{
    const auto lock = host.inputLock();
    if (host.sketch == nullptr)
        return false;
    for (const auto& widget : host.sketch->widgets)
    {
        const auto& controls = widget->sketchControls;
        // Ownership is tested before the hook runs, so only widgets that own the origin see the
        // key. If one declines it, the search goes on.
        if (std::any_of(controls.begin(), controls.end(),
                        [&](const auto& c) { return static_cast<juce::Component*>(c.get()) == origin; }) &&
            hook(*widget))
            return true;
    }
    return false;
}

bool ZebSketchPublic::SketchControlKeyForwarder::keyPressed(const juce::KeyPress& key, juce::Component* origin)
{
    return forward(origin, [&](KRNSketch& widget) { return widget.controlKeyPressed(key, origin); });
}

bool ZebSketchPublic::SketchControlKeyForwarder::keyStateChanged(bool isKeyDown, juce::Component* origin)
{
    return forward(origin, [&](KRNSketch& widget) { return widget.controlKeyStateChanged(isKeyDown, origin); });
}

// Repeating a known state returns early and causes no frame. A first false is still published,
// because a missing entry is not the same as false.
bool ZebSketchPublic::setSketchControlState(int sketchId, unsigned parameter, bool state)
{
    auto& entries = controlStates[sketchId];
    const auto found = entries.find(parameter);
    if (found != entries.end() && found->second == state)
        return state;
    entries[parameter] = state;
    // The whole map is staged, not just the new entry, and the flag is raised only after
    // publishing, so whoever sees the flag finds the new states ready.
    controlStateMover.staging = controlStates;
    controlStateMover.publish();
    controlStatesChanged.exchange(true);
    return state;
}

void ZebSketchPublic::setParameterValues(unsigned index, float latest, float earlier)
{
    // Both halves count: going from (0.5, 0.4) to (0.5, 0.5) raises the flag although the latest
    // value is the same, and a second (0.5, 0.5) does not.
    const auto previous = parameterValues.at(index).exchange({latest, earlier});
    if (previous.first != latest || previous.second != earlier)
        parametersChanged.exchange(true);
}

void ZebSketchPublic::setPaneOffset(float offset)
{
    // Uses a plain lock, because inputLock would make this per-frame write look like input and
    // keep frames coming. Without a sketch the offset is dropped.
    const std::lock_guard lock(mutex);
    if (sketch != nullptr)
        sketch->paneOffset.exchange(offset);
}
