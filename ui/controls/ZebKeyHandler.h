#pragma once

#include "ui/controls/ZebInputEnvironment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>

namespace juce
{
// Keeps track of the keys held down on the components it listens to and turns juce's key
// callbacks into two hooks: keyDown when a key goes down (or auto-repeats) and keyUp when it
// comes up, each with the full record of the press. Controls run their keyboard change gestures
// from the first arrow-key press to its release on it. Message thread.
class ZebKeyHandler : public KeyListener
{
public:
    struct KeyRecord
    {
        KeyPress key;
        std::int64_t time = 0;      // ms of the event that produced this record
        std::int64_t pressedAt = 0; // ms of the press
        bool repeat = false;        // the key was already held (auto-repeat)
        Component* origin = nullptr;
    };

    explicit ZebKeyHandler(ZebInputEnvironment environment = {});
    ~ZebKeyHandler() override = default;

    // Every press and auto-repeat on a component the handler listens to.
    bool keyPressed(const KeyPress& key, Component* origin) override;
    // On a release, calls keyUp for every held key that is no longer down, in ascending key-code
    // order; true when any keyUp answered true.
    bool keyStateChanged(bool isKeyDown, Component* origin) override;

    virtual bool keyDown(const KeyRecord&) { return false; }
    virtual bool keyUp(const KeyRecord&) { return false; }
    // Whether key events of this component are the handler's: the component is the handler itself.
    virtual bool isKeyHandlerFor(Component* component);

    // A key is held once keyDown took it; a repeat of a held key is swallowed when repeats are
    // ignored. A key whose keyDown released the held keys stays unrecorded.
    bool handleKeyPress(KeyRecord record);
    // Forgets every held key, then calls keyUp for each in ascending key-code order.
    void releaseAllKeys();
    // Forgets every held key without keyUp calls.
    void forgetHeldKeys();

    void setIgnoreRepeats(bool ignore) { ignoreRepeats = ignore; }
    std::int64_t now() const { return environment.now(); }
    const ZebInputEnvironment& inputEnvironment() const { return environment; }

private:
    ZebInputEnvironment environment;
    // Raised when the held keys were released or forgotten while a hook ran.
    bool handled = false;
    std::map<int, KeyRecord> heldKeys;
    bool ignoreRepeats = false;
};
} // namespace juce
