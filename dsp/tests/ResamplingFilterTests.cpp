// The converter's low-pass: preset shapes, tap counts, gains, and the passband ripple and
// stopband attenuation measured from the spectrum of the designed taps.
#include "dsp/KRNSRC.h"
#include "dsp/tests/SpectrumReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace resampling_filter_tests {

namespace
{
std::unique_ptr<KRNSRC<double>> converter(double sourceSr, double destSr, int quality, int minimumPhase = 0)
{
    auto src = std::make_unique<KRNSRC<double>>();
    const unsigned int block = 64;
    src->setup(&block, nullptr, 1, quality, minimumPhase, sourceSr, destSr);
    return src;
}

std::vector<double> taps(const KRNSRC<double>& src)
{
    return std::vector<double>(src.filter(), src.filter() + src.numTaps());
}

std::string describe(double sourceSr, double destSr, int quality)
{
    return std::to_string(sourceSr) + " -> " + std::to_string(destSr) + " quality " + std::to_string(quality);
}

struct TapCase
{
    double sourceSr;
    double destSr;
    int quality;
    int minimumPhase;
    unsigned int numTaps;
};

TEST(KRNResamplingFilter, TapCountsOfThePresets)
{
    const TapCase cases[] = {
        {48000, 96000, 0, 0, 169}, {48000, 96000, 1, 0, 129},   {48000, 96000, 2, 0, 481},   {48000, 96000, 3, 0, 561},
        {48000, 96000, 4, 0, 625}, {48000, 96000, 5, 0, 769},   {48000, 96000, 6, 0, 169},   {48000, 96000, 7, 0, 53},
        {48000, 96000, 8, 0, 45},  {48000, 96000, 9, 0, 481},   {48000, 96000, -1, 0, 481},  {48000, 96000, 0, 1, 189},
        {96000, 48000, 0, 0, 169}, {44100, 48000, 0, 0, 20875}, {48000, 44100, 0, 0, 20801},
    };
    for (const TapCase& k : cases)
    {
        const auto src = converter(k.sourceSr, k.destSr, k.quality, k.minimumPhase);
        EXPECT_EQ(src->numTaps(), k.numTaps) << describe(k.sourceSr, k.destSr, k.quality) << " min " << k.minimumPhase;
    }
}

TEST(KRNResamplingFilter, ShapeOfQualityZero)
{
    const auto src = converter(48000, 96000, 0);
    EXPECT_DOUBLE_EQ(src->cutoff(), 0.4585625); // (0.9771 × 40000/48000 + 1.02) / 2 / 2
    EXPECT_DOUBLE_EQ(src->attenuationDb(), 132.0);
    EXPECT_NEAR(src->beta(), 0.1102 * (132.0 - 8.7), 1e-12);
    // Minimum phase asks for 12 dB more.
    EXPECT_DOUBLE_EQ(converter(48000, 96000, 0, 1)->attenuationDb(), 144.0);
}

TEST(KRNResamplingFilter, PassbandEdgeOfQualityZeroIsClampedAt096kHz)
{
    // 0.9771 × 40000/96000 is below 0.75; at 44100 Hz it is 0.8862585034013606.
    EXPECT_DOUBLE_EQ(converter(96000, 192000, 0)->cutoff(), (0.75 + 1.02) / 2 / 2);
    EXPECT_DOUBLE_EQ(converter(44100, 88200, 0)->cutoff(), (0.8862585034013606 + 1.02) / 2 / 2);
}

struct GainCase
{
    double sourceSr;
    double destSr;
    double tapSum;
};

TEST(KRNResamplingFilter, TapsSumToTheConversionGain)
{
    // Zero-stuffing by R, or by L before decimating, divides the level by R or L.
    for (const GainCase& k : {GainCase{48000, 96000, 2}, GainCase{48000, 144000, 3}, GainCase{96000, 48000, 1},
                              GainCase{44100, 48000, 160}, GainCase{48000, 44100, 147}})
    {
        const std::vector<double> h = taps(*converter(k.sourceSr, k.destSr, 0));
        EXPECT_NEAR(std::accumulate(h.begin(), h.end(), 0.0), k.tapSum, 1e-12 * k.tapSum)
            << k.sourceSr << " -> " << k.destSr;
    }
}

TEST(KRNResamplingFilter, LinearPhaseTapsAreSymmetric)
{
    const std::vector<double> h = taps(*converter(48000, 96000, 2));
    EXPECT_TRUE(std::equal(h.begin(), h.end(), h.rbegin()));
}

// Edges as fractions of the lower rate's Nyquist frequency, worked out from the presets.
struct BandCase
{
    double sourceSr;
    double destSr;
    int quality;
    double passband;
    double stopband;
    double attenuationDb;
};

struct BandMeasure
{
    // Largest |H/G − 1| in the passband and largest |H/G| in the stopband, G the gain at DC.
    double ripple;
    double leakage;
};

BandMeasure measure(const std::vector<double>& h, double passband, double stopband, double rateMultiple)
{
    const std::size_t points = std::max<std::size_t>(spectrum_ref::gridFor(h.size(), 16), 65536);
    const std::vector<double> m = spectrum_ref::magnitudes(h.data(), h.size(), points);
    const double gain = m[0];
    BandMeasure result{0.0, 0.0};
    for (std::size_t k = 0; k < m.size(); ++k)
    {
        // Frequency as a fraction of the lower rate's Nyquist frequency.
        const double f = 2.0 * static_cast<double>(k) / static_cast<double>(points) * rateMultiple;
        if (f <= passband)
            result.ripple = std::max(result.ripple, std::abs(m[k] / gain - 1.0));
        if (f >= stopband)
            result.leakage = std::max(result.leakage, m[k] / gain);
    }
    return result;
}

double rateMultiple(const KRNSRC<double>& src)
{
    return src.isFractional() ? std::max(src.upFactor(), src.downFactor()) : src.ratio();
}

// Kaiser's length estimate puts both deviations near δ = 10^(−A/20); the shortest filters
// miss it by a few decibels in the passband.
TEST(KRNResamplingFilter, MeasuredRippleAndAttenuationMeetThePreset)
{
    const BandCase cases[] = {
        {48000, 96000, 0, 0.9771 * 40000 / 48000, 1.02, 132},
        {48000, 96000, 1, 0.9771 * 38000 / 48000, 1.02, 120},
        {48000, 96000, 2, 0.93, 1.02, 162},
        {48000, 96000, 3, 0.93, 1.01, 168},
        {48000, 96000, 4, 0.93, 1.01, 186},
        {48000, 96000, 5, 0.93, 0.997, 192},
        {48000, 96000, 6, 40000.0 / 44100, 2 - 40000.0 / 44100, 120},
        {48000, 96000, 7, 0.4985, 1.02, 100},
        {48000, 96000, 8, 10000.0 / 24000, 1.02, 100},
        {96000, 48000, 0, 0.9771 * 40000 / 48000, 1.02, 132},
        {44100, 48000, 0, 0.9771 * 40000 / 44100, 1.02, 132},
    };
    for (const BandCase& k : cases)
    {
        const auto src = converter(k.sourceSr, k.destSr, k.quality);
        const BandMeasure m = measure(taps(*src), k.passband, k.stopband, rateMultiple(*src));
        const double delta = std::pow(10.0, -k.attenuationDb / 20.0);
        EXPECT_LE(m.ripple, 2.0 * delta) << describe(k.sourceSr, k.destSr, k.quality);
        EXPECT_LE(m.leakage, 1.25 * delta) << describe(k.sourceSr, k.destSr, k.quality);
    }
}

TEST(KRNResamplingFilter, MinimumPhaseKeepsTheStopbandAndMovesTheEnergyToTheFront)
{
    const auto minimum = converter(48000, 96000, 0, 1);
    const std::vector<double> stored = taps(*minimum);
    // Stored time-reversed: the natural order starts at the last stored tap.
    const std::vector<double> h(stored.rbegin(), stored.rend());
    const BandMeasure m = measure(h, 0.9771 * 40000 / 48000, 1.02, 2.0);
    // The extra 12 dB pay for the conversion: the stopband still meets the preset's 132 dB.
    EXPECT_LE(m.leakage, std::pow(10.0, -132.0 / 20.0));
    EXPECT_LE(m.ripple, 1e-3); // 0.009 dB
    const auto peak = std::max_element(h.begin(), h.end(),
                                       [](double a, double b) { return std::abs(a) < std::abs(b); });
    EXPECT_LT(peak - h.begin(), static_cast<long>(h.size() / 10));
}
} // namespace

}  // namespace resampling_filter_tests
