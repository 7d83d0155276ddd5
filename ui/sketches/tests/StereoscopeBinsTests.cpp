// The stereoscope's analysis size: FFT length and the bin range of 40 Hz .. 20 kHz, which must
// stay inside the K bins at low sample rates.

#include "ui/sketches/StereoscopeBins.h"

#include <gtest/gtest.h>

namespace stereoscope_bins_tests {

TEST(StereoscopeBins, LengthAndBinRangePerSampleRate)
{
    struct Case
    {
        double sampleRate;
        unsigned n, kLo, kHi;
    };
    const Case cases[] = {
        {48000.0, 4096, 3, 1706},
        {44100.0, 4096, 3, 1857},
        {96000.0, 8192, 3, 1706},
        {88200.0, 8192, 3, 1857},
        {192000.0, 16384, 3, 1706},
        // 20 kHz at or above Nyquist: limited to the last bin.
        {32000.0, 4096, 5, 2047},
        {22050.0, 4096, 7, 2047},
        {40000.0, 4096, 4, 2047},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sampleRate);
        const StereoscopeBins bins = stereoscopeBins(c.sampleRate);
        EXPECT_EQ(bins.n, c.n);
        EXPECT_EQ(bins.k, c.n / 2);
        EXPECT_EQ(bins.kLo, c.kLo);
        EXPECT_EQ(bins.kHi, c.kHi);
        EXPECT_LT(bins.kHi, bins.k);
    }
}

}  // namespace stereoscope_bins_tests
