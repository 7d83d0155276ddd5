#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

namespace juce
{
// The process's steady clock in whole milliseconds.
std::int64_t steadyMilliseconds();

// What the key handler and the controls ask of the world around them: a monotonic clock in
// milliseconds (key presses, focus changes, typed digits), the wall clock in milliseconds (the
// time base of mouse events, for taps and clicks), whether a key is still down, and the keyboard focus
// (which component has it, giving it to a component, a component giving it away), and showing a
// popup menu, which owns the callback that hears its result. Tests pass
// their own, so that controls that are not on screen (which juce never gives the focus) can be
// driven.
struct ZebInputEnvironment
{
    std::function<std::int64_t()> now = steadyMilliseconds;
    std::function<std::int64_t()> wallClock = [] { return Time::currentTimeMillis(); };
    std::function<bool(int keyCode)> isKeyDown = [](int keyCode) { return KeyPress::isKeyCurrentlyDown(keyCode); };
    std::function<Component*()> focusedComponent = [] { return Component::getCurrentlyFocusedComponent(); };
    std::function<void(Component&)> grabFocus = [](Component& component) { component.grabKeyboardFocus(); };
    std::function<void(Component&)> giveAwayFocus = [](Component& component) { component.giveAwayKeyboardFocus(); };
    std::function<void(PopupMenu, const PopupMenu::Options&, ModalComponentManager::Callback*)> showMenu =
        [](PopupMenu menu, const PopupMenu::Options& options, ModalComponentManager::Callback* callback) {
            menu.showMenuAsync(options, callback);
        };
};
} // namespace juce
