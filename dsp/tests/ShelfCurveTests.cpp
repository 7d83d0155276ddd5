// The shelf curves against their published checkpoints, in both precisions.
#include "dsp/KRNShelfCurves.h"

#include <gtest/gtest.h>

namespace shelf_curve_tests {

namespace
{
struct ShelfPoint
{
    double frequency;
    double decibels;
};

// A +15 dB treble shelf with its corner at 2000 Hz.
constexpr ShelfPoint trebleBoost[] = {
    {0.0, 0.0}, {1000.0, 3.473}, {2000.0, 7.473}, {4000.0, 11.064}, {20000.0, 14.309}, {1.0e9, 15.051},
};

// At the corner the boost is 7.473 dB, about half of the full 15 * 1.003433 = 15.051 dB, which
// 1.0e9 Hz approximates. The cut is compared with EXPECT_EQ, so it must be the exact negative of
// the boost, not merely close.
TEST(ShelfCurves, TrebleBoostPassesItsCheckpointsAndItsCutMirrorsIt)
{
    for (const ShelfPoint& p : trebleBoost)
    {
        EXPECT_NEAR(KRNShelfCurves::trebleShelfDecibels(p.frequency, 2000.0, 15.0), p.decibels, 5e-4) << p.frequency;
        EXPECT_EQ(KRNShelfCurves::trebleShelfDecibels(p.frequency, 2000.0, -15.0),
                  -KRNShelfCurves::trebleShelfDecibels(p.frequency, 2000.0, 15.0))
            << p.frequency;
    }
}

TEST(ShelfCurves, BassShelfIsTheFullGainBelowItsCornerAndVanishesAboveIt)
{
    // Full-band gain of a shelf: |g| * 20 / ln 10 / 8.656170245333781 = |g| * 1.003433.
    EXPECT_NEAR(KRNShelfCurves::bassShelfDecibels(0.0, 250.0, 6.0), 6.0 * 1.003433, 1e-5);
    // At its corner the bass shelf still has 4.645 of its 6.021 dB, so the corner is not the
    // half-gain point.
    EXPECT_NEAR(KRNShelfCurves::bassShelfDecibels(250.0, 250.0, 6.0), 4.645, 5e-4);
    EXPECT_NEAR(KRNShelfCurves::bassShelfDecibels(1.0e9, 250.0, 6.0), 0.0, 1e-5);
    // Zero gain must give exactly 0, without a rounding residue.
    EXPECT_EQ(KRNShelfCurves::bassShelfDecibels(100.0, 250.0, 0.0), 0.0);
}

TEST(ShelfCurves, SinglePrecisionFollowsDoublePrecision)
{
    for (const float frequency : {20.0f, 250.0f, 1000.0f, 5000.0f, 20000.0f})
        for (const float gain : {-15.0f, -0.1f, 3.0f, 15.0f})
        {
            // Naming double widens the float frequency and gain without loss, so even -0.1f is the
            // same number in both calls and the tolerance covers only the arithmetic.
            EXPECT_NEAR(KRNShelfCurves::bassShelfDecibels(frequency, 120.0f, gain),
                        KRNShelfCurves::bassShelfDecibels<double>(frequency, 120.0, gain), 1e-5);
            EXPECT_NEAR(KRNShelfCurves::trebleShelfDecibels(frequency, 4000.0f, gain),
                        KRNShelfCurves::trebleShelfDecibels<double>(frequency, 4000.0, gain), 1e-5);
        }
}
} // namespace

}  // namespace shelf_curve_tests
