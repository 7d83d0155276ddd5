// FIR design from magnitude curves: lengths, unit impulses for flat curves, and the frequency
// response of designs measured with a direct DFT.
#include "dsp/KRNFIRDesigner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <vector>

namespace fir_designer_tests {

namespace
{
constexpr double kRate = 48000.0;

// The response of h at frequency bin k of an N-point grid, by direct summation.
std::complex<double> responseAt(const std::vector<double>& h, unsigned int k)
{
    std::complex<double> sum = 0.0;
    const double step = -2.0 * std::numbers::pi * k / h.size();
    for (std::size_t n = 0; n < h.size(); ++n)
        sum += h[n] * std::polar(1.0, step * static_cast<double>(n));
    return sum;
}

double decibels(std::complex<double> v)
{
    return 20.0 * std::log10(std::abs(v));
}

// Writes curve(f) at the bin frequencies k·rate/N and designs.
std::vector<double> design(KRNFIRDesigner& designer, const std::function<double(double)>& curve, bool decibels)
{
    for (unsigned int k = 0; k < designer.halfLength(); ++k)
        designer.magnitude()[k] = curve(k * kRate / designer.length());
    std::vector<double> out(designer.length(), -1.0);
    designer.designFromMagnitude(out.data(), decibels);
    return out;
}

// A first-order shelf of g dB below (bass) or above (treble) a corner, as the engine builds them.
double shelfDb(double f, double gainDb, double corner, bool treble)
{
    const double k = std::exp(std::abs(gainDb) / 8.656170245333781) - 1.0;
    const double s = 1.0 / std::sqrt(1.0 + (f / corner) * (f / corner));
    const double db = 8.685889638065037 * std::log(1.0 + k * (treble ? 1.0 - s : s));
    return gainDb < 0 ? -db : db;
}

struct LengthCase
{
    unsigned int requested;
    unsigned int length;
};

class KRNFIRDesignerLength : public testing::TestWithParam<LengthCase>
{
};

TEST_P(KRNFIRDesignerLength, RoundsUpToAPowerOfTwo)
{
    const double rate = kRate;
    KRNFIRDesigner designer(&rate, GetParam().requested, false);
    EXPECT_EQ(designer.length(), GetParam().length);
    EXPECT_EQ(designer.halfLength(), GetParam().length / 2);
    EXPECT_EQ(designer.sampleRate(), kRate);
    EXPECT_EQ(designer.binFrequencies().size(), GetParam().length / 2);
}

INSTANTIATE_TEST_SUITE_P(Requests, KRNFIRDesignerLength,
                         testing::Values(LengthCase{2, 2}, LengthCase{3, 4}, LengthCase{1000, 1024},
                                         LengthCase{1024, 1024}, LengthCase{1025, 2048}));

TEST(KRNFIRDesigner, WithoutASampleRateKeepsNoBinFrequencies)
{
    KRNFIRDesigner designer(nullptr, 64, true);
    EXPECT_EQ(designer.sampleRate(), 0.0);
    EXPECT_TRUE(designer.binFrequencies().empty());
}

struct FlatCase
{
    bool linearPhase;
    bool decibels;
    double level; // 0 dB or amplitude 1
};

class KRNFIRDesignerFlat : public testing::TestWithParam<FlatCase>
{
};

TEST_P(KRNFIRDesignerFlat, FlatCurveGivesAUnitImpulse)
{
    const auto [linearPhase, inDecibels, level] = GetParam();
    KRNFIRDesigner designer(nullptr, 256, linearPhase);
    const unsigned int peak = linearPhase ? 128 : 0;
    // Twice: the second design starts from what the first left in the work arrays.
    for (int round = 0; round < 2; ++round)
    {
        const std::vector<double> h = design(
            designer, [flat = level](double) { return flat; }, inDecibels);
        for (unsigned int n = 0; n < h.size(); ++n)
            EXPECT_NEAR(h[n], n == peak ? 1.0 : 0.0, 1e-14) << "n " << n << " round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KRNFIRDesignerFlat,
                         testing::Values(FlatCase{false, true, 0.0}, FlatCase{false, false, 1.0},
                                         FlatCase{true, true, 0.0}, FlatCase{true, false, 1.0}));

TEST(KRNFIRDesigner, LinearPhaseMeetsTheCurveExactlyAtEveryBinWithADelayOfHalfTheLength)
{
    constexpr unsigned int length = 512;
    KRNFIRDesigner designer(nullptr, length, true);
    const auto curve = [](double f) { return shelfDb(f, 9.0, 1500.0, true) + 3.0 * std::sin(f / 2000.0); };
    const std::vector<double> h = design(designer, curve, true);
    for (unsigned int n = 1; n < length / 2; ++n)
        EXPECT_NEAR(h[length / 2 + n], h[length / 2 - n], 1e-15) << "n " << n;
    for (unsigned int k = 0; k <= length / 2; ++k)
    {
        // The Nyquist bin takes the value of the bin below it.
        const double f = std::min(k, length / 2 - 1) * kRate / length;
        const std::complex<double> expected = std::pow(10.0, curve(f) / 20.0) * (k % 2 ? -1.0 : 1.0);
        const std::complex<double> got = responseAt(h, k);
        EXPECT_NEAR(got.real(), expected.real(), 1e-12) << "k " << k;
        EXPECT_NEAR(got.imag(), 0.0, 1e-12) << "k " << k;
    }
}

TEST(KRNFIRDesigner, NothingAtOrAboveHalfTheLengthIsRead)
{
    for (bool linearPhase : {false, true})
    {
        const auto curve = [](double f) { return shelfDb(f, -8.0, 300.0, false); };
        KRNFIRDesigner clean(nullptr, 128, linearPhase);
        KRNFIRDesigner dirty(nullptr, 128, linearPhase);
        for (unsigned int k = 64; k < 128; ++k)
            dirty.magnitude()[k] = 1e6 + k;
        EXPECT_EQ(design(clean, curve, true), design(dirty, curve, true)) << "linear phase " << linearPhase;
    }
}

class KRNFIRDesignerMinimumPhase : public testing::TestWithParam<double>
{
};

TEST_P(KRNFIRDesignerMinimumPhase, ReproducesAShelvingCurveWithItsEnergyAtTheFront)
{
    const double gainDb = GetParam();
    const double rate = kRate;
    KRNFIRDesigner designer(&rate, 2048, false);
    const auto curve = [&](double f) {
        return shelfDb(f, gainDb, 250.0, false) + shelfDb(f, -0.6 * gainDb, 6000.0, true);
    };
    const std::vector<double> h = design(designer, curve, true);

    // A smooth curve is met within 0.001 dB at every bin, DC included (the Nyquist bin takes
    // the value of the bin below it).
    for (unsigned int k = 0; k <= 1024; ++k)
    {
        const double f = std::min(k, 1023u) * kRate / 2048;
        EXPECT_NEAR(decibels(responseAt(h, k)), curve(f), 0.001) << "f " << k * kRate / 2048;
    }
    // Minimum phase: 99.9 % of the energy in the first 1/16 of the taps.
    double total = 0.0;
    double front = 0.0;
    for (unsigned int n = 0; n < h.size(); ++n)
    {
        total += h[n] * h[n];
        if (n < h.size() / 16)
            front += h[n] * h[n];
    }
    EXPECT_GT(front / total, 0.999);
    EXPECT_GT(std::abs(h[0]), std::abs(h[64]));
}

INSTANTIATE_TEST_SUITE_P(Gains, KRNFIRDesignerMinimumPhase, testing::Values(12.0, -12.0, 4.0));

TEST(KRNFIRDesigner, MinimumPhaseFromAmplitudesMatchesTheDesignFromDecibels)
{
    const auto curve = [](double f) { return shelfDb(f, 6.0, 800.0, true); };
    KRNFIRDesigner fromDb(nullptr, 1024, false);
    KRNFIRDesigner fromAmplitude(nullptr, 1024, false);
    const std::vector<double> a = design(fromDb, curve, true);
    const std::vector<double> b = design(
        fromAmplitude, [&](double f) { return std::pow(10.0, curve(f) / 20.0); }, false);
    for (unsigned int n = 0; n < a.size(); ++n)
        EXPECT_NEAR(a[n], b[n], 1e-12) << "n " << n;
}
} // namespace

}  // namespace fir_designer_tests
