#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>

namespace juce::ZebHelpers
{
// Runs a function once on the message thread, a delay after the last startTimer (a start while
// waiting restarts the delay). Message thread only; destroyed while waiting, it never calls.
class AsyncFunction : private Timer
{
public:
    explicit AsyncFunction(std::function<void()> function);
    ~AsyncFunction() override;

    // The call comes no sooner than the delay after this start.
    void startTimer(int delayMilliseconds);
    using Timer::isTimerRunning;
    using Timer::stopTimer;

private:
    // Stops first, so the function may start the timer again for one more call.
    void timerCallback() override;

    std::function<void()> function;
    std::chrono::steady_clock::time_point due;
};

// Calls the function once on the message thread, no sooner than the delay from now, where
// juce's Timer::callAfterDelay may call early on a busy machine.
void callAfterFullDelay(int delayMilliseconds, std::function<void()> function);
} // namespace juce::ZebHelpers
