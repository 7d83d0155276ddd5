#pragma once

#include <atomic>

namespace juce
{
// The window's view of a parameter: a changed flag that the window's timer takes on every tick,
// with the current and the previous normalised value. Message thread only, except the flag,
// which any thread that sets a value raises.
class ZebAudioParameterUI
{
public:
    virtual ~ZebAudioParameterUI() = default;

    // When the value was set since the last take: clears the flag, writes the current and the
    // previous normalised value and returns true. Otherwise returns false and writes nothing.
    virtual bool takeChangedValue(float& current, float& previous) = 0;

    virtual float getNormalisedValue() const = 0;

protected:
    std::atomic<bool> changed{false};
};
} // namespace juce
