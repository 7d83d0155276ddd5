// The stereoscope's analysis against a double-precision transform of the same samples: level,
// stereo position and width per bin, the periodic Hann window's gain, the first frame's
// smoothing, the dots of loud bins, and bin indices that stay inside the arrays at low rates.

#include "ui/sketches/tests/StereoscopeFeed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <type_traits>
#include <vector>

namespace stereoscope_analysis_tests {

namespace
{
constexpr double pi = std::numbers::pi;
constexpr unsigned sineBin = 100;

// A sine at the centre of bin k of an n-point transform.
StereoSignal binSine(unsigned k, unsigned n, float amplitude, float leftGain, float rightGain)
{
    return [=](unsigned channel, unsigned long i) {
        const double s = amplitude * std::sin(2.0 * pi * k * static_cast<double>(i % n) / n);
        return static_cast<float>(s * (channel == 0 ? leftGain : rightGain));
    };
}

// The display's magnitude of bin k of the samples 0 .. n-1 of x: the transform (in double) of x
// times the periodic Hann window 0.5 (1 - cos(2 pi i / n)) scaled by 2 x 0.8165, doubled and
// divided by K = n/2.
double referenceMagnitude(const std::function<double(unsigned long)>& x, unsigned n, unsigned k)
{
    std::complex<double> sum;
    for (unsigned i = 0; i < n; ++i)
    {
        const double w = 0.5 * (1.0 - std::cos(2.0 * pi * i / n)) * 2.0 * 0.8165;
        sum += x(i) * w * std::polar(1.0, -2.0 * pi * static_cast<double>(k) * i / n);
    }
    return 2.0 * std::abs(sum) * 0.5 / (n / 2.0);
}

struct Reference
{
    double pan, width, level, magnitude;
};

Reference reference(const StereoSignal& signal, unsigned n, unsigned k)
{
    const auto channel = [&](double l, double r) {
        return referenceMagnitude([&](unsigned long i) { return l * signal(0, i) + r * signal(1, i); }, n, k);
    };
    const double left = channel(1, 0), right = channel(0, 1), mid = channel(1, 1), side = channel(1, -1);
    const double magnitude = std::max(left, right);
    Reference out{std::atan2(right, left) * 4.0 / pi - 1.0, std::atan2(side, mid) * 2.0 / pi,
                  20.0 * std::log10(std::clamp(magnitude, 3.9810735e-7, 1.0)), magnitude};
    if (magnitude == 0.0)
        out.pan = out.width = 0.0;
    return out;
}

const double ln500 = std::log(500.0);

// The height of bin k's frequency above the bottom of an area h high.
double rowOf(unsigned k, unsigned bins, double sampleRate, double h)
{
    return std::clamp(std::log(k * sampleRate / 2.0 / bins / 40.0) / ln500, 0.0, 1.0) * h;
}
} // namespace

TEST(Stereoscope, AnalysisMatchesADoublePrecisionTransform)
{
    struct Case
    {
        const char* name;
        StereoSignal signal;
        std::vector<unsigned> bins;
        // Expected position and width at the bins, where the case fixes them.
        double pan, width;
        bool exact;
    };
    const std::vector<unsigned> around{sineBin - 1, sineBin, sineBin + 1};
    const Case cases[] = {
        {"mono", binSine(sineBin, 4096, 1.0f, 1.0f, 1.0f), around, 0.0, 0.0, true},
        {"left only", binSine(sineBin, 4096, 1.0f, 1.0f, 0.0f), around, -1.0, 0.5, true},
        {"right only", binSine(sineBin, 4096, 0.5f, 0.0f, 1.0f), around, 1.0, 0.5, true},
        {"left = -right", binSine(sineBin, 4096, 1.0f, 1.0f, -1.0f), around, 0.0, 1.0, true},
        {"independent noise", stereoNoise, {4, 37, 100, 513, 1500, 1705, 2047}, 0.0, 0.0, false},
    };
    const double a = std::exp(-33.333332 / 60.0), c = std::exp(-4.0 / 60.0);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        StereoscopeFeed feed(test.signal);
        feed.start();
        const KRNStereoscope& s = feed.scope;
        for (const unsigned k : test.bins)
        {
            SCOPED_TRACE(k);
            const Reference r = reference(test.signal, 4096, k);
            ASSERT_GT(r.magnitude, 1e-4);
            if (test.exact)
            {
                EXPECT_NEAR(r.pan, test.pan, 1e-9);
                EXPECT_NEAR(r.width, test.width, 1e-9);
            }
            EXPECT_NEAR(s.rawPan[k], r.pan, 2e-4);
            EXPECT_NEAR(s.rawWidth[k], r.width, 2e-4);
            EXPECT_NEAR(s.rawLevel[k], r.level, 2e-3);
            // The first frame rises from -120 dB and a centred, narrow band.
            EXPECT_NEAR(s.levelState[k], (-120.0 - r.level) * a + r.level, 2e-3);
            EXPECT_NEAR(s.dotPan[k], r.pan * (1.0 - a), 2e-4);
            EXPECT_NEAR(s.bandPan[k], r.pan * (1.0 - c), 2e-4);
            EXPECT_NEAR(s.bandWidth[k], r.width * (1.0 - c), 2e-4);
        }
    }
}

TEST(Stereoscope, FullScaleSineAtABinCentreReadsMinus1Point76Decibels)
{
    // Against the periodic Hann window the two neighbours read half the magnitude and the bins
    // beyond nothing; the symmetric window (denominator n - 1) would leak about -84 dB there.
    for (const double rate : {48000.0, 44100.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        const unsigned n = stereoscopeBins(rate).n;
        StereoscopeFeed feed(binSine(sineBin, n, 1.0f, 1.0f, 1.0f), rate);
        feed.start();
        const KRNStereoscope& s = feed.scope;
        EXPECT_NEAR(s.rawLevel[sineBin], 20.0 * std::log10(0.8165), 2e-3);
        EXPECT_NEAR(s.rawLevel[sineBin], -1.76, 5e-3);
        for (const unsigned k : {sineBin - 1, sineBin + 1})
            EXPECT_NEAR(s.rawLevel[k], 20.0 * std::log10(0.8165 / 2.0), 2e-3) << k;
        for (const unsigned k : {sineBin - 3, sineBin - 2, sineBin + 2, sineBin + 3})
            EXPECT_LT(s.rawLevel[k], -115.0f) << k;
    }
}

TEST(Stereoscope, SettledFullScaleSineIsAFullSizeOpaqueDotAtItsHeight)
{
    StereoscopeFeed feed(binSine(sineBin, 4096, 1.0f, 1.0f, 1.0f));
    feed.start();
    // Ten seconds: the reference is within 0.012 dB of 1.76.
    feed.step(600);
    const KRNStereoscope& s = feed.scope;
    EXPECT_NEAR(s.levelReference, -20.0 * std::log10(0.8165), 0.02);
    EXPECT_NEAR(s.v[sineBin], 1.0, 2e-4);
    // The bin and its two neighbours (6 dB down) are loud; the bin itself is drawn last.
    ASSERT_EQ(s.dotCount, 3u);
    const KRNStereoscope::Dot& dot = s.dots[2];
    EXPECT_NEAR(dot.x, 125.0, 1e-3);
    EXPECT_NEAR(dot.y, 250.0 - rowOf(sineBin, 2048, 48000.0, 250.0), 1e-3);
    EXPECT_NEAR(dot.radius, 0.05 * 250.0, 0.01);
    EXPECT_NEAR(dot.alpha, 1.0, 5e-4);
    EXPECT_LT(s.dots[0].alpha, dot.alpha);
}

TEST(Stereoscope, WithNoBinAboveFourTenthsOnlyTheLoudestMakesADot)
{
    struct Case
    {
        unsigned bin;
        // The loudest bin lies strictly between kLo = 3 and kHi = 1706.
        bool inside;
    };
    const Case cases[] = {{sineBin, true}, {1705, true}, {2, false}, {1707, false}};
    const double amplitude = 0.001;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bin);
        StereoscopeFeed feed(binSine(c.bin, 4096, static_cast<float>(amplitude), 1.0f, 1.0f));
        feed.start();
        const KRNStereoscope& s = feed.scope;

        // One frame from the start: the level rises from -120 dB, the reference from 0 towards
        // 32 (the loudest level lies below -32 dB).
        const double level = 20.0 * std::log10(amplitude * 0.8165);
        const double state = (-120.0 - level) * std::exp(-33.333332 / 60.0) + level;
        const double levelReference = -32.0 * std::exp(-0.5 / 60.0) + 32.0;
        const double v = (state + levelReference + 96.0) / 96.0;
        ASSERT_LT(v, 0.4);
        EXPECT_NEAR(s.levelReference, levelReference, 1e-4);
        EXPECT_NEAR(s.v[c.bin], v, 1e-4);
        EXPECT_EQ(s.firstLoud, 2047u);
        if (!c.inside)
        {
            EXPECT_EQ(s.dotCount, 0u);
            continue;
        }
        ASSERT_EQ(s.dotCount, 1u);
        const KRNStereoscope::Dot& dot = s.dots[0];
        EXPECT_NEAR(dot.x, 125.0, 1e-3);
        EXPECT_NEAR(dot.y, 250.0 - rowOf(c.bin, 2048, 48000.0, 250.0), 1e-3);
        EXPECT_NEAR(dot.alpha, v * v, 1e-5);
        EXPECT_NEAR(dot.radius, v * v * v * 250.0 * 0.05, 1e-5);
    }
}

TEST(Stereoscope, BinIndicesStayInsideTheArraysAtLowSampleRates)
{
    // Below 40 kHz 20 kHz lies past the last bin. Every bin index the analysis reads is asserted
    // below K (assertions are on in these builds); words placed after the end of each per-bin
    // array must stay as they were.
    constexpr unsigned guardWords = 64;
    constexpr float guard = -12345.678f;
    const auto guarded = [&](auto& array) {
        using Element = std::remove_reference_t<decltype(array[0])>;
        std::remove_reference_t<decltype(array)> longer(array.size() + guardWords, static_cast<Element>(guard));
        std::copy(array.begin(), array.end(), longer.begin());
        array = longer;
    };
    for (const double rate : {32000.0, 22050.0, 48000.0})
    {
        SCOPED_TRACE(rate);
        StereoscopeFeed feed(stereoNoise, rate);
        KRNStereoscope& s = feed.scope;
        const unsigned k = s.bins.k;
        ASSERT_LT(s.bins.kHi, k);
        ASSERT_EQ(s.band.size(), s.bins.kHi - s.bins.kLo + 1);
        KRNArray<float>* const perBin[] = {&s.levelState, &s.v,        &s.dotPan, &s.bandPan,  &s.alpha,   &s.size,
                                           &s.bandWidth,  &s.rowTable, &s.rawPan, &s.rawWidth, &s.rawLevel};
        for (KRNArray<float>* array : perBin)
            guarded(*array);
        guarded(s.order);

        feed.start();
        feed.step(30);

        for (const KRNArray<float>* array : perBin)
            for (unsigned i = k; i < k + guardWords; ++i)
                ASSERT_EQ((*array)[i], guard) << i;
        for (unsigned i = k; i < k + guardWords; ++i)
            ASSERT_EQ(s.order[i], static_cast<int>(guard)) << i;
        // The noise is loud everywhere: dots and a band that reaches the top bin's height.
        EXPECT_GT(s.dotCount, 100u);
        EXPECT_NEAR(s.band.back().y, 250.0 - rowOf(s.bins.kHi, k, rate, 250.0), 2e-3);
    }
}

TEST(Stereoscope, WithoutNewAudioTheAnalysisStopsAndThePictureSettles)
{
    StereoscopeFeed feed(binSine(sineBin, 4096, 1.0f, 1.0f, 0.0f));
    feed.start();
    feed.step(30);
    KRNStereoscope& s = feed.scope;
    const float level = s.rawLevel[sineBin];
    // No messages: the read position lies a frame past the block and stays there.
    for (int i = 0; i < 60; ++i)
        s.update(StereoscopeFeed::frame);
    EXPECT_EQ(s.readPosition, 800);
    EXPECT_EQ(s.rawLevel[sineBin], level);
    EXPECT_NEAR(s.levelState[sineBin], level, 1e-3);
    EXPECT_NEAR(s.dotPan[sineBin], -1.0, 1e-3);
}

TEST(Stereoscope, ResetStartsAgainFromSilence)
{
    StereoscopeFeed feed(binSine(sineBin, 4096, 1.0f, 1.0f, 0.0f));
    feed.start();
    feed.step(30);
    KRNStereoscope& s = feed.scope;
    const float levelReference = s.levelReference;
    s.resetMeters();
    EXPECT_EQ(s.readPosition, 0);
    for (unsigned k = 0; k < s.bins.k; ++k)
    {
        ASSERT_EQ(s.levelState[k], -120.0f) << k;
        ASSERT_EQ(s.dotPan[k], 0.0f) << k;
        ASSERT_EQ(s.bandPan[k], 0.0f) << k;
        ASSERT_EQ(s.bandWidth[k], 0.0f) << k;
    }
    EXPECT_EQ(s.levelReference, levelReference);

    // The window is zeros again: every magnitude is exactly 0, so position and width are 0
    // (not the -1 of atan2(0, 0)) and the level is the floor.
    s.update(StereoscopeFeed::frame);
    for (unsigned k = 0; k < s.bins.k; ++k)
    {
        ASSERT_EQ(s.rawPan[k], 0.0f) << k;
        ASSERT_EQ(s.rawWidth[k], 0.0f) << k;
        ASSERT_NEAR(s.rawLevel[k], -128.0f, 1e-3) << k;
        ASSERT_EQ(s.v[k], 0.0f) << k;
    }
    EXPECT_EQ(s.dotCount, 0u);
}

TEST(Stereoscope, OneChannelMessageFeedsBothSides)
{
    StereoscopeFeed feed([](unsigned, unsigned long) { return 0.0f; });
    KRNStereoscope& s = feed.scope;
    const StereoSignal sine = binSine(sineBin, 4096, 1.0f, 1.0f, 1.0f);
    SharedMeterTypes::KRNAudioBufferMeter<float> message;
    message.samples = std::make_unique<KRNArrayM<float>>(1u, 256u);
    message.numFrames = 256;
    for (unsigned long start = 0; start < 256 + 4096; start += 256)
    {
        for (unsigned i = 0; i < 256; ++i)
            (*message.samples)[0][i] = sine(0, start + i);
        s.processMeterData(message);
    }
    s.update(StereoscopeFeed::frame);
    EXPECT_NEAR(s.rawPan[sineBin], 0.0f, 1e-6);
    EXPECT_NEAR(s.rawWidth[sineBin], 0.0f, 1e-6);
    EXPECT_NEAR(s.rawLevel[sineBin], 20.0 * std::log10(0.8165), 2e-3);
}

}  // namespace stereoscope_analysis_tests
