#pragma once

// A value that remembers how it changed since the end of the last audio block: parameter
// states, the host's playing state and the meter hub's activity are all tracked this way.
// For a bool, "up" is false → true.
template <typename T>
struct KRNTrackedValue
{
    T value{};
    // The value before the most recent change; equals value after endBlock.
    T previous{};
    bool changed = false;
    bool wentUp = false;
    bool wentDown = false;

    // A value that counts as changed in the first block, as after construction.
    static KRNTrackedValue fresh(T initial) { return {initial, initial, true, false, false}; }

    // Stores v unless it equals the value. A NaN never equals, so it is always stored; it
    // moves neither up nor down.
    void set(T v)
    {
        if (v == value)
            return;
        wentUp = wentUp || v > value;
        wentDown = wentDown || v < value;
        previous = value;
        value = v;
        changed = true;
    }

    // Forgets the changes of the block that ended.
    void endBlock()
    {
        changed = false;
        wentUp = false;
        wentDown = false;
        previous = value;
    }
};
