// Contiguous history buffer: reads in time order across the wrap, block pushes equal to
// single pushes, clear.
#include "dsp/KRNRealtimeCircBuffer.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace realtime_circ_buffer_tests {

namespace
{
// Copies from offset places after the oldest sample up to the newest, so offset 1 on a size-3
// buffer gives two values. The offset must not exceed size(), or the range would run backwards.
std::vector<double> read(const KRNRealtimeCircBuffer<double>& buffer, unsigned int offset)
{
    const double* p = buffer.getReadPointer(offset);
    return std::vector<double>(p, p + buffer.size() - offset);
}

std::unique_ptr<KRNRealtimeCircBuffer<double>> makeBuffer(unsigned int size)
{
    return std::make_unique<KRNRealtimeCircBufferContiguous<double>>(size);
}

TEST(KRNRealtimeCircBuffer, ReadsTheLastSamplesOldestFirst)
{
    auto buffer = makeBuffer(3);
    // A new buffer already holds a full history of zeros, so reads need no warm-up pushes.
    EXPECT_EQ(read(*buffer, 0), (std::vector<double>{0, 0, 0}));
    for (double v : {1.0, 2.0, 3.0})
        buffer->push(&v);
    EXPECT_EQ(read(*buffer, 0), (std::vector<double>{1, 2, 3}));
    const double four = 4.0;
    buffer->push(&four);
    EXPECT_EQ(read(*buffer, 0), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(read(*buffer, 1), (std::vector<double>{3, 4}));
    // The pointer is to the older of the two samples, so index 1 is the latest push.
    const double* newest = buffer->getNewest(2);
    EXPECT_EQ(newest[0], 3.0);
    EXPECT_EQ(newest[1], 4.0);
}

TEST(KRNRealtimeCircBuffer, BlockPushesMatchSinglePushesAtEveryPhase)
{
    constexpr unsigned int size = 7;
    std::mt19937 random(11);
    // Lengths run from an empty block to one that replaces the whole history. The varying sum of
    // lengths moves the wrap to different places, and the fixed seed keeps a failure repeatable.
    std::uniform_int_distribution<unsigned int> length(0, size);
    auto blocks = makeBuffer(size);
    auto singles = makeBuffer(size);
    // The reference starts with as many zeros as the buffer and drops one sample for each one
    // added, so it stays at seven.
    std::deque<double> model(size, 0.0);
    double next = 1.0;
    for (int step = 0; step < 200; ++step)
    {
        std::vector<double> samples(length(random));
        for (double& s : samples)
            s = next++;
        blocks->pushBlock(samples.data(), static_cast<unsigned int>(samples.size()));
        for (double s : samples)
        {
            singles->push(&s);
            model.push_back(s);
            model.pop_front();
        }
        const std::vector<double> expected(model.begin(), model.end());
        ASSERT_EQ(read(*blocks, 0), expected) << "step " << step;
        ASSERT_EQ(read(*singles, 0), expected) << "step " << step;
    }
}

TEST(KRNRealtimeCircBuffer, BlockEndingAtTheEndOfTheFirstHalfWrapsAsPushDoes)
{
    auto blocks = makeBuffer(4);
    auto singles = makeBuffer(4);
    const double samples[] = {1, 2, 3, 4};
    blocks->pushBlock(samples, 4);
    for (const double& s : samples)
        singles->push(&s);
    // This compares addresses, not values: the full history and the newest four samples must be
    // the same window.
    EXPECT_EQ(blocks->getReadPointer(0), blocks->getNewest(4));
    EXPECT_EQ(read(*blocks, 0), (std::vector<double>{1, 2, 3, 4}));
    // One more push shows whether the block left the write position where four single pushes leave
    // it.
    const double five = 5.0;
    blocks->push(&five);
    singles->push(&five);
    EXPECT_EQ(read(*blocks, 0), read(*singles, 0));
    EXPECT_EQ(read(*blocks, 0), (std::vector<double>{2, 3, 4, 5}));
}

TEST(KRNRealtimeCircBuffer, ClearZeroesTheHistory)
{
    auto buffer = makeBuffer(5);
    const double samples[] = {1, 2, 3};
    buffer->pushBlock(samples, 3);
    buffer->clear();
    EXPECT_EQ(read(*buffer, 0), (std::vector<double>(5, 0.0)));
    // A block shorter than the history leaves two older places visible, so samples surviving the
    // clear would show up before the 1.
    buffer->pushBlock(samples, 3);
    EXPECT_EQ(read(*buffer, 0), (std::vector<double>{0, 0, 1, 2, 3}));
}
} // namespace

}  // namespace realtime_circ_buffer_tests
