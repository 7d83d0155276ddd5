// The triple buffer between the message thread and a painter: what a take returns, and that a
// consumer never sees a torn, reused or older record while a producer publishes at full speed.

#include "ui/foundation/KRNDataMover.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace data_mover_tests {

namespace
{
struct Record
{
    int value = 0;
    std::vector<int> items;
};
} // namespace

TEST(DataMover, TakeReturnsTheNewestPublication)
{
    KRNDataMover<Record> mover;
    EXPECT_EQ(mover.take(), nullptr);

    mover.staging.value = 1;
    mover.publish();
    const Record* first = mover.take();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 1);
    EXPECT_EQ(mover.take(), first) << "nothing new: the same record again";

    for (int value : {2, 3, 4})
    {
        mover.staging.value = value;
        mover.staging.items.push_back(value);
        mover.publish();
    }
    const Record* newest = mover.take();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->value, 4);
    EXPECT_EQ(newest->items, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(mover.take()->value, 4);

    // The producer keeps editing and publishing; the record the consumer holds stays as it was.
    mover.staging.value = 5;
    mover.staging.items.clear();
    mover.publish();
    mover.staging.value = 6;
    mover.publish();
    EXPECT_EQ(newest->value, 4);
    EXPECT_EQ(newest->items, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(mover.take()->value, 6);
}

// The producer writes an increasing sequence number into every field of each record. The
// consumer checks that every record it takes has all fields equal (not torn), that the numbers
// never go back, and that the record it holds does not change while it holds it (its slot is
// not reused). Run by hand under ThreadSanitizer as well (-DSANITIZE=thread).
TEST(DataMover, ConcurrentPublishAndTakeNeverTearOrGoBack)
{
    constexpr std::uint32_t last = 200000;
    using Wide = std::array<std::uint32_t, 64>;
    KRNDataMover<Wide> mover;
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> sharedTakes{0};

    std::thread producer([&] {
        std::uint64_t takesBefore = 0;
        for (std::uint32_t sequence = 1; sequence <= last && !stop.load(); ++sequence)
        {
            mover.staging.fill(sequence);
            mover.publish();
            // Now and then the producer lets the consumer take one, so that the two really
            // overlap however the threads are scheduled.
            if (sequence % 10000 == 0)
            {
                while (sharedTakes.load() == takesBefore && !stop.load())
                    std::this_thread::yield();
                takesBefore = sharedTakes.load();
            }
        }
    });

    std::uint32_t seen = 0;
    std::uint64_t takes = 0, torn = 0, backwards = 0, changedWhileHeld = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (seen < last && std::chrono::steady_clock::now() < deadline)
    {
        const Wide* record = mover.take();
        if (record == nullptr)
            continue;
        sharedTakes.store(++takes);
        const Wide held = *record;
        const std::uint32_t sequence = held.front();
        for (const std::uint32_t field : held)
            torn += field != sequence ? 1 : 0;
        backwards += sequence < seen ? 1 : 0;
        seen = std::max(seen, sequence);
        std::this_thread::yield();
        changedWhileHeld += *record != held ? 1 : 0;
    }
    stop = true;
    producer.join();

    EXPECT_EQ(seen, last) << "the last publication was never taken";
    EXPECT_GT(takes, 1u);
    EXPECT_EQ(torn, 0u);
    EXPECT_EQ(backwards, 0u);
    EXPECT_EQ(changedWhileHeld, 0u);
}

}  // namespace data_mover_tests
