// The Sidebar's curves: the equaliser's two shelves in dB with the view's half height, and the
// loudness compensation with its level-dependent shelves, table interpolation and view range.
// Expectations come from the shelf formulas in double precision and from the designed sections
// evaluated on the unit circle.

#include "ui/sketches/SidebarCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace sidebar_curves_tests {

namespace
{
constexpr double rate = 48000.0;

// 55 frequencies at equal ratios from 30 Hz to 20 kHz, both ends included since i / 54 runs from 0
// to 1.
std::vector<float> grid()
{
    std::vector<float> f(55);
    for (unsigned i = 0; i < f.size(); ++i)
        f[i] = static_cast<float>(30.0 * std::pow(20000.0 / 30.0, i / 54.0));
    return f;
}

SidebarCurves curves()
{
    const std::vector<float> f = grid();
    return SidebarCurves(f.data(), static_cast<unsigned>(f.size()), rate);
}

// Level in dB of one shelf where its filter response lies between 0 and 1: no change at 0, about
// the full gain at 1. It is worked out for the gain's magnitude and then negated for a cut, so a
// cut mirrors the boost of the same size.
double shelf(double gain, double response)
{
    const double dB = 20.0 * std::log10(1.0 + (std::exp(std::fabs(gain) / 8.656169891357422) - 1.0) * response);
    return gain < 0.0 ? -dB : dB;
}

// Designs a single section and evaluates its transfer function at f, which checks the curve
// without repeating its code.
double sectionDecibels(unsigned kind, double corner, double gain, double slope, double f)
{
    std::vector<KRNBiquadSection> s(1);
    designBiquadCascade<double>(s, kind, false, rate, corner, gain, slope, 1.0);
    // This is the unit delay, z to the power -1, so its first and second powers go with b1, b2 and
    // a1, a2.
    const std::complex<double> z = std::polar(1.0, -2.0 * std::numbers::pi * f / rate);
    return 20.0 *
           std::log10(std::abs((s[0].b0 + s[0].b1 * z + s[0].b2 * z * z) / (s[0].a0 + s[0].a1 * z + s[0].a2 * z * z)));
}
} // namespace

TEST(SidebarCurves, EqualisationIsTheSumOfBothShelvesInDecibels)
{
    struct Case
    {
        float bass, treble, bassFreq, trebleFreq, range;
    };
    // The range is the larger gain magnitude plus 1 dB, at least 4.5: -15 gives 16, while 3.4
    // gives 4.4 and is raised to 4.5.
    const Case cases[] = {
        {0, 0, 200, 4000, 4.5f},    {-15, 0, 200, 4000, 16.0f}, {6, -3, 120, 6000, 7.0f},
        {2, 3.4f, 300, 2000, 4.5f}, {-4, 12, 80, 9000, 13.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bass << " " << c.treble);
        SidebarCurves s = curves();
        EXPECT_FLOAT_EQ(s.computeEqualisation(c.bass, c.treble, c.bassFreq, c.trebleFreq), c.range);
        for (unsigned i = 0; i < s.pointCount; ++i)
        {
            const double f = s.frequencies[i];
            // The bass response is 1 far below its corner and falls towards 0 above it; the treble
            // uses the complement and so does the reverse. The shelves are added in dB.
            const double want = shelf(c.bass, 1.0 / std::hypot(1.0, f / c.bassFreq)) +
                                shelf(c.treble, 1.0 - 1.0 / std::hypot(1.0, f / c.trebleFreq));
            ASSERT_NEAR(s.bassCurve[i], want, 2e-4) << f;
        }
    }
    // Far below the bass corner the curve reaches the bass gain.
    SidebarCurves s = curves();
    s.computeEqualisation(-15.0f, 0.0f, 2000.0f, 4000.0f);
    EXPECT_NEAR(s.bassCurve[0], -15.0f, 0.1f);
}

TEST(SidebarCurves, CompensationFollowsTheOutputLevelThroughTheShelfTables)
{
    struct Case
    {
        const char* what;
        float outputGain, dim, dimLevel, compensation;
        // Table row and the rows' values there.
        double slope, gain, offset;
        // The output gain, plus the dim level if dim is on, held between -60 and 20 dB.
        double level;
    };
    // Each case places the level differently against the table: on a row, between two rows where
    // the values are averaged, below the first row, and on the last one. The third case reaches
    // -20 dB through dim alone and so expects the same row as the second.
    const Case cases[] = {
        {"0 dB: flat at the zero offset", 0, 0, -20, 100, 0.219264, 0.607881, 0.0, 0.0},
        {"-20 dB, on a table row", -20, 0, -6, 100, 0.261158, 0.602356, -0.85495, -20.0},
        {"dim adds its level", 0, 1, -20, 60, 0.261158, 0.602356, -0.85495, -20.0},
        {"halfway between the first rows", -57.5f, 0, 0, 100, (0.248768 + 0.357205) / 2, (0.41949 + 0.493964) / 2,
         (-4.94702 + -3.968111) / 2, -57.5},
        {"below -60 dB as -60 dB", -70, 0, 0, 100, 0.248768, 0.41949, -4.94702, -60.0},
        {"+20 dB, the last row", 12, 1, 8, 100, 0.266733, 0.614317, 0.721968, 20.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SidebarCurves s = curves();
        const KRNRange<float> range = s.computeCompensation(c.outputGain, c.dim, c.dimLevel, c.compensation);
        // The curve is scaled by half the setting: 100 gives 0.5 and 60 gives 0.3.
        const double amount = c.compensation / 200.0;
        std::vector<double> want(s.pointCount);
        for (unsigned i = 0; i < s.pointCount; ++i)
        {
            const double f = s.frequencies[i];
            // Both shelf gains oppose the level. At -20 dB the high shelf lifts by 0.24 * 20 = 4.8
            // dB and the low shelf by 0.602356 * 20, about 12 dB, before offset and scaling.
            want[i] = (sectionDecibels(HighShelf, 10100.0, -0.24 * c.level, 1.1, f) +
                       sectionDecibels(LowShelf, 125.0, -c.gain * c.level, c.slope, f) + c.offset) *
                      amount;
            ASSERT_NEAR(s.compensationCurve[i], want[i], 2e-3) << f;
        }
        const double top = *std::max_element(want.begin(), want.end());
        const double bottom = *std::min_element(want.begin(), want.end());
        // Up to 0 dB the lower bound comes from the table's offset, unscaled, and the upper one
        // from the curve's top. In the -60 dB case the lower bound is -4.94702 - 1.5 = -6.447.
        const bool quiet = c.outputGain + (c.dim != 0 ? c.dimLevel : 0.0f) <= 0.0f;
        const double lo = std::min(quiet ? c.offset - 1.5 : bottom - 1.5, -4.5);
        const double hi = std::max(quiet ? top + 1.5 : c.offset - 1.5, 4.5);
        EXPECT_NEAR(range.lo, lo, 2e-3);
        EXPECT_NEAR(range.hi, hi, 2e-3);
        // The returned range is also kept in the object.
        EXPECT_EQ(s.compensationRange.lo, range.lo);
    }
}

}  // namespace sidebar_curves_tests
