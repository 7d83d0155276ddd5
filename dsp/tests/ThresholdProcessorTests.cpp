// Threshold segmentation: where the state changes, which hook receives which samples, the hold
// rule across blocks, switching off and on.
#include "dsp/KRNThresholdProcessor.h"
#include "testing/AllocationProbe.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace threshold_processor_tests {

namespace
{
struct Call
{
    int state;
    long start;
    unsigned int length;

    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& c)
{
    return out << "{" << c.state << ", " << c.start << ", " << c.length << "}";
}

// Records every hook call: its state, where its view starts in the block, its length.
class Recorder : public KRNThresholdProcessor<double>
{
public:
    explicit Recorder(unsigned int channels, double rate = 8000.0, unsigned int blockSize = 64)
        : KRNThresholdProcessor<double>({blockSize, rate, nullptr, channels})
    {
    }

    std::vector<Call> run(KRNArrayM<double>& block, unsigned int n)
    {
        mBlock = &block;
        calls.clear();
        process(block, n);
        return calls;
    }

    std::vector<Call> calls;

private:
    void processAbove(KRNArrayM<double>& view, unsigned int length) override { record(1, view, length); }
    void processBelow(KRNArrayM<double>& view, unsigned int length) override { record(0, view, length); }
    void record(int state, KRNArrayM<double>& view, unsigned int length)
    {
        for (unsigned int c = 0; c < view.numChannels(); ++c)
            EXPECT_EQ(view[c] - (*mBlock)[c], view[0] - (*mBlock)[0]) << "channel " << c;
        calls.push_back({state, view[0] - (*mBlock)[0], length});
    }

    KRNArrayM<double>* mBlock = nullptr;
};

KRNArrayM<double> block(unsigned int channels, unsigned int frames)
{
    return KRNArrayM<double>(channels, frames);
}

TEST(KRNThresholdProcessor, SilenceStaysOneBelowSegment)
{
    Recorder p(2);
    p.configure(-100.0, 0.01); // hold 81 samples
    auto b = block(2, 32);
    b[0][5] = 1e-6; // below −100 dB is 1e-5
    EXPECT_EQ(p.run(b, 32), (std::vector<Call>{{0, 0, 32}}));
    EXPECT_EQ(p.state(), 0);
}

TEST(KRNThresholdProcessor, OneSampleAboveSwitchesAtThatSampleOnAnyChannel)
{
    Recorder p(2);
    p.configure(-100.0, 0.01); // hold 81 samples
    auto b = block(2, 32);
    b[1][12] = -1e-4;
    EXPECT_EQ(p.run(b, 32), (std::vector<Call>{{0, 0, 12}, {1, 12, 20}}));
    EXPECT_EQ(p.state(), 1);
}

TEST(KRNThresholdProcessor, SwitchAtTheFirstSampleSkipsTheEmptySegment)
{
    Recorder p(1);
    p.configure(-100.0, 0.01); // hold 81 samples
    auto b = block(1, 16);
    b[0][0] = 0.5;
    EXPECT_EQ(p.run(b, 16), (std::vector<Call>{{1, 0, 16}}));
}

TEST(KRNThresholdProcessor, BelowNeedsTheHoldRunAndTheThresholdItselfCountsAsBelow)
{
    Recorder p(1);
    p.configure(0.0, 0.001); // amplitude 1, hold ceil(8) + 1 = 9 samples at 8 kHz
    ASSERT_EQ(p.holdSamples(), 9u);
    ASSERT_EQ(p.linearThreshold(), 1.0);
    auto b = block(1, 40);
    b[0][2] = 2.0;
    for (unsigned int i = 3; i < 40; ++i)
        b[0][i] = 1.0;
    b[0][10] = -1.5; // restarts the run: 7 samples at the threshold were not enough
    // Samples 11 … 19 complete the run of 9; the state turns below at sample 19.
    EXPECT_EQ(p.run(b, 40), (std::vector<Call>{{0, 0, 2}, {1, 2, 17}, {0, 19, 21}}));
}

TEST(KRNThresholdProcessor, HoldRunCarriesAcrossBlocks)
{
    Recorder p(1);
    p.configure(0.0, 0.001);
    auto b = block(1, 6);
    b[0][0] = 3.0;
    EXPECT_EQ(p.run(b, 6), (std::vector<Call>{{1, 0, 6}})); // 5 quiet samples
    b[0][0] = 0.0;
    // 4 more complete the 9: the switch is at sample 3 of the second block.
    EXPECT_EQ(p.run(b, 6), (std::vector<Call>{{1, 0, 3}, {0, 3, 3}}));
}

TEST(KRNThresholdProcessor, HoldOfHalfASecondAt48kHz)
{
    Recorder p(2, 48000.0, 512);
    p.configure(-192.65919722494806, 0.5);
    EXPECT_EQ(p.holdSamples(), 24001u);
    EXPECT_NEAR(p.linearThreshold(), 2.3283064365386963e-10, 1e-22); // 2^-32
}

TEST(KRNThresholdProcessor, DisabledHandsTheWholeBlockAboveAndEnablingResets)
{
    Recorder p(1);
    p.configure(-100.0, 0.01); // hold 81 samples
    auto b = block(1, 16);
    b[0][3] = 1.0;
    p.run(b, 16);
    ASSERT_EQ(p.state(), 1);
    p.setEnabled(false);
    b[0][3] = 0.0;
    EXPECT_EQ(p.run(b, 10), (std::vector<Call>{{1, 0, 10}}));
    p.setEnabled(true);
    EXPECT_EQ(p.state(), 0);
    EXPECT_EQ(p.run(b, 16), (std::vector<Call>{{0, 0, 16}}));
}

TEST(KRNThresholdProcessor, StatesFollowTheSampleRuleOverRandomBlocks)
{
    constexpr unsigned int channels = 3;
    constexpr unsigned int hold = 5;
    constexpr double threshold = 0.5;
    Recorder p(channels, 4000.0, 64);
    p.configure(20.0 * std::log10(threshold), 0.001); // ceil(4) + 1 = 5
    ASSERT_EQ(p.holdSamples(), hold);
    std::mt19937 random(3);
    std::bernoulli_distribution loud(0.08);
    std::uniform_int_distribution<unsigned int> size(1, 64);
    int modelState = 0;
    unsigned int quietRun = hold;
    auto b = block(channels, 64);
    for (int round = 0; round < 300; ++round)
    {
        const unsigned int n = size(random);
        std::vector<int> expected;
        for (unsigned int i = 0; i < n; ++i)
        {
            bool above = false;
            for (unsigned int c = 0; c < channels; ++c)
            {
                const bool here = loud(random);
                b[c][i] = here ? (c % 2 ? -0.75 : 0.75) : threshold;
                above = above || here;
            }
            quietRun = above ? 0 : quietRun + 1;
            modelState = above ? 1 : (quietRun >= hold ? 0 : modelState);
            expected.push_back(modelState);
        }
        std::vector<int> heard;
        long next = 0;
        for (const Call& call : p.run(b, n))
        {
            ASSERT_EQ(call.start, next) << "round " << round;
            heard.insert(heard.end(), call.length, call.state);
            next += call.length;
        }
        ASSERT_EQ(heard, expected) << "round " << round;
    }
}
TEST(KRNThresholdProcessor, BusiestBlocksStayWithinTheReserve)
{
    // Hold of one sample: a block alternating above and below changes state at every sample.
    KRNThresholdProcessor<double> fast({64, 8000.0, nullptr, 1});
    fast.configure(0.0, 0.0);
    auto alternating = block(1, 64);
    for (unsigned int i = 0; i < 64; i += 2)
        alternating[0][i] = 2.0;
    // Half-second hold at 48 kHz: a block in which the hold run completes and the signal
    // returns has three segments.
    KRNThresholdProcessor<double> slow({512, 48000.0, nullptr, 1});
    slow.configure(-100.0, 0.5);
    auto quiet = block(1, 512);
    auto loudAtStart = block(1, 512);
    loudAtStart[0][0] = 1.0;
    auto returning = block(1, 512);
    returning[0][500] = 1.0;
    slow.process(loudAtStart, 512);
    for (int b = 1; b < 46; ++b)
        slow.process(quiet, 512);

    AllocationProbe::Counter counter;
    fast.process(alternating, 64);
    EXPECT_EQ(fast.segments().size(), 65u);
    slow.process(returning, 512); // the run of 24001 completes at sample 449
    EXPECT_EQ(slow.segments().size(), 3u);
    EXPECT_EQ(counter.count(), 0u);
}
} // namespace

}  // namespace threshold_processor_tests
