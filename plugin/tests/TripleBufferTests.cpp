#include "plugin/ZebTripleBuffer.h"

#include <gtest/gtest.h>

#include <thread>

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
