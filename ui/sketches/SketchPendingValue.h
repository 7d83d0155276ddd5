#pragma once

#include <atomic>

// A value the message thread hands to the OpenGL thread: the writer stores the value and then
// raises the changed flag with an exchange; the reader lowers the flag with an exchange and reads
// the value only when it was raised, so it never takes a value older than the flag it saw.
template <typename T>
struct PendingValue
{
    void set(T newValue)
    {
        value.store(newValue);
        changed.exchange(true);
    }

    // True, with the value, when it changed since the last take.
    bool take(T& out)
    {
        if (!changed.exchange(false))
            return false;
        out = value.load();
        return true;
    }

    // The value, leaving the changed flag as it is.
    T peek() const { return value.load(); }

    std::atomic<T> value{};
    std::atomic<bool> changed{false};
};
