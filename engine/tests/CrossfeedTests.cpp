// The crossfeed as heard: the magnitude of the direct and the cross path with one channel
// driven, the interaural delay of the three realism modes, the cross path in the time domain.
#include "CrossfeedReference.h"

#include "product/ParameterIndex.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace crossfeed_tests {

using namespace engine_test;
namespace P = ParameterIndex;

namespace
{
// The same length goes to makeUnit and to render, so the unit is built for the blocks it is fed.
constexpr unsigned int kBlock = 64;

// The numbers are the values of the crossfeedRealism parameter: renderLeftOnly casts them to
// float, so reordering the names would make the tests select other modes.
enum Realism
{
    hyperrealistic = 0,
    realistic = 1,
    standard = 2,
};

// Left driven with `left`, right silent; the parameters set before the first block.
Stereo renderLeftOnly(double sampleRate, const std::vector<float>& left, float amount, Realism realism, float angle)
{
    auto unit = makeUnit(sampleRate, kBlock);
    unit->setParameter(P::amount, amount, true);
    unit->setParameter(P::crossfeedRealism, float(realism), true);
    unit->setParameter(P::angle, angle, true);
    // With the right input silent, the right output holds nothing but the cross path and the left
    // output nothing but the direct path, so each can be measured alone.
    return render(*unit, {left, silence(left.size())}, kBlock);
}

struct MagnitudeCase
{
    float amount;
    double frequency;
};

class CrossfeedMagnitude : public testing::TestWithParam<MagnitudeCase>
{
};

TEST_P(CrossfeedMagnitude, DirectAndCrossPathFollowTheAmountLawShelfAndNormalisation)
{
    const auto [amount, frequency] = GetParam();
    const double fs = 48000.0;
    // 0.1 s holds whole cycles of every frequency of the table; the filters settle before.
    const std::size_t settle = 4800, window = 4800;
    // The cross path is delayed in this mode, but only amplitudes are read below, so the angle
    // does not enter the result.
    const Stereo out = renderLeftOnly(fs, sine(settle + window, frequency, fs, 0.5), amount, hyperrealistic, 60.0f);

    const double ipsilateral = fitSine(out.left, settle, window, frequency, fs).amplitude / 0.5;
    const double contralateral = fitSine(out.right, settle, window, frequency, fs).amplitude / 0.5;
    // For example, at 100 % g is 1 and the normalisation 0.6125. At low frequencies, where the
    // shelf is near 1, both paths come to about −4.26 dB. Where the shelf reaches −16 dB (0.158),
    // the direct path rises to 0.6125 · 1.842, about +1.05 dB, and the cross path falls to about
    // −20.3 dB.
    EXPECT_NEAR(decibels(ipsilateral), decibels(crossfeed_ref::ipsilateralGain(amount, frequency, fs)), 0.001);
    EXPECT_NEAR(decibels(contralateral), decibels(crossfeed_ref::contralateralGain(amount, frequency, fs)), 0.001);
}

// The three amounts reach the different branches of the laws: at 50 % g is about 0.554 and the
// shelf is clamped to −16 dB, at 100 % g reaches 1, and at 150 % g stays at 1 while the shelf
// rises to −12 dB.
INSTANTIATE_TEST_SUITE_P(AmountsAndFrequencies, CrossfeedMagnitude,
                         testing::Values(MagnitudeCase{50, 100}, MagnitudeCase{50, 1000}, MagnitudeCase{50, 5000},
                                         MagnitudeCase{50, 12000}, MagnitudeCase{100, 100}, MagnitudeCase{100, 1000},
                                         MagnitudeCase{100, 5000}, MagnitudeCase{100, 12000}, MagnitudeCase{150, 100},
                                         MagnitudeCase{150, 1000}, MagnitudeCase{150, 5000},
                                         MagnitudeCase{150, 12000}));

// Shared by two suites: InterauralLag compares with the whole-sample expectedLag, while
// HyperrealisticDelay takes just the rate and the angle and computes its fractional target from
// the formula.
struct DelayCase
{
    double sampleRate;
    float angle;
    Realism realism;
    int expectedLag;
};

class InterauralLag : public testing::TestWithParam<DelayCase>
{
};

// The cross path of "Standard" is the shelved, scaled left channel without delay: the time
// domain reference for the delayed modes.
std::vector<double> undelayedCrossPath(const std::vector<float>& left, double sampleRate)
{
    // The amount has to equal the 100 % that the lag test renders with. There g is 1, so the scale
    // below is 2^(−1/√2), about 0.6125.
    const double g = crossfeed_ref::amountGain(100.0);
    std::vector<double> x(left.begin(), left.end());
    std::vector<double> y = crossfeed_ref::filter(crossfeed_ref::crossShelf(100.0, sampleRate), x);
    for (double& v : y)
        v *= g * crossfeed_ref::normalisation(g);
    return y;
}

// The lag of the largest cross-correlation of y against the reference, 0 … maxLag.
int correlationLag(const std::vector<float>& y, const std::vector<double>& reference, int maxLag)
{
    // Starts below any sum that can occur, so lag 0 is accepted even with a negative correlation.
    // On equal sums the strict comparison keeps the smaller lag.
    int best = 0;
    double bestValue = -1e300;
    for (int lag = 0; lag <= maxLag; ++lag)
    {
        double sum = 0.0;
        // Starting at maxLag keeps the reference index from going below 0 and gives every lag the
        // same number of terms, so no lag gains from a longer sum. The reference must be at least
        // as long as y.
        for (std::size_t i = std::size_t(maxLag); i < y.size(); ++i)
            sum += double(y[i]) * reference[i - std::size_t(lag)];
        if (sum > bestValue)
        {
            bestValue = sum;
            best = lag;
        }
    }
    return best;
}

TEST_P(InterauralLag, CrossPathIsTheShelvedChannelDelayedByTheRoundedInterauralDelay)
{
    const DelayCase c = GetParam();
    // Noise gives the correlation one clear peak; a sine would match again after each period.
    const std::vector<float> left = noise(8000, 0.5, 7);
    const Stereo out = renderLeftOnly(c.sampleRate, left, 100.0f, c.realism, c.angle);
    const std::vector<double> reference = undelayedCrossPath(left, c.sampleRate);

    // The search goes to 24, well past the largest expected lag of 16, so a delay that is too long
    // shows up as a wrong lag.
    EXPECT_EQ(correlationLag(out.right, reference, 24), c.expectedLag);
    // The correlation finds the position but not a wrong gain or filter, so the samples are
    // compared too. With a lag of 7, out.right[7] is held against reference[0]; the samples before
    // it have no counterpart.
    double largestError = 0.0;
    for (std::size_t i = std::size_t(c.expectedLag); i < out.size(); ++i)
        largestError = std::max(largestError, std::fabs(out.right[i] - reference[i - std::size_t(c.expectedLag)]));
    EXPECT_LT(largestError, 1e-6);
}

// Expected lags: round(D) for "Realistic", with D from the head model worked out by hand
// (48 kHz: 6.756, 13.283, 16.393; 44.1 kHz: 6.207, 12.204, 15.061); none for "Standard";
// "Hyperrealistic" below 2 samples as "Realistic" (5 degrees at 48 kHz: 1.132).
INSTANTIATE_TEST_SUITE_P(AnglesAndRates, InterauralLag,
                         testing::Values(DelayCase{48000, 30, realistic, 7}, DelayCase{48000, 60, realistic, 13},
                                         DelayCase{48000, 75, realistic, 16}, DelayCase{44100, 30, realistic, 6},
                                         DelayCase{44100, 60, realistic, 12}, DelayCase{44100, 75, realistic, 15},
                                         DelayCase{48000, 60, standard, 0}, DelayCase{44100, 75, standard, 0},
                                         DelayCase{48000, 5, hyperrealistic, 1}));

// Ties the hand-written lags to the formula. At 60 degrees and 48 kHz θ is 0.5236, so D = (0.5 +
// 0.5236) · 12.977 = 13.283, which rounds to 13.
TEST(InterauralLag, ExpectedLagsAreTheRoundedHeadModelDelays)
{
    for (const DelayCase& c :
         {DelayCase{48000, 30, realistic, 7}, DelayCase{48000, 60, realistic, 13}, DelayCase{48000, 75, realistic, 16},
          DelayCase{44100, 30, realistic, 6}, DelayCase{44100, 60, realistic, 12}, DelayCase{44100, 75, realistic, 15},
          DelayCase{48000, 5, realistic, 1}})
        EXPECT_EQ(std::lround(crossfeed_ref::interauralDelay(c.angle, c.sampleRate)), c.expectedLag)
            << c.angle << " degrees at " << c.sampleRate;
}

class HyperrealisticDelay : public testing::TestWithParam<DelayCase>
{
};

TEST_P(HyperrealisticDelay, LowFrequencyDelayOfTheCrossPathIsTheFractionalInterauralDelay)
{
    const DelayCase c = GetParam();
    const double delay = crossfeed_ref::interauralDelay(c.angle, c.sampleRate);
    // Below 2 samples this mode rounds its delay as "Realistic" does, so a table entry down there
    // could not show the fraction.
    ASSERT_GT(delay, 2.0);
    const std::size_t settle = 4410, window = 8820;
    // The all-pass comes close to its nominal delay at low frequencies, and the delay is a small
    // part of a period there, so the phase difference cannot be off by a whole turn.
    for (double frequency : {50.0, 100.0})
    {
        const std::vector<float> left = sine(settle + window, frequency, c.sampleRate, 0.5);
        const Stereo hyper = renderLeftOnly(c.sampleRate, left, 100.0f, hyperrealistic, c.angle);
        // The two renders differ in the realism mode alone, so the phase and gain of the shelf
        // cancel in the comparison and the delay remains.
        const Stereo plain = renderLeftOnly(c.sampleRate, left, 100.0f, standard, c.angle);
        const SineFit delayed = fitSine(hyper.right, settle, window, frequency, c.sampleRate);
        const SineFit reference = fitSine(plain.right, settle, window, frequency, c.sampleRate);
        const double omega = 2.0 * kPi * frequency / c.sampleRate;
        // A phase lag divided by radians per sample gives samples: at 100 Hz and 48 kHz omega is
        // 0.01309, so a lag of 0.1739 rad is 13.283 samples. The remainder brings the difference
        // into ±π in case the two fitted phases lie on either side of the wrap.
        const double phaseDelay = std::remainder(reference.phase - delayed.phase, 2.0 * kPi) / omega;
        EXPECT_NEAR(phaseDelay, delay, 0.01) << frequency << " Hz";
        EXPECT_NEAR(delayed.amplitude, reference.amplitude, 1e-6) << "the all-pass keeps the magnitude";
    }
}

// The targets are about 6.756, 13.283, 15.061 and 20.124 samples, so with a tolerance of 0.01 a
// delay rounded to whole samples would fail in each case.
INSTANTIATE_TEST_SUITE_P(AnglesAndRates, HyperrealisticDelay,
                         testing::Values(DelayCase{48000, 30, hyperrealistic, 0},
                                         DelayCase{48000, 60, hyperrealistic, 0},
                                         DelayCase{44100, 75, hyperrealistic, 0},
                                         DelayCase{96000, 45, hyperrealistic, 0}));
} // namespace

}  // namespace crossfeed_tests
