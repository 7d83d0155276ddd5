// The hand-over of pending values from the message thread to the OpenGL thread.

#include "testing/Deadlines.h"
#include "ui/sketches/SketchPendingValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace pending_value_tests {

// One thread stores 1 to 5000 while another takes whatever is pending, so values may be skipped
// but must never go backwards.
TEST(SketchPendingValue, ReaderTakesOnlyStoredValuesInIncreasingOrder)
{
    constexpr int rounds = 5000;
    PendingValue<int> pending;
    std::atomic<bool> writerDone{false};
    std::atomic<int> taken{0};
    std::vector<int> seen;

    std::thread reader([&] {
        int value = 0;
        // writerDone is read before changed. In the other order the writer could store the last
        // value and finish between the two reads, and the loop would end with that value untaken.
        while (!writerDone.load() || pending.changed.load())
            if (pending.take(value))
            {
                seen.push_back(value);
                taken.fetch_add(1);
            }
    });
    for (int value = 1; value <= rounds; ++value)
    {
        pending.set(value);
        // Let the reader see some of the values before the next overwrites them.
        if (value % 500 == 0)
        {
            // Each wait ends only once the flag is down, so at least 5000 / 500 = 10 takes happen
            // however the threads are scheduled.
            EXPECT_TRUE(pollUntil([&] { return !pending.changed.load(); }));
        }
    }
    writerDone.store(true);
    reader.join();

    // The join above makes it sound to read the vector here without a lock.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), rounds);
    int previous = 0;
    for (int value : seen)
    {
        EXPECT_GE(value, 1);
        EXPECT_LE(value, rounds);
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_GE(taken.load(), rounds / 500);
}

TEST(SketchPendingValue, ValueIsTakenOnceAndPeekLeavesTheFlag)
{
    PendingValue<bool> pending;
    bool value = false;
    EXPECT_FALSE(pending.take(value));
    pending.set(true);
    EXPECT_TRUE(pending.peek());
    EXPECT_TRUE(pending.take(value));
    EXPECT_TRUE(value);
    // The first take lowered the flag, and the peek before it did not.
    EXPECT_FALSE(pending.take(value));
}

}  // namespace pending_value_tests
