// Multichannel ring buffers: contiguous reads across the wrap, refused pushes, and the
// fixed-delay mode as a delay line.
#include "dsp/KRNRingBufferM.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

namespace ring_buffer_tests {

namespace
{
// Reads fillCount() samples in a single run from the read pointer, without any index wrapping. It
// therefore checks the contents and also that they are contiguous.
template <typename T>
std::vector<T> readable(const KRNRingBufferM<T>& ring, unsigned int channel)
{
    const T* first = ring.read(channel);
    return std::vector<T>(first, first + ring.fillCount());
}

// One channel's samples as a pointer table for push.
struct Sources
{
    // The pointers are taken after the samples have moved into the member, so they refer to this
    // object's own storage. A copy of the struct would still point into the original's samples.
    explicit Sources(std::vector<std::vector<double>> samples) : channels(std::move(samples))
    {
        for (auto& channel : channels)
            pointers.push_back(channel.data());
    }
    std::vector<std::vector<double>> channels;
    std::vector<const double*> pointers;
};

TEST(KRNRingBufferM, PlainBufferRefusesWhatDoesNotFitAndReadsContiguously)
{
    KRNRingBufferM<double> ring(1, 4, false);
    EXPECT_EQ(ring.fillCount(), 0u);
    const Sources s({{1, 2, 3, 4, 5}});
    EXPECT_TRUE(ring.push(s.pointers.data(), 0, 3));
    // The arguments after the table are the offset into the source and the count. With 3 of 4
    // places taken, two samples do not fit, and the push is refused whole: fill count and write
    // index stay as they were.
    EXPECT_FALSE(ring.push(s.pointers.data(), 3, 2));
    EXPECT_EQ(ring.fillCount(), 3u);
    EXPECT_EQ(ring.writeIndex(), 3u);
    // Leaves one sample and moves the read index to 2, so the push that was refused now fits.
    ring.pop(2);
    EXPECT_TRUE(ring.push(s.pointers.data(), 3, 2));
    // The write wrapped (positions 3 and 0), yet the three samples read in one run.
    EXPECT_EQ(ring.readIndex(), 2u);
    EXPECT_EQ(ring.writeIndex(), 1u);
    EXPECT_EQ(ring.lastWriteIndex(), 3u);
    EXPECT_EQ(readable(ring, 0), (std::vector<double>{3, 4, 5}));
    // Popping more than is held just empties the buffer: the read index advances by the 3 samples
    // present, from 2 to 5, which wraps to 1 and meets the write index.
    ring.pop(10);
    EXPECT_EQ(ring.fillCount(), 0u);
    EXPECT_EQ(ring.readIndex(), 1u);
}

TEST(KRNRingBufferM, MatchesAQueueOverRandomPushesAndPops)
{
    constexpr unsigned int capacity = 13;
    KRNRingBufferM<float> ring(2, capacity, false);
    std::deque<float> model[2];
    std::mt19937 random(7);
    // The upper limit is one above the capacity, so some pushes are refused even when the buffer
    // is empty.
    std::uniform_int_distribution<unsigned int> size(0, capacity + 1);
    // Float counts whole numbers exactly up to 2^24. At most 2000 steps of 16 values stay far
    // below that, so each sample remains distinct.
    float next = 1.0f;
    for (int step = 0; step < 2000; ++step)
    {
        const unsigned int n = size(random);
        if (random() % 2 == 0)
        {
            // Two leading samples that must not be stored test the source offset. The right
            // channel is the negated left, so swapped channels would show.
            std::vector<float> left(n + 2), right(n + 2);
            for (unsigned int i = 0; i < n + 2; ++i)
            {
                left[i] = next;
                right[i] = -next;
                next += 1.0f;
            }
            const float* sources[] = {left.data(), right.data()};
            // The model never holds more than the capacity, so this unsigned subtraction cannot
            // wrap.
            const bool fits = n <= capacity - model[0].size();
            ASSERT_EQ(ring.push(sources, 2, n), fits);
            for (unsigned int i = 0; fits && i < n; ++i)
            {
                model[0].push_back(left[2 + i]);
                model[1].push_back(right[2 + i]);
            }
        }
        else if (random() % 3 == 0)
        {
            const bool fits = n <= capacity - model[0].size();
            ASSERT_EQ(ring.pushValue(n, 0.5f), fits);
            for (unsigned int i = 0; fits && i < n; ++i)
            {
                model[0].push_back(0.5f);
                model[1].push_back(0.5f);
            }
        }
        else
        {
            ring.pop(n);
            // Stops once the model is empty, matching a pop that asks for more than is held.
            for (unsigned int i = 0; i < n && !model[0].empty(); ++i)
            {
                model[0].pop_front();
                model[1].pop_front();
            }
        }
        ASSERT_EQ(ring.fillCount(), model[0].size());
        for (unsigned int c = 0; c < 2; ++c)
            ASSERT_EQ(readable(ring, c), std::vector<float>(model[c].begin(), model[c].end())) << "step " << step;
    }
}

TEST(KRNRingBufferM, FixedDelayStartsFullOfZerosAndKeepsTheLatestSamples)
{
    KRNRingBufferM<double> ring(1, 4, true);
    EXPECT_TRUE(ring.isFixedDelay());
    EXPECT_EQ(ring.fillCount(), 4u);
    EXPECT_EQ(readable(ring, 0), (std::vector<double>{0, 0, 0, 0}));

    const Sources s({{1, 2, 3, 4, 5, 6, 7, 8, 9}});
    // A full delay accepts the push by giving up its oldest samples: three of the four zeros go
    // and one stays in front of 1, 2, 3.
    EXPECT_TRUE(ring.push(s.pointers.data(), 0, 3));
    EXPECT_EQ(ring.fillCount(), 4u);
    EXPECT_EQ(readable(ring, 0), (std::vector<double>{0, 1, 2, 3}));
    // The history before the latest push of three: one sample.
    EXPECT_EQ(ring.historyLength(), 1u);
    EXPECT_EQ(ring.read(0)[0], 0.0);

    EXPECT_TRUE(ring.push(s.pointers.data(), 3, 2));
    EXPECT_EQ(readable(ring, 0), (std::vector<double>{2, 3, 4, 5}));
    // Capacity 4 less the 2 samples just pushed.
    EXPECT_EQ(ring.historyLength(), 2u);

    // Too long: everything is dropped, nothing written.
    EXPECT_FALSE(ring.push(s.pointers.data(), 0, 5));
    EXPECT_EQ(ring.fillCount(), 0u);
}

TEST(KRNRingBufferM, PushOfNothingMarksTheWritePosition)
{
    KRNRingBufferM<double> ring(1, 4, false);
    const Sources s({{1, 2, 3}});
    ASSERT_TRUE(ring.push(s.pointers.data(), 0, 3));
    EXPECT_EQ(ring.lastWriteIndex(), 0u);
    // An empty push succeeds and stores nothing, but the last write index moves from 0, where the
    // push of three began, to the current position 3.
    EXPECT_TRUE(ring.push(s.pointers.data(), 0, 0));
    EXPECT_EQ(ring.lastWriteIndex(), 3u);
    EXPECT_EQ(ring.writeIndex(), 3u);
    EXPECT_EQ(ring.fillCount(), 3u);
}

TEST(KRNRingBufferM, ClearEmptiesAPlainBufferAndRefillsAFixedDelay)
{
    const Sources s({{1, 2, 3}, {4, 5, 6}});

    KRNRingBufferM<double> plain(2, 3, false);
    ASSERT_TRUE(plain.push(s.pointers.data(), 0, 3));
    plain.clear();
    EXPECT_EQ(plain.fillCount(), 0u);
    EXPECT_EQ(plain.readIndex(), 0u);
    EXPECT_EQ(plain.writeIndex(), 0u);
    EXPECT_EQ(plain.channelData(1)[1], 5.0); // samples are left as they were

    KRNRingBufferM<double> delay(2, 3, true);
    // Puts nonzero samples in the storage first, so the zeros below must come from clear.
    ASSERT_TRUE(delay.push(s.pointers.data(), 0, 2));
    delay.clear();
    EXPECT_EQ(delay.fillCount(), 3u);
    EXPECT_EQ(delay.lastWriteIndex(), 0u);
    for (unsigned int c = 0; c < 2; ++c)
        for (unsigned int i = 0; i < 6; ++i)
            EXPECT_EQ(delay.channelData(c)[i], 0.0);
}
} // namespace

}  // namespace ring_buffer_tests
