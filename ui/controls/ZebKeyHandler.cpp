/*
 * Pairs key presses with their releases through the map of held keys. A press goes through
 * handleKeyPress to keyDown and is recorded only if that takes it; a later state change passes the
 * record to keyUp. The hooks may themselves release or forget keys, so entries leave the map
 * before keyUp runs.
 */
#include "ui/controls/ZebKeyHandler.h"

#include <utility>
#include <vector>

namespace juce
{
ZebKeyHandler::ZebKeyHandler(ZebInputEnvironment env) : environment(std::move(env)) {}

bool ZebKeyHandler::isKeyHandlerFor(Component* component)
{
    return component != nullptr && dynamic_cast<ZebKeyHandler*>(component) == this;
}

bool ZebKeyHandler::keyPressed(const KeyPress& key, Component* origin)
{
    if (!isKeyHandlerFor(origin))
        return false;
    const std::int64_t time = now();
    return handleKeyPress({key, time, time, false, origin});
}

bool ZebKeyHandler::handleKeyPress(KeyRecord record)
{
    const int code = record.key.getKeyCode();
    if (heldKeys.contains(code))
    {
        if (ignoreRepeats)
            return true;
        record.repeat = true;
    }
    // Cleared before the hook and read after it: if keyDown emptied the map, recording this key
    // would make it held again.
    handled = false;
    if (!keyDown(record))
        return false;
    if (handled)
        return true;
    heldKeys.insert_or_assign(code, record);
    return true;
}

bool ZebKeyHandler::keyStateChanged(bool isKeyDown, Component* origin)
{
    if (isKeyDown || !isKeyHandlerFor(origin))
        return false;
    // The codes are copied because keyUp may change the map, which would break an iteration over
    // it.
    std::vector<int> codes;
    for (const auto& [code, record] : heldKeys)
        codes.push_back(code);
    bool anyTaken = false;
    for (const int code : codes)
    {
        // A keyUp may have released the other keys meanwhile.
        const auto held = heldKeys.find(code);
        if (held == heldKeys.end() || environment.isKeyDown(code))
            continue;
        KeyRecord released = held->second;
        released.time = now();
        heldKeys.erase(held);
        // keyUp stands first, since || would skip it once an earlier key had answered true.
        anyTaken = keyUp(released) || anyTaken;
    }
    return anyTaken;
}

void ZebKeyHandler::releaseAllKeys()
{
    handled = true;
    const std::map<int, KeyRecord> released = std::exchange(heldKeys, {});
    for (const auto& [code, record] : released)
    {
        KeyRecord copy = record;
        copy.time = now();
        keyUp(copy);
    }
}

void ZebKeyHandler::forgetHeldKeys()
{
    handled = true;
    heldKeys.clear();
}
} // namespace juce
