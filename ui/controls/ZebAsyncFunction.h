#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce::ZebHelpers
{
// Runs a function once on the message thread, a delay after the last startTimer (a start while
// waiting restarts the delay). Message thread only; destroyed while waiting, it never calls.
class AsyncFunction : public Timer
{
public:
    explicit AsyncFunction(std::function<void()> function);
    ~AsyncFunction() override;

    // Stops first, so the function may start the timer again for one more call.
    void timerCallback() override;

private:
    std::function<void()> function;
};
} // namespace juce::ZebHelpers
