// The delay line against a plain history of everything pushed: delay 0, the maximum delay,
// silence at the start and after a reset, and any delay with blocks of any length.
#include "engine/KRNDelay.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace delay_tests {

namespace
{
constexpr unsigned int channels = 2;
constexpr unsigned int blockSize = 32;
constexpr unsigned int maxDelay = 45;

// Pushes blocks into a line and keeps every pushed sample, so reads can be checked against
// a direct look-up: sample j of the latest n frames at a delay d is the one pushed d before.
class DelayFixture
{
public:
    KRNDelay<float> line{channels, blockSize, maxDelay};

    void pushBlock(unsigned int n)
    {
        KRNArrayM<float> block(channels, blockSize);
        for (unsigned int c = 0; c < channels; ++c)
            for (unsigned int j = 0; j < n; ++j)
            {
                block[c][j] = float(mHistory[c].size() + 1) + 0.5f * float(c);
                mHistory[c].push_back(block[c][j]);
            }
        line.push(block, n);
        mLatest = n;
    }

    void forgetHistory()
    {
        for (auto& samples : mHistory)
            samples.clear();
    }

    std::vector<float> read(unsigned int delay, unsigned int channel) const
    {
        KRNArrayM<float> out(channels, blockSize);
        line.read(delay, out, mLatest);
        return std::vector<float>(out[channel], out[channel] + mLatest);
    }

    // What a direct look-up gives; zeros before the first sample pushed.
    std::vector<float> expected(unsigned int delay, unsigned int channel) const
    {
        const auto& samples = mHistory[channel];
        std::vector<float> result;
        for (unsigned int j = 0; j < mLatest; ++j)
        {
            const long i = long(samples.size()) - long(mLatest) + long(j) - long(delay);
            result.push_back(i < 0 ? 0.0f : samples[std::size_t(i)]);
        }
        return result;
    }

private:
    std::vector<float> mHistory[channels];
    unsigned int mLatest = 0;
};

TEST(KRNDelay, DelayZeroReturnsTheBlockJustPushed)
{
    DelayFixture f;
    for (unsigned int n : {blockSize, 7u, blockSize, 1u})
    {
        f.pushBlock(n);
        for (unsigned int c = 0; c < channels; ++c)
            EXPECT_EQ(f.read(0, c), f.expected(0, c));
    }
}

TEST(KRNDelay, TheMaximumDelayReturnsWhatWasPushedThatLongAgo)
{
    DelayFixture f;
    f.pushBlock(blockSize);
    EXPECT_EQ(f.read(maxDelay, 0), std::vector<float>(blockSize, 0.0f)) << "silent after construction";
    for (int block = 0; block < 5; ++block)
    {
        f.pushBlock(blockSize);
        for (unsigned int c = 0; c < channels; ++c)
            EXPECT_EQ(f.read(maxDelay, c), f.expected(maxDelay, c)) << "block " << block;
    }
    EXPECT_NE(f.read(maxDelay, 1), std::vector<float>(blockSize, 0.0f));
    // A delay beyond the line never reads outside it: it gets the oldest frames.
    EXPECT_EQ(f.read(maxDelay + 1000, 1), f.expected(maxDelay, 1));

    f.line.reset();
    f.forgetHistory();
    f.pushBlock(blockSize);
    EXPECT_EQ(f.read(maxDelay, 0), std::vector<float>(blockSize, 0.0f)) << "silent after reset";
    EXPECT_EQ(f.read(0, 0), f.expected(0, 0));
}

TEST(KRNDelay, AnyDelayWithBlocksOfAnyLengthMatchesTheHistory)
{
    DelayFixture f;
    std::mt19937 random(7);
    std::uniform_int_distribution<unsigned int> length(1, blockSize);
    std::uniform_int_distribution<unsigned int> delay(0, maxDelay);
    for (int block = 0; block < 300; ++block)
    {
        f.pushBlock(length(random));
        const unsigned int d = delay(random);
        for (unsigned int c = 0; c < channels; ++c)
            ASSERT_EQ(f.read(d, c), f.expected(d, c)) << "block " << block << ", delay " << d;
    }
}
} // namespace

}  // namespace delay_tests
