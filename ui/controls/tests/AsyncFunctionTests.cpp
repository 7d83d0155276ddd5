// The delayed function: one call on the message thread, a full delay after the last start.

#include "ui/controls/ZebAsyncFunction.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace async_function_tests
{

namespace
{
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A one-off call on the message thread at a delay, by juce's own timers.
class Later : public juce::Timer
{
public:
    explicit Later(std::function<void()> f) : function(std::move(f)) {}
    ~Later() override { stopTimer(); }
    void timerCallback() override
    {
        stopTimer();
        function();
        done = true;
    }
    std::function<void()> function;
    bool done = false;
};

class AsyncFunction : public ::testing::Test
{
protected:
    const juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

TEST_F(AsyncFunction, ARestartBeforeItFiresMovesTheCallAFullDelayLater)
{
    constexpr int kDelay = 300;
    int calls = 0;
    Clock::time_point calledAt, restartedAt;
    juce::ZebHelpers::AsyncFunction delayed([&] {
        ++calls;
        calledAt = Clock::now();
    });
    EXPECT_FALSE(delayed.isTimerRunning());

    delayed.startTimer(kDelay);
    Later restart([&] {
        EXPECT_EQ(calls, 0);
        // The message thread comes late to the restart, as on a busy machine: juce's timer thread
        // took its last turn well before it.
        const Clock::time_point lateUntil = Clock::now() + milliseconds(100);
        while (Clock::now() < lateUntil)
        {
        }
        restartedAt = Clock::now();
        delayed.startTimer(kDelay);
    });
    restart.startTimer(150);
    runMessagesUntil([&] { return calls > 0; }, "the delayed call");
    EXPECT_TRUE(restart.done);
    EXPECT_GE(calledAt - restartedAt, milliseconds(kDelay));
    EXPECT_FALSE(delayed.isTimerRunning());

    // It called once; a later timer finds no second call.
    Later after([] {});
    after.startTimer(kDelay + 100);
    runMessagesUntil([&] { return after.done; }, "the later timer");
    EXPECT_EQ(calls, 1);
}

// The one-off delayed call started by a message thread that came late to it: a full delay still.
TEST_F(AsyncFunction, AOneOffCallFromALateMessageThreadWaitsTheFullDelay)
{
    constexpr int kDelay = 300;
    Clock::time_point startedAt, calledAt;
    bool called = false;
    Later start([&] {
        // Busy past juce's timer thread's last turn, as on a loaded machine.
        const Clock::time_point lateUntil = Clock::now() + milliseconds(100);
        while (Clock::now() < lateUntil)
        {
        }
        startedAt = Clock::now();
        juce::ZebHelpers::callAfterFullDelay(kDelay, [&] {
            calledAt = Clock::now();
            called = true;
        });
    });
    start.startTimer(150);
    runMessagesUntil([&] { return called; }, "the delayed call");
    EXPECT_GE(calledAt - startedAt, milliseconds(kDelay));
}

TEST_F(AsyncFunction, DestroyedWhilePendingNeverCalls)
{
    bool called = false;
    auto delayed = std::make_unique<juce::ZebHelpers::AsyncFunction>([&] { called = true; });
    delayed->startTimer(30);
    delayed.reset();

    Later after([] {});
    after.startTimer(200);
    runMessagesUntil([&] { return after.done; }, "the later timer");
    EXPECT_FALSE(called);
}

TEST_F(AsyncFunction, StartingFromInsideTheFunctionSchedulesOneMoreCall)
{
    int calls = 0;
    std::unique_ptr<juce::ZebHelpers::AsyncFunction> delayed;
    delayed = std::make_unique<juce::ZebHelpers::AsyncFunction>([&] {
        if (++calls == 1)
            delayed->startTimer(20);
    });
    delayed->startTimer(20);
    runMessagesUntil([&] { return calls == 2; }, "the second call");
    Later after([] {});
    after.startTimer(150);
    runMessagesUntil([&] { return after.done; }, "the later timer");
    EXPECT_EQ(calls, 2);

    // An empty function only stops the timer.
    juce::ZebHelpers::AsyncFunction empty({});
    empty.startTimer(10);
    runMessagesUntil([&] { return !empty.isTimerRunning(); }, "the empty call");
}

} // namespace async_function_tests
