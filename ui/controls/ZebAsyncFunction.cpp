#include "ui/controls/ZebAsyncFunction.h"

#include <utility>

namespace juce::ZebHelpers
{
AsyncFunction::AsyncFunction(std::function<void()> f) : function(std::move(f)) {}

AsyncFunction::~AsyncFunction()
{
    stopTimer();
}

void AsyncFunction::startTimer(int delayMilliseconds)
{
    due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMilliseconds);
    Timer::startTimer(delayMilliseconds);
}

void AsyncFunction::timerCallback()
{
    // juce's timers count down from their thread's last turn, which may come before the start: a
    // late message thread gets the call early, and it waits for the rest.
    const auto early = due - std::chrono::steady_clock::now();
    if (early > std::chrono::steady_clock::duration::zero())
    {
        Timer::startTimer(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(early).count()));
        return;
    }
    stopTimer();
    if (function)
        function();
}
} // namespace juce::ZebHelpers
