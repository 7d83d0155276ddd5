#include "plugin/ZebAsyncUpdateQueue.h"
#include "testing/AllocationProbe.h"
#include "testing/Deadlines.h"

#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>
#include <vector>

namespace async_update_queue_tests {

namespace
{
// A queue whose update requests are counted and announced instead of going to the message system;
// the test then runs the update itself, as the message thread would.
struct CountingQueue
{
    std::atomic<int> requests{0};
    std::counting_semaphore<> requested{0};
    ZebAsyncUpdateQueue queue{[this] {
        ++requests;
        requested.release();
    }};

    // Whether an update was requested by the deadline.
    bool awaitRequest() { return requested.try_acquire_for(testDeadline); }

    // Waits for the request, then runs the update.
    void runRequestedUpdate()
    {
        ASSERT_TRUE(awaitRequest()) << "no update was requested";
        queue.handleAsyncUpdate();
    }
};

ZebAsyncUpdateQueue::Callback recording(std::vector<int>& ran, int id)
{
    return [&ran, id](ZebAsyncUpdateQueue*) { ran.push_back(id); };
}

// Posts callbacks recording 0 … count - 1.
void postRecording(CountingQueue& counting, std::vector<int>& ran, int count)
{
    for (int id = 0; id < count; ++id)
        counting.queue.post(recording(ran, id));
}
} // namespace

TEST(AsyncUpdateQueue, ManyPostsShareOneUpdateThatRunsThemInOrder)
{
    CountingQueue counting;
    std::vector<int> ran;
    postRecording(counting, ran, 10);
    counting.runRequestedUpdate();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(counting.requests.load(), 1);

    // The next post asks for a new update.
    counting.queue.post(recording(ran, 10));
    ASSERT_TRUE(counting.awaitRequest());
    EXPECT_EQ(counting.requests.load(), 2);
}

TEST(AsyncUpdateQueue, TheHundredthWaitingCallbackIsDropped)
{
    CountingQueue counting;
    std::vector<int> ran;
    postRecording(counting, ran, 100);
    counting.runRequestedUpdate();
    ASSERT_EQ(ran.size(), 99u);
    EXPECT_EQ(ran.back(), 98);
}

TEST(AsyncUpdateQueue, APostDuringTheUpdateAsksAgainAndRunsOnce)
{
    CountingQueue counting;
    std::vector<int> ran;
    counting.queue.post([&](ZebAsyncUpdateQueue* queue) {
        ran.push_back(1);
        queue->post(recording(ran, 2));
    });
    counting.runRequestedUpdate();
    counting.runRequestedUpdate();
    EXPECT_EQ(counting.requests.load(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(AsyncUpdateQueue, DestroyedWithCallbacksWaitingRunsNone)
{
    std::vector<int> ran;
    {
        CountingQueue counting;
        counting.queue.post(recording(ran, 1));
        counting.queue.post(recording(ran, 2));
        ASSERT_TRUE(counting.awaitRequest());
    }
    EXPECT_TRUE(ran.empty());
}

TEST(AsyncUpdateQueue, RequestsTheUpdateThroughTheMessageSystem)
{
    // Without a message loop the request stays pending; running it by hand runs the callback.
    juce::ScopedJuceInitialiser_GUI messageSystem;
    std::vector<int> ran;
    ZebAsyncUpdateQueue queue;
    queue.post(recording(ran, 7));
    ASSERT_TRUE(pollUntil([&] { return queue.isUpdatePending(); }));
    queue.handleUpdateNowIfNeeded();
    EXPECT_EQ(ran, (std::vector<int>{7}));
}

TEST(AsyncUpdateQueue, PostingASmallCallbackAllocatesNothing)
{
    if (!AllocationProbe::canCount())
        GTEST_SKIP() << "allocations cannot be counted in this build";
    CountingQueue counting;
    int ran = 0;
    const ZebAsyncUpdateQueue::Callback callback = [&ran](ZebAsyncUpdateQueue*) { ++ran; };
    std::size_t allocations = 0;
    for (int round = 0; round < 3; ++round)
    {
        {
            AllocationProbe::Counter counter;
            for (int post = 0; post < 50; ++post)
                counting.queue.post(callback);
            allocations += counter.count();
        }
        counting.runRequestedUpdate();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(ran, 150);
}

}  // namespace async_update_queue_tests
