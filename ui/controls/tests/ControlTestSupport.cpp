/*
 * Lets a test drive controls without a screen and see what a plug-in host would hear. Gestures and
 * values from the parameters reach the recorder through the processor's listener calls and are
 * kept in call order. The environment's functions work on the ControlHost's own fields, so a test
 * sets time, keys and focus there and finds requested menus there. Mouse events copy that same
 * clock, so it has to be advanced before an event is made.
 */
#include "ui/controls/tests/ControlTestSupport.h"

#include "product/ParameterSpec.h"
#include "ui/controls/ZebControlPainter.h"

#include <algorithm>

void GestureRecorder::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float normalised)
{
    events.push_back({Event::value, index, normalised});
}

void GestureRecorder::audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index)
{
    events.push_back({Event::begin, index, 0.0f});
}

void GestureRecorder::audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index)
{
    events.push_back({Event::end, index, 0.0f});
}

int GestureRecorder::count(Event::Kind kind, int index) const
{
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const Event& e) { return e.kind == kind && e.index == index; }));
}

// Reading a flag also clears it in one atomic step, so a start is returned once. Bit i stands for
// animations[i]: starts of 0 and 5 give 1 + 32 = 33.
unsigned takeStartedAnimations(juce::ZebControl& control)
{
    unsigned started = 0;
    for (unsigned i = 0; i < control.getPainter().animations.size(); ++i)
        if (control.getPainter().animations[i].restartRequested.exchange(false))
            started |= 1u << i;
    return started;
}

ControlHost::ControlHost() : processor(std::make_unique<ParameterHolder>())
{
    // The processor takes ownership of each parameter. Adding them in index order is what lets
    // parameter(i) find parameter i by its position.
    for (unsigned i = 0; i < parameterCount; ++i)
        processor->addParameter(new juce::ZebAudioParameter(i, parameterSpecs[i].defaultValue));
    processor->addListener(&recorder);
}

ControlHost::~ControlHost()
{
    processor->removeListener(&recorder);
}

juce::ZebAudioParameter& ControlHost::parameter(unsigned index) const
{
    return *static_cast<juce::ZebAudioParameter*>(processor->getParameters()[static_cast<int>(index)]);
}

// The functions capture this, so the ControlHost has to outlive whatever still calls them.
juce::ZebInputEnvironment ControlHost::environment()
{
    juce::ZebInputEnvironment env;
    env.now = [this] { return clock; };
    env.wallClock = [this] { return clock; };
    env.isKeyDown = [this](int code) { return std::find(keysDown.begin(), keysDown.end(), code) != keysDown.end(); };
    env.focusedComponent = [this] { return focused; };
    env.grabFocus = [this](juce::Component& component) { focused = &component; };
    env.showMenu = [this](juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                          juce::ModalComponentManager::Callback* callback) {
        // No menu opens: the entry takes ownership of the callback, and a test can call it with a
        // result of its choice.
        menus.push_back({std::move(menu), options, std::unique_ptr<juce::ModalComponentManager::Callback>(callback)});
    };
    env.giveAwayFocus = [this](juce::Component& component) {
        if (focused == &component)
            focused = nullptr;
    };
    return env;
}

void ControlHost::showParameterValue(juce::ZebControl& control, const juce::ZebAudioParameter& parameter)
{
    control.setDisplayedValue(parameter.getNormalisedValue());
}

namespace
{
// Press position and press time are those of the event itself, so even a drag reports no distance
// and no time since the press; only the dragged flag marks it as one.
juce::MouseEvent mouseEvent(std::int64_t clock, juce::Component& target, int modifiers, int clicks,
                            juce::Point<float> at, bool dragged)
{
    const juce::Time time(clock);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(modifiers),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &target, &target, time, at, time, clicks, dragged);
}
} // namespace

juce::MouseEvent ControlHost::mouse(juce::Component& target, int modifiers, int clicks, juce::Point<float> at)
{
    return mouseEvent(clock, target, modifiers, clicks, at, false);
}

juce::MouseEvent ControlHost::drag(juce::Component& target, int modifiers, juce::Point<float> at)
{
    return mouseEvent(clock, target, modifiers, 1, at, true);
}
