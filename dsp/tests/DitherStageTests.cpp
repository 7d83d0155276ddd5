// Dither stage: pass-through at word length 0, exact rounding without noise, the error bound of
// plain TPDF dither, the spectrum of the shaped error against the weighting curve, blanking of
// digital silence, reproducibility after reset, and no allocation while processing.
#include "dsp/KRNDitherStage.h"
#include "testing/AllocationProbe.h"
#include "vector/VectorFFT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace dither_stage_tests {

namespace
{
// Feeds seeded Gaussian blocks or zero blocks through a dither stage and compares the result with
// values worked out in the test. makeStage sets four settings before the first process call, and
// Signal supplies input in a single buffer that the stage overwrites in place, so a test that
// needs the input later copies it before processing. errorInLsb joins the two and returns output
// minus input in LSB for the amplitude and spectrum tests. State carries over from one process
// call to the next, so the order of blocks, setting changes and resets within a test matters.
constexpr unsigned int kBlock = 512;

// Filled by position throughout: {16, 2, 0, 1} means word length 16, noise level 2, shaping choice
// 0 and blanking mode 1, so reordering the members would silently change the tests.
struct Settings
{
    int wordLength;
    int noiseLevel;
    int shapingChoice;
    int blankingMode;
};

std::unique_ptr<KRNDitherStage> makeStage(double rate, const Settings& s, unsigned int channels = 2)
{
    auto stage = std::make_unique<KRNDitherStage>(KRNAudioConfig{kBlock, rate, nullptr, channels}, 0);
    stage->wordLength().set(s.wordLength);
    stage->noiseLevel().set(s.noiseLevel);
    stage->shapingChoice().set(s.shapingChoice);
    stage->blankingMode().set(s.blankingMode);
    return stage;
}

// Blocks of Gaussian noise at about −26 dBFS, the same for every stage built with one seed.
class Signal
{
public:
    // The default seed makes each Signal with the same channel count repeat the same samples,
    // provided the calls to next() ask for the same sizes.
    explicit Signal(unsigned int channels, std::uint32_t seed = 1) : mBlock(channels, kBlock), mRandom(seed) {}

    // Overwrites the first n samples of each channel and leaves the rest as they were. The same
    // buffer is returned each time, so an earlier result is lost at the next call.
    KRNArrayM<double>& next(unsigned int n = kBlock)
    {
        for (unsigned int c = 0; c < mBlock.numChannels(); ++c)
            for (unsigned int i = 0; i < n; ++i)
                mBlock[c][i] = mNormal(mRandom);
        return mBlock;
    }

    // Gives access to the buffer without drawing new values, for a test that fills it itself.
    KRNArrayM<double>& block() { return mBlock; }

private:
    KRNArrayM<double> mBlock;
    std::mt19937 mRandom;
    // A deviation of 0.05 is 20·log10(0.05) ≈ −26 dBFS, or about 1638 LSB at 16 bits, far larger
    // than the rounding step.
    std::normal_distribution<double> mNormal{0.0, 0.05};
};

std::vector<std::vector<double>> copyOf(const KRNArrayM<double>& block, unsigned int n)
{
    std::vector<std::vector<double>> out;
    for (unsigned int c = 0; c < block.numChannels(); ++c)
        out.emplace_back(block[c], block[c] + n);
    return out;
}

// The dither error of every sample of channel 0 over `blocks` blocks, in LSB.
std::vector<double> errorInLsb(KRNDitherStage& stage, int bits, unsigned int blocks, unsigned int channels = 2)
{
    Signal signal(channels);
    std::vector<double> error;
    // Full scale ±1 spans 2^bits steps, so at 16 bits one LSB is 1/32768 and an error of 1/65536
    // is returned as 0.5.
    const double scale = std::exp2(bits - 1);
    for (unsigned int b = 0; b < blocks; ++b)
    {
        KRNArrayM<double>& block = signal.next();
        // The copy has to come before process, which replaces the input in the same buffer.
        const std::vector<double> input(block[0], block[0] + kBlock);
        stage.process(block, kBlock);
        for (unsigned int i = 0; i < kBlock; ++i)
            error.push_back((block[0][i] - input[i]) * scale);
    }
    return error;
}

TEST(KRNDitherStage, WordLengthZeroLeavesBlocksUntouched)
{
    // Noise level 2 stays selected, so only the word length of 0 can be what keeps the samples
    // unchanged.
    auto stage = makeStage(48000.0, {0, 2, 0, 0});
    Signal signal(2);
    for (int round = 0; round < 2; ++round)
    {
        KRNArrayM<double>& block = signal.next();
        const auto before = copyOf(block, kBlock);
        stage->process(block, kBlock);
        EXPECT_EQ(copyOf(block, kBlock), before) << "round " << round;
        // Also after the stage has been working.
        stage->wordLength().set(16);
        stage->process(signal.next(), kBlock);
        stage->wordLength().set(0);
    }
}

class KRNDitherStageRounding : public testing::TestWithParam<int>
{
};

TEST_P(KRNDitherStageRounding, NoiseLevelZeroRoundsExactlyToTheWordLength)
{
    const int bits = GetParam();
    auto stage = makeStage(44100.0, {bits, 0, 0, 0});
    Signal signal(2);
    const double scale = std::exp2(bits - 1);
    // A full block, a partial one and a single sample; with n = 1 the block consists of nothing
    // but the two ties.
    for (unsigned int n : {kBlock, 100u, 1u})
    {
        KRNArrayM<double>& block = signal.next(n);
        block[0][0] = 2.5 / scale; // a tie rounds away from zero
        block[1][0] = -2.5 / scale;
        const auto before = copyOf(block, n);
        stage->process(block, n);
        // Scaling by a power of two is exact, so equality needs no tolerance: at 16 bits 2.5/32768
        // must come out as 3/32768, and −2.5/32768 as −3/32768.
        for (unsigned int c = 0; c < 2; ++c)
            for (unsigned int i = 0; i < n; ++i)
                ASSERT_EQ(block[c][i], std::round(before[c][i] * scale) / scale) << "c " << c << " i " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(WordLengths, KRNDitherStageRounding, testing::Values(8, 16, 24));

struct LevelCase
{
    int noiseLevel;
    double peak; // LSB
};

class KRNDitherStageUnshaped : public testing::TestWithParam<LevelCase>
{
};

TEST_P(KRNDitherStageUnshaped, ErrorStaysWithinTheNoisePeakPlusHalfAnLsb)
{
    const auto [level, peak] = GetParam();
    auto stage = makeStage(48000.0, {16, level, 1, 0});
    // 64 blocks of 512 give 32768 errors, enough for the mean square to settle within the 0.01
    // allowed below.
    const std::vector<double> error = errorInLsb(*stage, 16, 64);
    double largest = 0.0;
    double sumSquares = 0.0;
    for (double e : error)
    {
        largest = std::max(largest, std::abs(e));
        sumSquares += e * e;
    }
    // Rounding adds at most half a step to the noise, so a peak of 0.8 allows 1.3 LSB. The 1e-9
    // only absorbs floating-point error from forming and scaling the difference.
    EXPECT_LE(largest, peak + 0.5 + 1e-9);
    EXPECT_GT(largest, 0.5 + peak / 2); // the noise really is there
    // Triangular noise of peak A plus independent rounding: A²/6 + 1/12 LSB².
    EXPECT_NEAR(sumSquares / error.size(), peak * peak / 6 + 1.0 / 12, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Levels, KRNDitherStageUnshaped,
                         testing::Values(LevelCase{1, 0.6}, LevelCase{2, 0.8}, LevelCase{3, 1.0}));

// The hearing weighting in dB, written out from its definition.
double weightingDb(double f, double rate)
{
    const double corner = rate < 48000 ? 17100 : rate < 88200 ? 18400 : 20000;
    const double low = rate < 88200 ? std::pow(2.0, 3.5) - 1 : std::pow(2.0, 2.5) - 1;
    const double w = 1 + (std::pow(2.0, 16.0 / 3) - 1) / (1 + std::pow(corner / std::max(f, 0.1), 40)) +
                     low / std::sqrt(1 + std::pow(f / 230, 5.2));
    return 20 * std::log10(w);
}

struct ShapeCase
{
    double rate;
    int bits;
    int shapingChoice;
    double strength;
};

class KRNDitherStageShaped : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(KRNDitherStageShaped, ErrorSpectrumFollowsTheWeightingCurve)
{
    const auto [rate, bits, choice, strength] = GetParam();
    auto stage = makeStage(rate, {bits, 2, choice, 0});
    constexpr unsigned int segment = 2048;
    constexpr unsigned int segments = 64;
    const std::vector<double> error = errorInLsb(*stage, bits, segment * segments / kBlock);

    // Averaged periodogram with a Hann window, in LSB² per bin.
    vKRN_FFT::Fwd_RtoC<double> fft(segment);
    std::vector<double> power(segment / 2, 0.0), windowed(segment), re(segment / 2), im(segment / 2);
    // The squared Hann window sums to 3/8 of the segment, here 768. Dividing by it makes white
    // error of variance σ² average σ² in every bin, so the measured level compares directly with
    // whiteDb.
    double windowEnergy = 0.0;
    for (unsigned int i = 0; i < segment; ++i)
        windowEnergy += std::pow(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / segment), 2);
    for (unsigned int s = 0; s < segments; ++s)
    {
        for (unsigned int i = 0; i < segment; ++i)
            windowed[i] = error[s * segment + i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / segment));
        fft.execute(windowed.data(), re.data(), im.data());
        // Bin 0 is left at zero and never read, since the lowest band starts at 1000 Hz.
        for (unsigned int k = 1; k < segment / 2; ++k)
            power[k] += (re[k] * re[k] + im[k] * im[k]) / windowEnergy / segments;
    }

    // The shaping filter has a first tap of 1, so its mean log gain is 0: the expected level is
    // the white dither error (0.8²/6 + 1/12 LSB²) times the weighting raised to the strength,
    // less the weighting's mean in dB over the band.
    double meanDb = 0.0;
    constexpr unsigned int grid = 4096;
    for (unsigned int k = 0; k < grid; ++k)
        meanDb += strength * weightingDb(k * rate / 2 / grid, rate) / grid;
    // 0.64/6 + 1/12 = 0.19 LSB², about −7.2 dB.
    const double whiteDb = 10 * std::log10(0.64 / 6 + 1.0 / 12);
    // The last band moves with the rate: 19050 to 21550 Hz at 44.1 kHz, 45000 to 47500 Hz at 96
    // kHz.
    const double bands[][2] = {{1000, 2000}, {2000, 5000}, {5000, 10000}, {rate / 2 - 3000, rate / 2 - 500}};
    double middle = 0.0;
    for (const auto& band : bands)
    {
        double measured = 0.0;
        double expected = 0.0;
        int bins = 0;
        for (unsigned int k = 1; k < segment / 2; ++k)
        {
            const double f = k * rate / segment;
            if (f < band[0] || f >= band[1])
                continue;
            measured += power[k];
            // Averaged as power, just like the measurement. Averaging decibels would give a lower
            // figure wherever the curve is steep within a band.
            expected += std::pow(10.0, (strength * weightingDb(f, rate) - meanDb) / 10);
            ++bins;
        }
        const double measuredDb = 10 * std::log10(measured / bins);
        EXPECT_NEAR(measuredDb, whiteDb + 10 * std::log10(expected / bins), 0.5)
            << band[0] << " … " << band[1] << " Hz";
        if (band[0] == 2000)
            middle = measuredDb;
        // The 2000 Hz band must stay ahead of this one in the list, because middle is still 0
        // until that band has been measured.
        if (band[1] == rate / 2 - 500)
        {
            EXPECT_GT(measuredDb - middle, 15.0) << "noise near Nyquist well above the middle band";
        }
    }
    EXPECT_LT(middle, whiteDb - 4.0) << "the middle band is quieter than unshaped dither";
}

INSTANTIATE_TEST_SUITE_P(Rates, KRNDitherStageShaped,
                         testing::Values(ShapeCase{44100.0, 24, 0, 0.5}, ShapeCase{48000.0, 16, 0, 0.75},
                                         ShapeCase{96000.0, 24, 4, 1.1}));

struct SizeCase
{
    double rate;
    unsigned int firLength;
    unsigned int taps;
};

class KRNDitherStageSizes : public testing::TestWithParam<SizeCase>
{
};

// The 50000 Hz case puts the first step between 48000 and 50000 Hz. The design length doubles at
// each step, while the taps go from 304 to 600 and double only from there.
TEST_P(KRNDitherStageSizes, DesignLengthAndTapsFollowTheRate)
{
    KRNDitherStage stage({kBlock, GetParam().rate, nullptr, 2}, 0);
    EXPECT_EQ(stage.firLength(), GetParam().firLength);
    EXPECT_EQ(stage.filterTaps(), GetParam().taps);
}

INSTANTIATE_TEST_SUITE_P(Rates, KRNDitherStageSizes,
                         testing::Values(SizeCase{44100.0, 2048, 304}, SizeCase{48000.0, 2048, 304},
                                         SizeCase{50000.0, 4096, 600}, SizeCase{96000.0, 4096, 600},
                                         SizeCase{192000.0, 8192, 1200}, SizeCase{384000.0, 16384, 2400}));

TEST(KRNDitherStage, SameInputAfterResetGivesTheSameOutput)
{
    for (unsigned int channels : {1u, 2u, 3u})
    {
        auto stage = makeStage(48000.0, {16, 2, 0, 1}, channels);
        // Silence first, so a silence detector left "above" by the previous run would show.
        const auto run = [&] {
            // Built inside the lambda so that each run restarts the random sequence from seed 9.
            Signal signal(channels, 9);
            KRNArrayM<double> silence(channels, kBlock);
            std::vector<std::vector<std::vector<double>>> out;
            for (unsigned int n : {kBlock, 77u, kBlock, 300u})
            {
                // The first pass takes the silent block and draws nothing from the signal; the
                // later passes are noise.
                KRNArrayM<double>& block = out.empty() ? silence : signal.next(n);
                stage->process(block, n);
                out.push_back(copyOf(block, n));
            }
            return out;
        };
        const auto first = run();
        stage->reset();
        EXPECT_EQ(run(), first) << channels << " channels";
        // A fresh stage must match as well, so the noise has to start from a fixed state and
        // reset() has to return to exactly that state.
        stage = makeStage(48000.0, {16, 2, 0, 1}, channels);
        EXPECT_EQ(run(), first) << channels << " channels, new stage";
    }
}

TEST(KRNDitherStage, BlankingKeepsLeadingSilenceAndDithersFromTheFirstSampleAbove)
{
    auto stage = makeStage(48000.0, {16, 2, 0, 1});
    KRNArrayM<double> block(2, kBlock);
    stage->process(block, kBlock);
    EXPECT_TRUE(std::all_of(block[0], block[0] + kBlock, [](double v) { return v == 0.0; }));
    constexpr unsigned int first = 200;
    // Only channel 1 gets this sample, yet both channels must start dithering at it, so detection
    // spans the channels. At 16 bits it is about 0.00001 LSB, so the non-zero outputs come from
    // the dither and not from the sample.
    block[1][first] = 3e-10; // just above 2^-32
    stage->process(block, kBlock);
    for (unsigned int c = 0; c < 2; ++c)
    {
        // The start lies inside a block, so the decision has to fall at the sample and not at the
        // block boundary.
        EXPECT_TRUE(std::all_of(block[c], block[c] + first, [](double v) { return v == 0.0; })) << "c " << c;
        EXPECT_GT(std::count_if(block[c] + first, block[c] + kBlock, [](double v) { return v != 0.0; }), 20)
            << "c " << c;
    }
}

TEST(KRNDitherStage, BlankingRoundsSilenceAfterTheHoldTimeToExactZeros)
{
    auto stage = makeStage(48000.0, {16, 2, 0, 1});
    Signal signal(2);
    stage->process(signal.next(), kBlock);
    // 24001 silent samples (0.5 s plus one) end the dithered stretch.
    constexpr unsigned int hold = 24001;
    std::vector<double> out;
    KRNArrayM<double>& block = signal.block();
    // 49 blocks run, 25088 samples, which leaves 1088 past the end of the dithered stretch to
    // check.
    for (unsigned int done = 0; done < hold + 2 * kBlock; done += kBlock)
    {
        // Refilled every time, because the stage has written dither into the same buffer.
        std::fill(block[0], block[0] + kBlock, 0.0);
        std::fill(block[1], block[1] + kBlock, 0.0);
        stage->process(block, kBlock);
        out.insert(out.end(), block[0], block[0] + kBlock);
    }
    EXPECT_GT(std::count_if(out.begin(), out.begin() + hold - 1, [](double v) { return v != 0.0; }), 1000);
    // Index 24000 is the 24001st silent sample and must already be zero; the 24000 before it still
    // carry dither.
    EXPECT_TRUE(std::all_of(out.begin() + hold - 1, out.end(), [](double v) { return v == 0.0; }));
}

TEST(KRNDitherStage, WithoutBlankingSilenceIsDithered)
{
    auto stage = makeStage(48000.0, {16, 2, 0, 0});
    KRNArrayM<double> block(2, kBlock);
    stage->process(block, kBlock);
    EXPECT_GT(std::count_if(block[0], block[0] + kBlock, [](double v) { return v != 0.0; }), 50);
}

TEST(KRNDitherStage, BlankingModeChosenWhileInactiveIsTakenUpOnActivation)
{
    auto stage = makeStage(48000.0, {0, 2, 0, 0});
    KRNArrayM<double> block(2, kBlock);
    // Runs with word length 0, so the blanking mode reaches the stage while it is not dithering.
    // With blanking on, the zero block further down would come back as zeros.
    stage->process(block, kBlock);
    stage->wordLength().set(16);
    stage->process(block, kBlock);
    EXPECT_GT(std::count_if(block[0], block[0] + kBlock, [](double v) { return v != 0.0; }), 50);
}

TEST(KRNDitherStage, ProcessingResettingAndRedesigningAllocateNothing)
{
    auto stage = makeStage(44100.0, {24, 2, 0, 1});
    Signal signal(2);
    KRNArrayM<double> silence(2, kBlock);
    stage->process(signal.next(), kBlock);
    // Counting starts after the buffers exist and one block has run, so their allocations are not
    // included.
    AllocationProbe::Counter counter;
    for (int round = 0; round < 4; ++round)
    {
        stage->process(signal.next(), kBlock);
        stage->process(silence, 100);
        stage->process(signal.next(37), 37);
        // Each round selects another shaping choice, 1 to 4, and the process call below has to
        // take it up without allocating.
        stage->shapingChoice().set(round + 1);
        stage->noiseLevel().set(round);
        stage->blankingMode().set(round % 2);
        stage->process(signal.next(), kBlock);
        stage->wordLength().set(16 + round);
        stage->reset();
    }
    stage->quantise(signal.next(), kBlock);
    EXPECT_EQ(counter.count(), 0u);
}

TEST(KRNDitherSetting, RecordsChangesAndTheirDirectionUntilConsumed)
{
    KRNDitherSetting s(2);
    // A new setting starts out changed, so the first block picks up its initial value.
    EXPECT_TRUE(s.changed);
    s.endBlock();
    s.set(2);
    EXPECT_FALSE(s.changed);
    // Both directions are remembered within one block: 2 to 5 goes up and 5 to 1 goes down.
    // previous holds the value before the last set, 5, not the 2 the block began with.
    s.set(5);
    s.set(1);
    EXPECT_TRUE(s.changed && s.wentUp && s.wentDown);
    EXPECT_EQ(s.value, 1);
    EXPECT_EQ(s.previous, 5);
    s.endBlock();
    EXPECT_FALSE(s.changed || s.wentUp || s.wentDown);
    EXPECT_EQ(s.previous, 1);
    // snapNext acts once: the next set counts as a change without direction, moves previous along
    // to 7 and clears the flag.
    s.snapNext = true;
    s.set(7);
    EXPECT_TRUE(s.changed);
    EXPECT_FALSE(s.wentUp || s.snapNext);
    EXPECT_EQ(s.previous, 7);
}
} // namespace

}  // namespace dither_stage_tests
