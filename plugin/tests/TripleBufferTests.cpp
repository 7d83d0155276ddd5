#include "plugin/ZebTripleBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace triple_buffer_tests {

TEST(TripleBuffer, GivesNothingBeforeTheFirstRecord)
{
    ZebTripleBuffer<int> buffer(-1);
    EXPECT_EQ(buffer.take(), nullptr);
}

TEST(TripleBuffer, GivesTheNewestRecordOnceAndNothingStaleAfterwards)
{
    ZebTripleBuffer<int> buffer(0);
    buffer.publish(1);
    buffer.publish(2);
    const auto newest = buffer.take();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(*newest, 2);
    EXPECT_EQ(buffer.take(), nullptr);

    // Interleaved publishing and taking never hands back an older record.
    for (int value = 3; value < 10; ++value)
    {
        buffer.publish(value);
        const auto taken = buffer.take();
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(*taken, value);
        EXPECT_EQ(buffer.take(), nullptr);
    }
}

TEST(TripleBuffer, TakingIntoPlaceCopiesOnlyWhatIsNew)
{
    ZebTripleBuffer<int> buffer(0);
    int target = -1;
    EXPECT_FALSE(buffer.takeInto(target));
    EXPECT_EQ(target, -1);
    for (int value = 1; value <= 300; ++value)
        buffer.publish(value);
    EXPECT_TRUE(buffer.takeInto(target));
    EXPECT_EQ(target, 300);
    target = -1;
    EXPECT_FALSE(buffer.takeInto(target));
    EXPECT_EQ(target, -1);
}

TEST(TripleBuffer, AConsumerOnAnotherThreadSeesRecordsOnlyGrow)
{
    struct Record
    {
        int a = 0;
        int b = 0;
    };
    ZebTripleBuffer<Record> buffer({});
    constexpr int last = 100000;
    std::thread producer([&] {
        for (int value = 1; value <= last; ++value)
            buffer.publish({value, -value});
    });
    int seen = 0;
    while (seen < last)
    {
        if (const auto taken = buffer.take())
        {
            // Whole records, never torn, never going back.
            ASSERT_EQ(taken->b, -taken->a);
            ASSERT_GT(taken->a, seen);
            seen = taken->a;
        }
    }
    producer.join();
}

// After each publish no slot holds anything older than the newest record, whether or not the
// consumer took in between: nothing that the producer let go of is released by it later.
TEST(TripleBuffer, NoSlotKeepsAnOlderRecordAlive)
{
    ZebTripleBuffer<std::shared_ptr<int>> buffer(nullptr);
    std::vector<std::shared_ptr<int>> records;
    for (int value = 0; value < 12; ++value)
    {
        records.push_back(std::make_shared<int>(value));
        buffer.publish(records.back());
        if (value % 3 == 1)
        {
            EXPECT_EQ(**buffer.take(), value);
        }
        for (int older = 0; older < value; ++older)
            EXPECT_EQ(records[static_cast<std::size_t>(older)].use_count(), 1) << older << " after " << value;
    }
}

}  // namespace triple_buffer_tests
