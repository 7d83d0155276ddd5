// The level path: an untouched copy at the defaults without crossfeed, the level compensation
// curve against its shelves and table, Safe Gain, output gain and dim.
#include "CrossfeedReference.h"

#include "product/ParameterIndex.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace level_tests {

using namespace engine_test;
namespace P = ParameterIndex;

namespace
{
// The parameter is the block size, used both to prepare the unit and to cut the signal into
// blocks.
class Passthrough : public testing::TestWithParam<unsigned int>
{
};

// Every block size, with a shorter last block: amount 0 and every other parameter at its
// default leaves the input exactly as it was.
TEST_P(Passthrough, AmountZeroAtTheDefaultsIsABitExactCopy)
{
    const unsigned int block = GetParam();
    auto unit = makeUnit(48000, int(block));
    unit->setParameter(P::amount, 0.0f, true);
    // 9001 samples do not divide evenly by the larger sizes, so the run ends on a partial block:
    // 512 goes in 17 times and leaves 297, 64 goes in 140 times and leaves 41. Different seeds per
    // side make swapped or mixed channels show up.
    const Stereo in{noise(9001, 1.0, 11), noise(9001, 1.0, 12)};
    const Stereo out = render(*unit, in, block);
    for (std::size_t i = 0; i < in.size(); ++i)
    {
        // Exact equality is intended here: a tolerance would hide a gain of almost 1 or a filter
        // that is nearly flat. ASSERT stops at the first differing sample instead of reporting
        // thousands.
        ASSERT_EQ(out.left[i], in.left[i]) << i;
        ASSERT_EQ(out.right[i], in.right[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, Passthrough, testing::Values(1u, 32u, 64u, 511u, 512u));

// The table rows of the compensation: (level, low-shelf slope S, gain factor G, offset O).
struct Row
{
    double level, slope, gain, offset;
};
// The test cases refer to these rows by index, so a new row must go at the end or the indices in
// the instantiation below must change with it.
constexpr Row kRows[] = {
    {-60, 0.248767709484627, 0.419490082709957, -4.94701975305962},
    {-30, 0.314384166359414, 0.595438387171584, -1.40879941862505},
    {-25, 0.285596679124949, 0.599461831197233, -1.11557273633975},
    {10, 0.22910413822111, 0.61149849256173, 0.369525528046749},
};

// c × (20·log10(|H_high|·|H_low|) + O), from the cookbook's shelves.
double expectedCompensation(double frequency, double fs, double level, double slope, double gain, double offset,
                            double scale)
{
    using biquad_ref::Cookbook;
    // Both shelf gains have the opposite sign to the level, so quieter listening lifts both ends
    // of the band. At level -30 the high shelf gets -0.24 · -30 = +7.2 dB and the low shelf 0.5954
    // · 30 = about +17.9 dB.
    const double high = std::abs(biquad_ref::response(
        biquad_ref::cookbook(Cookbook::HighShelf, fs, 10100.0, -0.24 * level, 1.1), frequency, fs));
    const double low = std::abs(
        biquad_ref::response(biquad_ref::cookbook(Cookbook::LowShelf, fs, 125.0, -gain * level, slope), frequency, fs));
    return scale * (20.0 * std::log10(high * low) + offset);
}

// The level is the output gain, plus the dim level when dim is on. The row is stated by hand and
// not derived from the settings, so each case must keep the two in agreement.
struct CompensationCase
{
    float outputGain;
    bool dim;
    float dimLevel;
    float compensation;
    // The row (or the two rows and the weight of the second) that the level selects.
    Row row;
};

// Linear interpolation of all four columns, the level included. Halfway between the rows at -30
// and -25 this gives level -27.5 and slope (0.3144 + 0.2856) / 2 = 0.3000.
Row between(const Row& a, const Row& b, double weight)
{
    auto mix = [weight](double x, double y) { return x + (y - x) * weight; };
    return {mix(a.level, b.level), mix(a.slope, b.slope), mix(a.gain, b.gain), mix(a.offset, b.offset)};
}

class CompensationCurve : public testing::TestWithParam<CompensationCase>
{
};

TEST_P(CompensationCurve, FollowsTheShelvesAndTheTableAtTheListeningLevel)
{
    const CompensationCase c = GetParam();
    const double fs = 48000;
    auto unit = makeUnit(fs, 64);
    unit->setParameter(P::outputGain, c.outputGain, true);
    unit->setParameter(P::dim, c.dim ? 1.0f : 0.0f, true);
    unit->setParameter(P::dimLevel, c.dimLevel, true);
    unit->setParameter(P::compensation, c.compensation, true);
    // One block is processed after the settings change and before the curve is read; silence is
    // enough because only the curve is examined.
    render(*unit, {silence(64), silence(64)}, 64);

    const KRNResponseCurve& curve = unit->responseCurve();
    // A compensation of 200 applies the full curve, 100 half of it and 50 a quarter.
    const double scale = c.compensation / 200.0;
    // The level clamped to the table; the level gain takes the unclamped one.
    const double clamped = std::clamp(double(c.row.level), -60.0, 20.0);
    // Every 37th point keeps the test quick while still spanning the band. The points are evenly
    // spaced from 0 Hz towards half the sample rate, and starting at 1 leaves out 0 Hz.
    for (unsigned int k = 1; k < curve.numPoints(); k += 37)
    {
        const double f = k * fs / (2.0 * curve.numPoints());
        EXPECT_NEAR(curve.compensationCurve()[k],
                    expectedCompensation(f, fs, clamped, c.row.slope, c.row.gain, c.row.offset, scale), 1e-6)
            << f << " Hz";
    }
}

// The second case reaches -30 as -10 - 20 with dim on. The fourth adds up to -72, below the table,
// so the expected curve uses -60 with the first row's values; the last covers a positive level.
INSTANTIATE_TEST_SUITE_P(
    Levels, CompensationCurve,
    testing::Values(CompensationCase{-30, false, -20, 100, kRows[1]}, CompensationCase{-10, true, -20, 200, kRows[1]},
                    CompensationCase{-27.5f, false, -20, 100, between(kRows[1], kRows[2], 0.5)},
                    CompensationCase{-36, true, -36, 150, {-72, kRows[0].slope, kRows[0].gain, kRows[0].offset}},
                    CompensationCase{10, false, -20, 50, kRows[3]}));

TEST(CompensationCurve, IsExactlyFlatAtTheDefaultsAndWithoutCompensation)
{
    auto unit = makeUnit(48000, 64);
    render(*unit, {silence(64), silence(64)}, 64);
    for (unsigned int k = 0; k < unit->responseCurve().numPoints(); ++k)
        ASSERT_EQ(unit->responseCurve().compensationCurve()[k], 0.0) << k;

    // The first half relies on the defaults; this half moves the level to -30, where the table
    // asks for a strong curve, so only the zero compensation can keep it flat.
    unit->setParameter(P::outputGain, -30.0f, true);
    unit->setParameter(P::compensation, 0.0f, true);
    render(*unit, {silence(64), silence(64)}, 64);
    for (unsigned int k = 0; k < unit->responseCurve().numPoints(); ++k)
        ASSERT_EQ(unit->responseCurve().compensationCurve()[k], 0.0) << k;
}

// A settled sine, a change, the level after the ramp.
double levelChangeDb(unsigned int index, float from, float to,
                     const std::vector<std::pair<unsigned int, float>>& fixed = {})
{
    const double fs = 48000;
    auto unit = makeUnit(fs, 64);
    // With crossfeed and compensation off, the gain does not depend on frequency, so a single sine
    // measures the level change.
    unit->setParameter(P::amount, 0.0f, true);
    unit->setParameter(P::compensation, 0.0f, true);
    for (auto [i, v] : fixed)
        unit->setParameter(i, v, true);
    unit->setParameter(index, from, true);
    // The change must fall on a block start, or the hook never matches it: 4800 is 75 blocks of
    // 64. The second measurement starts at sample 33600, which leaves the ramp 0.6 s to settle.
    const std::size_t change = 4800, length = 4800 * 8;
    const Stereo in{sine(length, 1000, fs, 0.25), sine(length, 1000, fs, 0.25)};
    const Stereo out = render(*unit, in, 64, [&](KRN0001DSP& u, std::size_t offset) {
        if (offset == change)
            u.setParameter(index, to, true);
    });
    const double before = fitSine(out.left, 0, change, 1000, fs).amplitude;
    const double after = fitSine(out.left, length - 4800, 4800, 1000, fs).amplitude;
    // A 1 kHz sine of amplitude 0.25 moves at most about 0.0327 per sample at 48 kHz, and 1% is
    // allowed on top. The bound only suits settings that do not raise the level above the input's.
    EXPECT_LT(largestStep(out.left), 2.0 * kPi * 1000 / fs * 0.25 * 1.01) << "no click";
    return decibels(after / before);
}

TEST(OutputLevel, SafeGainLowersTheLevelByFiveDecibels)
{
    EXPECT_NEAR(levelChangeDb(P::safeGain, 0, 1), -5.0, 1e-5);
}

TEST(OutputLevel, OutputGainAndDimSetTheLevel)
{
    EXPECT_NEAR(levelChangeDb(P::outputGain, 0, -20), -20.0, 1e-5);
    EXPECT_NEAR(levelChangeDb(P::dim, 0, 1, {{P::dimLevel, -15.0f}}), -15.0, 1e-5);
    // Only the difference between the two dim levels is heard, since dim is on before the first
    // measurement: -30 - (-20) = -10 dB.
    EXPECT_NEAR(levelChangeDb(P::dimLevel, -20, -30, {{P::dim, 1.0f}}), -10.0, 1e-5);
    EXPECT_NEAR(levelChangeDb(P::dimLevel, -20, -30), 0.0, 1e-6) << "dim off: the dim level is not heard";
}
} // namespace

}  // namespace level_tests
