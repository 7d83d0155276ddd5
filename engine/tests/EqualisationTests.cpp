// Bass and treble as heard: the response of the unit (a direct DFT of its impulse response)
// against the shelf formulas, a cut mirroring a boost, Safe Gain's shift, the level
// compensation through the equaliser, and the high quality's split and latency.
#include "product/ParameterIndex.h"
#include "testing/BiquadReference.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>

namespace equalisation_tests {

using namespace engine_test;
namespace P = ParameterIndex;

namespace
{
constexpr unsigned int kBlock = 256;

// The impulse response of a unit with crossfeed and compensation off and the given settings,
// long enough for the longest equaliser and its delay.
std::vector<float> impulseResponse(double fs, bool highQuality, const std::vector<Setting>& settings,
                                   bool compensation = false)
{
    auto unit = makeUnit(fs, kBlock, highQuality);
    unit->setParameter(P::amount, 0.0f, true);
    if (!compensation)
        unit->setParameter(P::compensation, 0.0f, true);
    for (const Setting& s : settings)
        unit->setParameter(s.index, s.value, true);
    const std::size_t length = 16384;
    return render(*unit, {impulse(length), impulse(length)}, kBlock).left;
}

// 20·log10 |Σ h[n]·e^{−jωn}|.
double responseDb(const std::vector<float>& h, double frequency, double fs)
{
    std::complex<double> sum = 0.0;
    const double omega = 2.0 * kPi * frequency / fs;
    for (std::size_t n = 0; n < h.size(); ++n)
        sum += double(h[n]) * std::polar(1.0, -omega * double(n));
    return decibels(std::abs(sum));
}

// k = exp(|g| / 8.656170245333781) − 1; the shelf is 20·log10(1 + k·shape), negated for a cut.
double shelfDb(double gain, double shape)
{
    const double k = std::exp(std::fabs(gain) / 8.656170245333781) - 1.0;
    const double db = 20.0 * std::log10(1.0 + k * shape);
    return gain < 0 ? -db : db;
}

double bassDb(double f, double corner, double gain)
{
    return shelfDb(gain, 1.0 / std::sqrt(1.0 + (f / corner) * (f / corner)));
}

double trebleDb(double f, double corner, double gain)
{
    return shelfDb(gain, 1.0 - 1.0 / std::sqrt(1.0 + (f / corner) * (f / corner)));
}

// Frequencies a third of an octave apart from 40 Hz to 16 kHz.
std::vector<double> thirdOctaves()
{
    std::vector<double> f;
    for (double x = 40.0; x < 16500.0; x *= std::pow(2.0, 1.0 / 3.0))
        f.push_back(x);
    return f;
}

struct ShelfCase
{
    std::string name;
    double sampleRate;
    bool highQuality;
    float bassGain, bassFreq, trebleGain, trebleFreq;
};

class ShelfResponse : public testing::TestWithParam<ShelfCase>
{
};

// How closely the realised response follows a curve. The minimum-phase FIR of normal quality
// (2048·2^k taps) follows the shelves to 0.03 dB from 40 Hz up. In high quality the curve × W
// goes to a linear-phase FIR of a quarter of the length under a full Kaiser window of beta 30,
// whose smoothing over some hundreds of hertz blurs the low end, where W rises from 0: up to
// 0.3 dB below 100 Hz, 0.07 dB above. Steep curves (the level compensation's low shelf) are
// smoothed as well below 100 Hz.
double tolerance(double frequency, bool highQuality, bool steep = false)
{
    if (highQuality)
        return frequency < 100.0 ? 0.3 : 0.1;
    if (steep)
        return frequency < 100.0 ? 0.2 : 0.1;
    return 0.05;
}

TEST_P(ShelfResponse, RealisedResponseFollowsTheShelfCurves)
{
    const ShelfCase c = GetParam();
    const std::vector<float> h = impulseResponse(c.sampleRate, c.highQuality,
                                                 {{P::bassGain, c.bassGain},
                                                  {P::bassFreq, c.bassFreq},
                                                  {P::trebleGain, c.trebleGain},
                                                  {P::trebleFreq, c.trebleFreq}});
    for (double f : thirdOctaves())
    {
        const double expected = bassDb(f, c.bassFreq, c.bassGain) + trebleDb(f, c.trebleFreq, c.trebleGain);
        EXPECT_NEAR(responseDb(h, f, c.sampleRate), expected, tolerance(f, c.highQuality)) << f << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(Shelves, ShelfResponse,
                         testing::Values(ShelfCase{"bassBoost", 48000, false, 10, 250, 0, 2000},
                                         ShelfCase{"bassCut", 48000, false, -10, 250, 0, 2000},
                                         ShelfCase{"trebleBoost", 48000, false, 0, 250, 15, 2000},
                                         ShelfCase{"trebleCut", 44100, false, 0, 250, -15, 2000},
                                         ShelfCase{"bothAtTheirEnds", 48000, false, 15, 1000, -15, 1000},
                                         ShelfCase{"lowBassHighTreble", 96000, false, 6, 80, 6, 12000},
                                         ShelfCase{"bassBoostHighQuality", 48000, true, 10, 250, 0, 2000},
                                         ShelfCase{"bothHighQuality", 44100, true, -8, 400, 12, 3000}),
                         [](const testing::TestParamInfo<ShelfCase>& info) { return info.param.name; });

TEST(ShelfResponse, TheTargetCurveHasItsWorkedValues)
{
    // +15 dB of treble at 2000 Hz: 3.473 dB at 1 kHz, 7.473 at 2 kHz, 11.064 at 4 kHz, 14.309 at
    // 20 kHz, and 15.051 dB far above.
    EXPECT_NEAR(trebleDb(1000, 2000, 15), 3.473, 5e-4);
    EXPECT_NEAR(trebleDb(2000, 2000, 15), 7.473, 5e-4);
    EXPECT_NEAR(trebleDb(4000, 2000, 15), 11.064, 5e-4);
    EXPECT_NEAR(trebleDb(20000, 2000, 15), 14.309, 5e-4);
    EXPECT_NEAR(trebleDb(1e9, 2000, 15), 15.051, 5e-4);
}

TEST(ShelfResponse, ACutMirrorsABoost)
{
    for (const auto& [index, frequency, corner] :
         {std::tuple{P::bassGain, P::bassFreq, 300.0f}, std::tuple{P::trebleGain, P::trebleFreq, 5000.0f}})
    {
        const std::vector<float> boost = impulseResponse(48000, false, {{index, 9.5f}, {frequency, corner}});
        const std::vector<float> cut = impulseResponse(48000, false, {{index, -9.5f}, {frequency, corner}});
        for (double f : thirdOctaves())
            EXPECT_NEAR(responseDb(boost, f, 48000) + responseDb(cut, f, 48000), 0.0, 0.05) << f << " Hz";
    }
}

struct SafeGainCase
{
    std::string name;
    float bassGain, trebleGain;
};

class SafeGain : public testing::TestWithParam<SafeGainCase>
{
};

// Safe Gain lowers the level by 5 dB and shifts the curve by −1.06 times the largest value of
// bass + treble over the equaliser's points (i·fs/2048): a boost ends up just below 0 dB, a
// curve of cuts only (largest value below 0) is lifted.
TEST_P(SafeGain, ShiftsTheCurveByItsPeakAndLowersTheLevel)
{
    const SafeGainCase c = GetParam();
    const double fs = 48000, bassCorner = 250, trebleCorner = 2000;
    const std::vector<float> h = impulseResponse(fs, false,
                                                 {{P::bassGain, c.bassGain},
                                                  {P::trebleGain, c.trebleGain},
                                                  {P::bassFreq, float(bassCorner)},
                                                  {P::trebleFreq, float(trebleCorner)},
                                                  {P::safeGain, 1}});
    auto curve = [&](double f) { return bassDb(f, bassCorner, c.bassGain) + trebleDb(f, trebleCorner, c.trebleGain); };
    double peak = -1e300;
    for (int i = 0; i < 1024; ++i)
        peak = std::max(peak, curve(i * fs / 2048));
    for (double f : thirdOctaves())
        EXPECT_NEAR(responseDb(h, f, fs), curve(f) - 1.06 * peak - 5.0, tolerance(f, false)) << f << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Curves, SafeGain,
                         testing::Values(SafeGainCase{"trebleBoost", 0, 10}, SafeGainCase{"cutsOnly", -10, -10},
                                         SafeGainCase{"boostAndCut", 6, -12}, SafeGainCase{"flat", 0, 0}),
                         [](const testing::TestParamInfo<SafeGainCase>& info) { return info.param.name; });

// At −30 dB of output gain and 100 % compensation the unit lifts bass and treble by half the
// compensation: 0.5·(20·log10(|high shelf|·|low shelf|) + O) with the −30 dB row of the table
// (S 0.314384166359414, G 0.595438387171584, O −1.40879941862505).
TEST(LevelCompensation, IsHeardThroughTheEqualiser)
{
    const double fs = 48000, level = -30;
    const std::vector<float> h = impulseResponse(fs, false, {{P::outputGain, float(level)}}, true);
    using biquad_ref::Cookbook;
    const KRNBiquadSection high = biquad_ref::cookbook(Cookbook::HighShelf, fs, 10100, -0.24 * level, 1.1);
    const KRNBiquadSection low = biquad_ref::cookbook(Cookbook::LowShelf, fs, 125, -0.595438387171584 * level,
                                                      0.314384166359414);
    for (double f : thirdOctaves())
    {
        const double curve = 0.5 * (biquad_ref::magnitudeDb({high, low}, 2, f, fs) - 1.40879941862505);
        EXPECT_NEAR(responseDb(h, f, fs), level + curve, tolerance(f, false, true)) << f << " Hz";
    }
}

struct LatencyCase
{
    double sampleRate;
    int latency;
};

class HighQuality : public testing::TestWithParam<LatencyCase>
{
};

// Half the linear-phase part's length, a quarter of 4096·2^k: 512 up to 48 kHz, 1024 at 96 kHz.
TEST_P(HighQuality, ReportsTheLinearPhaseDelayAndDelaysTheFlatPathByIt)
{
    const auto [fs, latency] = GetParam();
    auto unit = makeUnit(fs, 512, true);
    EXPECT_EQ(unit->getLatencySamples(), latency);
    EXPECT_EQ(makeUnit(fs, 512, false)->getLatencySamples(), 0);

    unit->setParameter(P::amount, 0.0f, true);
    const Stereo in{noise(8192, 0.5, 41), noise(8192, 0.5, 42)};
    const Stereo out = render(*unit, in, 512);
    for (std::size_t i = 0; i < in.size(); ++i)
    {
        const double expectedLeft = i < std::size_t(latency) ? 0.0 : in.left[i - std::size_t(latency)];
        const double expectedRight = i < std::size_t(latency) ? 0.0 : in.right[i - std::size_t(latency)];
        ASSERT_NEAR(out.left[i], expectedLeft, 1e-6) << i;
        ASSERT_NEAR(out.right[i], expectedRight, 1e-6) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, HighQuality,
                         testing::Values(LatencyCase{44100, 512}, LatencyCase{48000, 512}, LatencyCase{96000, 1024}));
} // namespace

}  // namespace equalisation_tests
