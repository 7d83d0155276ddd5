// Sample-rate converter set-up: errors and their texts, the status for a wrong pair of block
// sizes, the sizes that follow from a block size, and the equal-rate copy.
#include "dsp/tests/SRCTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

namespace src_setup_tests {

namespace
{
using namespace src_test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Turns the outcome of a call into text, so one comparison checks both that it threw and what it
// said. Exceptions other than runtime_error pass through and fail the test.
template <typename Call>
std::string errorOf(Call call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    // Matches none of the expected messages, so a call that wrongly succeeds fails the comparison.
    return "(nothing thrown)";
}

template <typename T>
class KRNSRCSetup : public testing::Test
{
};
using Precisions = testing::Types<float, double>;
// TypeParam is the converter's own precision; the sample arrays passed to it stay float in both
// runs.
TYPED_TEST_SUITE(KRNSRCSetup, Precisions);

struct RateCase
{
    double sourceSr;
    double destSr;
    const char* error;
};

TYPED_TEST(KRNSRCSetup, RatesOutOfBounds)
{
    // Where both rates are bad, the source is the one reported, so it is checked first. NaN is not
    // equal even to itself, so a NaN pair cannot be recognised as equal rates and must fail the
    // bounds check.
    const RateCase cases[] = {
        {7999.9, 48000, "KRNSRC: source Sr is out of bounds"},
        {kNaN, 48000, "KRNSRC: source Sr is out of bounds"},
        {kInfinity, 48000, "KRNSRC: source Sr is out of bounds"},
        {-48000, 48000, "KRNSRC: source Sr is out of bounds"},
        {3e9, 48000, "KRNSRC: source Sr is out of bounds"},
        {7999.9, kNaN, "KRNSRC: source Sr is out of bounds"},
        {48000, 7999.9, "KRNSRC: dest Sr is out of bounds"},
        {48000, kNaN, "KRNSRC: dest Sr is out of bounds"},
        {48000, kInfinity, "KRNSRC: dest Sr is out of bounds"},
        // Equal rates only copy, but still need a rate.
        {0, 0, "KRNSRC: source Sr is out of bounds"},
        {-1, -1, "KRNSRC: source Sr is out of bounds"},
        {kNaN, kNaN, "KRNSRC: source Sr is out of bounds"},
        {kInfinity, kInfinity, "KRNSRC: source Sr is out of bounds"},
    };
    for (const RateCase& k : cases)
    {
        KRNSRC<TypeParam> src;
        const unsigned int block = 64;
        EXPECT_EQ(errorOf([&] { src.setup(&block, nullptr, 2, 0, 0, k.sourceSr, k.destSr); }), k.error)
            << k.sourceSr << " -> " << k.destSr;
        EXPECT_FALSE(src.isSetUp());
        // Not set up, so a good set-up may follow.
        EXPECT_EQ(src.setup(&block, nullptr, 2, 0, 0, 48000, 96000), 0);
    }
}

TYPED_TEST(KRNSRCSetup, RatesAreTakenAsWholeHertz)
{
    KRNSRC<TypeParam> src;
    const unsigned int block = 64;
    // 8000.7 is cut to 8000, which makes the ratio exactly 48000/8000 = 6. With the fraction kept,
    // the ratio would not be whole and the converter would need the fractional path.
    ASSERT_EQ(src.setup(&block, nullptr, 1, 0, 0, 48000, 8000.7), 0);
    EXPECT_EQ(src.destSr(), 8000.0);
    EXPECT_EQ(src.mode(), 2);
    EXPECT_EQ(src.ratio(), 6.0);
    EXPECT_FALSE(src.isFractional());
}

TYPED_TEST(KRNSRCSetup, EqualRatesAcceptAnyPositiveRate)
{
    // The last two rates lie below the bound that applies when converting. Even 0.5 passes, though
    // it would be 0 in whole hertz.
    for (const double rate : {48000.0, 4000.0, 0.5})
    {
        KRNSRC<TypeParam> src;
        const unsigned int block = 32;
        EXPECT_EQ(src.setup(&block, nullptr, 2, 0, 0, rate, rate), 0) << rate;
        EXPECT_EQ(src.mode(), 0);
        EXPECT_EQ(src.getLatency(), 0.0);
    }
}

TYPED_TEST(KRNSRCSetup, SecondSetupThrowsAndKeepsTheFirst)
{
    const auto src = makeConverter<TypeParam>(48000, 96000, 64, 2);
    const unsigned int block = 512;
    // Every size and rate differs from the first set-up, so the checks below would reveal any
    // value overwritten before the throw.
    EXPECT_EQ(errorOf([&] { src->setup(&block, nullptr, 8, 0, 0, 44100, 48000); }), "KRNSRC: can't call setup twice");
    EXPECT_EQ(src->numChannels(), 2u);
    EXPECT_EQ(src->sourceBlockSize(), 64u);
    EXPECT_EQ(src->numTaps(), 169u);
    // The converter still works at its first ratio: 64 samples doubled make 128.
    EXPECT_EQ(convert(*src, impulse(64), 64).size(), 128u);
}

TYPED_TEST(KRNSRCSetup, ExactlyOneBlockSizeMustBeGiven)
{
    // Covers both the plain copy and a real conversion, since the check on the block sizes has to
    // hold for each.
    for (const double destSr : {48000.0, 96000.0})
    {
        KRNSRC<TypeParam> src;
        const unsigned int block = 64;
        // A wrong pair of sizes is reported by status 1, not by an exception, and leaves the
        // object free for the valid set-up further down.
        EXPECT_EQ(src.setup(&block, &block, 1, 0, 0, 48000, destSr), 1);
        EXPECT_EQ(src.setup(nullptr, nullptr, 1, 0, 0, 48000, destSr), 1);
        EXPECT_FALSE(src.isSetUp());
        KRNArrayM<float> buffer(1, 256);
        unsigned int produced = 0;
        EXPECT_EQ(errorOf([&] { src.processSrc(buffer, 1, buffer, &produced); }), "KRNSRC: mSetupSuccess != true");
        EXPECT_EQ(src.setup(nullptr, &block, 1, 0, 0, 48000, destSr), 0);
        EXPECT_TRUE(src.isSetUp());
    }
}

TYPED_TEST(KRNSRCSetup, ProcessingErrors)
{
    KRNSRC<TypeParam> src;
    KRNArrayM<float> in(1, 256);
    KRNArrayM<float> out(1, 256);
    // A marker value: it must survive the failing calls, which may not write the output count.
    unsigned int produced = 99;
    EXPECT_EQ(errorOf([&] { src.processSrc(in, 1, out, &produced); }), "KRNSRC: mSetupSuccess != true");
    const unsigned int block = 64;
    src.setup(&block, nullptr, 1, 0, 0, 96000, 48000);
    EXPECT_EQ(errorOf([&] { src.processSrc(in, 65, out, &produced); }), "KRNSRC: sourceLength is too big");
    EXPECT_EQ(produced, 99u);
    src.processSrc(in, 64, out, &produced);
    // The first output needs one frame beyond its window start, so 64 frames give (64 − 1) / 2 =
    // 31 outputs, not 32.
    EXPECT_EQ(produced, 31u);
}

struct SizeCase
{
    double sourceSr;
    double destSr;
    // Tells which side block belongs to: the source when true, the destination when false. The
    // other size is then derived by set-up.
    bool sourceGiven;
    unsigned int block;
    unsigned int sourceBlockSize;
    unsigned int destBlockSize;
    unsigned int tapsPerPhase;
};

// From the given size: upsampling by R gives R·S (+ ⌈R⌉ for L/M), downsampling ⌈(S + ⌈R⌉)/R⌉ (no
// ⌈R⌉ for whole ratios); the history is ⌈N/R⌉ up, N down, ⌊N/L⌋ for L/M.
TYPED_TEST(KRNSRCSetup, BlockSizesAndHistory)
{
    const SizeCase cases[] = {
        {48000, 96000, true, 64, 64, 128, 85},     // N 169
        {48000, 96000, false, 129, 65, 129, 85},   // S = ⌈D/R⌉
        {96000, 48000, true, 64, 64, 32, 169},     //
        {96000, 48000, false, 32, 64, 32, 169},    // S = D·R
        {44100, 48000, true, 512, 512, 559, 130},  // ⌊512·160/147⌋ + 2; N 20875, L 160
        {48000, 44100, true, 512, 512, 473, 141},  // ⌈514·147/160⌉; N 20801, L 147
        {48000, 44100, false, 473, 516, 473, 141}, // ⌊473·160/147⌋ + 2
        {44100, 48000, false, 559, 515, 559, 130}, // ⌊561·147/160⌋: its output fits
    };
    for (const SizeCase& k : cases)
    {
        KRNSRC<TypeParam> src;
        // Exactly one of the two pointers is non-null, as set-up requires.
        const unsigned int* sourceBlock = k.sourceGiven ? &k.block : nullptr;
        const unsigned int* destBlock = k.sourceGiven ? nullptr : &k.block;
        ASSERT_EQ(src.setup(sourceBlock, destBlock, 1, 0, 0, k.sourceSr, k.destSr), 0);
        const std::string name = std::to_string(k.sourceSr) + " -> " + std::to_string(k.destSr) +
                                 (k.sourceGiven ? " source " : " dest ") + std::to_string(k.block);
        EXPECT_EQ(src.sourceBlockSize(), k.sourceBlockSize) << name;
        EXPECT_EQ(src.destBlockSize(), k.destBlockSize) << name;
        // The output array needs ⌈R⌉ frames more than the nominal block. Doubling 64 frames gives
        // 128 and a capacity of 130.
        EXPECT_EQ(src.destCapacity(), k.destBlockSize + static_cast<unsigned int>(std::ceil(src.ratio()))) << name;
        EXPECT_EQ(src.tapsPerPhase(), k.tapsPerPhase) << name;
    }
}

struct BlockCase
{
    double sourceSr;
    double destSr;
    bool sourceGiven;
    unsigned int block;
};

// Full blocks and random shorter ones never produce more than the capacity, whichever size
// was given.
TYPED_TEST(KRNSRCSetup, OutputNeverExceedsTheCapacity)
{
    const BlockCase cases[] = {
        {48000, 96000, true, 64},  {48000, 96000, false, 129}, {96000, 48000, true, 63},
        {96000, 48000, false, 33}, {44100, 48000, true, 512},  {44100, 48000, false, 128},
        {48000, 44100, true, 512}, {48000, 44100, false, 128}, {48000, 144000, false, 100},
    };
    for (const BlockCase& k : cases)
    {
        KRNSRC<TypeParam> src;
        const unsigned int* sourceBlock = k.sourceGiven ? &k.block : nullptr;
        const unsigned int* destBlock = k.sourceGiven ? nullptr : &k.block;
        ASSERT_EQ(src.setup(sourceBlock, destBlock, 1, 0, 0, k.sourceSr, k.destSr), 0);
        const unsigned int maximum = src.sourceBlockSize();
        std::mt19937 rng(3);
        // Zero is included, so calls without any input are covered too.
        std::uniform_int_distribution<unsigned int> length(0, maximum);
        // Only frame counts matter here, so a constant signal will do; its length allows for 200
        // full blocks.
        const Signal input(200 * maximum, 0.25f);
        unsigned int largest = 0;
        // Full blocks alternate with random ones, so full blocks meet the converter at varying
        // phases, where the output count can differ by a frame or more.
        convert(
            src, {input}, [&](unsigned int call) { return call % 2 == 0 ? maximum : length(rng); },
            [&](unsigned int, unsigned int frames) { largest = std::max(largest, frames); });
        EXPECT_LE(largest, src.destCapacity()) << k.sourceSr << " -> " << k.destSr << " block " << k.block;
        // Guards against sizes that are far too generous: the largest output must come within ⌈R⌉
        // of the nominal block. Adding on the left avoids an unsigned subtraction that could wrap.
        EXPECT_GE(largest + static_cast<unsigned int>(std::ceil(src.ratio())), src.destBlockSize());
    }
}

TEST(KRNSRC, DownsamplingConsumesTwoFramesPerOutput)
{
    const auto src = makeConverter<double>(96000, 48000, 64);
    unsigned int consumed = 0;
    unsigned int produced = 0;
    std::mt19937 rng(4);
    std::uniform_int_distribution<unsigned int> length(1, 64);
    // The totals are compared, not the counts of single calls, because an odd block leaves a frame
    // over for the next one. After the first 64 frames the total is 31; from there each two frames
    // add one output, however the input is cut.
    convert(
        *src, {Signal(20000, 0.1f)}, [&](unsigned int call) { return call == 0 ? 64 : length(rng); },
        [&](unsigned int taken, unsigned int frames) {
            consumed += taken;
            produced += frames;
            // The first output waits for one frame more than its window start.
            ASSERT_EQ(produced, (consumed - 1) / 2) << consumed;
        });
}

TYPED_TEST(KRNSRCSetup, EqualRatesCopy)
{
    // Both rates become 44100 in whole hertz, so this is a copy. The input has one channel and the
    // converter two, so the single channel must reach both outputs.
    const auto src = makeConverter<TypeParam>(44100, 44100.9, 16, 2);
    KRNArrayM<float> in(1, 16);
    KRNArrayM<float> out(2, 16);
    for (unsigned int i = 0; i < 16; ++i)
        in[0][i] = static_cast<float>(i) - 7.5f;
    unsigned int produced = 0;
    src->processSrc(in, 10, out, &produced);
    EXPECT_EQ(produced, 10u);
    for (unsigned int c = 0; c < 2; ++c)
    {
        EXPECT_TRUE(std::equal(in[0], in[0] + 10, out[c])) << c;
        EXPECT_EQ(out[c][10], 0.0f) << c;
    }
    // The same array in and out: nothing to do.
    src->processSrc(out, 16, out, &produced);
    EXPECT_EQ(produced, 16u);
    // Sample 3 is still 3 − 7.5 = −4.5 from the first copy.
    EXPECT_EQ(out[0][3], -4.5f);
    // The length limit holds for the plain copy as well: 17 frames exceed the block of 16.
    EXPECT_EQ(errorOf([&] { src->processSrc(in, 17, out, &produced); }), "KRNSRC: sourceLength is too big");
}
} // namespace

}  // namespace src_setup_tests
