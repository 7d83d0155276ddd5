/*
 * Checks a fixed-size ring that passes callbacks from a pushing side to a draining side, which
 * runs them on an owner object. The jobs append their ids to a log, so comparing that log with a
 * counted sequence shows loss, repetition and reordering at once. A full ring refuses a push
 * instead of overwriting, and the pusher has to look at the result.
 */
#include "plugin/ZebLockFreeCallbackRing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace callback_ring_tests {

namespace
{
struct Log
{
    std::vector<int> ran;
};

using Ring = LockFreeCallbackRing<Log>;

Ring::Callback recording(int id)
{
    return [id](Log* log) { log->ran.push_back(id); };
}

std::vector<int> upTo(int count, int first = 0)
{
    std::vector<int> ids;
    for (int id = first; id < first + count; ++id)
        ids.push_back(id);
    return ids;
}
} // namespace

TEST(CallbackRing, HoldsOneJobLessThanItsSlotsAndRunsThemInOrder)
{
    Ring ring(false);
    Log log;
    for (int id = 0; id < Ring::capacity - 1; ++id)
        EXPECT_TRUE(ring.push(recording(id)));
    // One slot stays free, so a ring of 100 slots is full at 99 jobs.
    EXPECT_FALSE(ring.push(recording(999)));
    ring.drain(&log);
    EXPECT_EQ(log.ran, upTo(Ring::capacity - 1));
}

TEST(CallbackRing, IndicesWrapPastTheLastSlot)
{
    Ring ring(false);
    Log log;
    // 60 + 60 pushes pass slot 99 and start again at slot 0.
    for (int round = 0; round < 2; ++round)
    {
        // The ids run on across the rounds, 0 to 59 and then 60 to 119, so the log must equal one
        // unbroken sequence.
        for (int id = 0; id < 60; ++id)
            ASSERT_TRUE(ring.push(recording(round * 60 + id)));
        ring.drain(&log);
    }
    EXPECT_EQ(log.ran, upTo(120));
    // After the wrap the ring still holds 99 and refuses the 100th.
    for (int id = 0; id < Ring::capacity - 1; ++id)
        ASSERT_TRUE(ring.push(recording(id)));
    EXPECT_FALSE(ring.push(recording(0)));
}

TEST(CallbackRing, SkipsAnEmptyJobWithoutStopping)
{
    Ring ring(false);
    Log log;
    ring.push(recording(1));
    ring.push(Ring::Callback());
    ring.push(recording(2));
    ring.drain(&log);
    EXPECT_EQ(log.ran, (std::vector<int>{1, 2}));
}

TEST(CallbackRing, AJobPushedWhileDrainingRunsOnce)
{
    Ring ring(false);
    Log log;
    ring.push([&ring](Log* owner) {
        owner->ran.push_back(1);
        ring.push(recording(2));
    });
    ring.drain(&log);
    // The second drain makes the test hold whether the inner job runs within the first drain or
    // waits for the next; either way it may run only once.
    ring.drain(&log);
    EXPECT_EQ(log.ran, (std::vector<int>{1, 2}));
}

TEST(CallbackRing, DiscardDropsTheWaitingJobsWithoutRunningThemAndKeepsLaterOnes)
{
    Ring ring(false);
    Log log;
    // Past the last slot, so that the indices have wrapped when the ring is emptied.
    for (int id = 0; id < Ring::capacity - 10; ++id)
        ASSERT_TRUE(ring.push(recording(id)));
    ring.drain(&log);
    log.ran.clear();
    // The 90 earlier jobs used slots 0 to 89, so these 20 lie in slots 90 to 99 and 0 to 9.
    for (int id = 0; id < 20; ++id)
        ASSERT_TRUE(ring.push(recording(id)));
    ring.discard();
    ring.drain(&log);
    EXPECT_TRUE(log.ran.empty());
    ASSERT_TRUE(ring.push(recording(500)));
    ASSERT_TRUE(ring.push(recording(501)));
    ring.drain(&log);
    EXPECT_EQ(log.ran, (std::vector<int>{500, 501}));
}

TEST(CallbackRing, AGatedRingTakesJobsOnlyWhileItsConsumerIsThere)
{
    Ring gated(true);
    EXPECT_FALSE(gated.canPush());
    gated.setConsumerActive(true);
    EXPECT_TRUE(gated.canPush());
    gated.setConsumerActive(false);
    EXPECT_FALSE(gated.canPush());
    EXPECT_TRUE(Ring(false).canPush());
}

TEST(CallbackRing, JobsCrossFromOneThreadToAnotherInOrder)
{
    Ring ring(false);
    Log log;
    constexpr int total = 20000;
    std::thread producer([&] {
        // The id moves on only after a successful push, so a job refused by a full ring is offered
        // again and none is skipped.
        for (int id = 0; id < total;)
        {
            if (ring.push(recording(id)))
                ++id;
            else
                std::this_thread::yield();
        }
    });
    // Only this thread runs jobs and touches the log, which therefore needs no lock.
    while (log.ran.size() < static_cast<std::size_t>(total))
        ring.drain(&log);
    producer.join();
    EXPECT_EQ(log.ran, upTo(total));
}

}  // namespace callback_ring_tests
