#include "ui/controls/ZebAsyncFunction.h"

#include <utility>

namespace juce::ZebHelpers
{
namespace
{
// Left until due, rounded up to juce's milliseconds; zero or less once due.
int millisecondsUntil(std::chrono::steady_clock::time_point due)
{
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now()).count());
}

// One try of a delayed call: early, it waits for the rest.
struct DueCall
{
    std::chrono::steady_clock::time_point due;
    std::function<void()> function;

    void operator()() const
    {
        if (const int left = millisecondsUntil(due); left > 0)
            Timer::callAfterDelay(left, *this);
        else if (function)
            function();
    }
};
} // namespace

void callAfterFullDelay(int delayMilliseconds, std::function<void()> function)
{
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMilliseconds);
    Timer::callAfterDelay(delayMilliseconds, DueCall{due, std::move(function)});
}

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
    if (const int left = millisecondsUntil(due); left > 0)
    {
        Timer::startTimer(left);
        return;
    }
    stopTimer();
    if (function)
        function();
}
} // namespace juce::ZebHelpers
