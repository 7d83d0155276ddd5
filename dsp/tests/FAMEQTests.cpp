// Magnitude equaliser: bypass and delay of flat curves, the crossfade between branches and its
// length, coalesced designs, the realised magnitude against the requested curve (measured with
// an FFT of the impulse response), the curve from points, conversion between sample types and
// allocation-free processing.
#include "dsp/KRNFAMEQ.h"
#include "dsp/KRNShelfCurves.h"
#include "dsp/tests/SpectrumReference.h"
#include "testing/AllocationProbe.h"
#include "testing/RandomValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace fameq_tests {

namespace
{

constexpr double kRate = 48000.0;
// 20·log10 2: a flat curve of this many dB is the gain 2, realised as 2 at tap 0 (minimum
// phase), so the output of a crossfade towards it shows the control directly.
constexpr double kGainTwoDb = 6.020599913279624;

double decibelsOfGain(double gain)
{
    return 20.0 * std::log10(gain);
}

// 3t² − 2t³
double smoothstep(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

template <typename T>
struct Equaliser
{
    KRNFAMEQ<T, double> eq;
    KRNArrayM<T> block;

    Equaliser(unsigned int length, bool linearPhase, unsigned int blockSize = 512, double rate = kRate,
              unsigned int channels = 2)
        : block(channels, blockSize)
    {
        eq.init(KRNAudioConfig{blockSize, rate, nullptr, channels}, length, linearPhase, 1.0);
    }

    void setFlatCurve(double db)
    {
        const std::vector<double> curve(eq.numBins(), db);
        eq.setCurveDb(curve.data(), eq.numBins());
    }

    // Runs channel 0 of x through in calls of n frames (both channels get x); returns
    // channel 0 and, per call, what process returned.
    std::vector<T> run(const std::vector<T>& x, unsigned int n, std::vector<bool>* results = nullptr)
    {
        std::vector<T> y(x.size());
        for (std::size_t position = 0; position < x.size(); position += n)
        {
            const auto count = static_cast<unsigned int>(std::min<std::size_t>(n, x.size() - position));
            for (unsigned int c = 0; c < block.numChannels(); ++c)
                std::copy_n(x.begin() + position, count, block[c]);
            const bool filtered = eq.process(block, count);
            if (results != nullptr)
                results->push_back(filtered);
            std::copy_n(block[0], count, y.begin() + position);
        }
        return y;
    }
};

template <typename T>
class KRNFAMEQTest : public testing::Test
{
};

using SampleTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(KRNFAMEQTest, SampleTypes);

struct FlatCase
{
    unsigned int length;
    bool linearPhase;
};

// Partitioned (2048, 1024) and direct (128) branches.
const FlatCase kFlatCases[] = {{2048, false}, {128, false}, {1024, true}, {128, true}};

// Minimum phase: the block is left as it is and process reports false. Linear phase: the block
// comes out exactly, L/2 samples later, and process reports true.
TYPED_TEST(KRNFAMEQTest, FlatCurveIsABypassOrAHalfLengthDelay)
{
    using T = TypeParam;
    const std::vector<T> x = krn_test::randomValues<T>(5000, 1);
    for (const FlatCase& k : kFlatCases)
    {
        SCOPED_TRACE("length " + std::to_string(k.length) + (k.linearPhase ? " linear" : " minimum") + " phase");
        Equaliser<T> e(k.length, k.linearPhase);
        e.setFlatCurve(0.0);
        for (const unsigned int n : {512u, 100u})
        {
            std::vector<bool> results;
            const std::vector<T> y = e.run(x, n, &results);
            EXPECT_TRUE(std::all_of(results.begin(), results.end(), [&](bool r) { return r == k.linearPhase; }));
            const unsigned int delay = k.linearPhase ? k.length / 2 : 0;
            for (std::size_t t = 0; t < x.size(); ++t)
                ASSERT_EQ(y[t], t >= delay ? x[t - delay] : T(0)) << t;
            e.eq.reset();
        }
    }
}

// The largest magnitude decides: below 1e-6 dB the curve is flat, at 1e-6 dB it is designed.
TEST(KRNFAMEQ, FlatWithinOneMillionthOfADecibel)
{
    const std::vector<double> x = krn_test::randomValues<double>(1024, 2);
    for (const double db : {0.9e-6, -0.9e-6, 1e-6, -1e-6})
    {
        Equaliser<double> e(2048, false);
        std::vector<double> curve(e.eq.numBins(), 0.0);
        curve[300] = db;
        e.eq.setCurveDb(curve.data(), e.eq.numBins());
        std::vector<bool> results;
        e.run(x, 512, &results);
        EXPECT_EQ(results.front(), std::abs(db) >= 1e-6) << db;
    }
}

struct RampCase
{
    double rate;
    unsigned int rampLength;
};

// The control runs 3t² − 2t³ over ceil(75 ms × rate) samples: 3600 at 48 kHz, 3308 at
// 44.1 kHz (ceil of 3307.5). From the unit impulse to the gain 2 the output of a DC input is
// (1 − x)·1 + x·2, the √ gains meeting before and after the filters. The float equaliser's
// slope in float gives the same lengths.
TYPED_TEST(KRNFAMEQTest, CrossfadeFollowsTheControlOverItsLength)
{
    using T = TypeParam;
    const double tolerance = std::is_same_v<T, float> ? 1e-6 : 1e-9;
    for (const RampCase& k : {RampCase{48000.0, 3600}, RampCase{44100.0, 3308}})
    {
        SCOPED_TRACE(k.rate);
        Equaliser<T> e(2048, false, 64, k.rate);
        e.setFlatCurve(0.0);
        e.eq.reset();
        e.setFlatCurve(kGainTwoDb);
        const std::vector<T> y = e.run(std::vector<T>(k.rampLength + 640, T(1)), 64);
        for (unsigned int t = 0; t < y.size(); ++t)
        {
            const double x = t < k.rampLength ? smoothstep(double(t + 1) / k.rampLength) : 1.0;
            ASSERT_NEAR(y[t], 1.0 + x, tolerance) << t;
        }
        EXPECT_FALSE(e.eq.isCrossfading());
    }
}

// With no crossfade time the new filter takes over in the first block, the old branch gets
// silence, and the crossfade ends in that call.
TEST(KRNFAMEQ, ZeroCrossfadeTimeSwitchesInTheFirstBlock)
{
    Equaliser<double> e(2048, false, 64);
    e.eq.setCrossfadeMs(0.0);
    e.setFlatCurve(0.0);
    e.eq.reset();
    e.setFlatCurve(kGainTwoDb);
    const std::vector<double> y = e.run(std::vector<double>(64, 1.0), 64);
    EXPECT_FALSE(e.eq.isCrossfading());
    for (const double v : y)
        ASSERT_NEAR(v, 2.0, 1e-12);
}

// Curves set during a crossfade wait; the first process after it ends designs the latest one
// and fades to it: from gain 2 to 3, then straight from 3 to 5, never to 4.
TEST(KRNFAMEQ, CurvesDuringACrossfadeLeadToOneDesignOfTheLatest)
{
    constexpr unsigned int kRamp = 3600;
    constexpr unsigned int kBlock = 64;
    Equaliser<double> e(2048, false, kBlock);
    e.setFlatCurve(kGainTwoDb);
    e.eq.reset();
    e.setFlatCurve(decibelsOfGain(3.0));

    const unsigned int designs = e.eq.designCount();
    std::vector<double> y;
    for (unsigned int call = 0; call < 140; ++call)
    {
        if (call == 10)
            e.setFlatCurve(decibelsOfGain(4.0));
        if (call == 30)
            e.setFlatCurve(decibelsOfGain(5.0));
        const std::vector<double> out = e.run(std::vector<double>(kBlock, 1.0), kBlock);
        y.insert(y.end(), out.begin(), out.end());
        EXPECT_EQ(e.eq.designCount(), designs + (call >= 58 ? 1 : 0)) << call;
    }
    // The first ramp ends in call 56; call 57 finds the control at rest and ends the fade;
    // call 58 designs gain 5 and starts the second fade.
    const unsigned int secondStart = 58 * kBlock;
    for (unsigned int t = 0; t < y.size(); ++t)
    {
        double expected;
        if (t < kRamp)
            expected = 2.0 + smoothstep(double(t + 1) / kRamp);
        else if (t < secondStart)
            expected = 3.0;
        else if (t < secondStart + kRamp)
            expected = 3.0 + 2.0 * smoothstep(double(t - secondStart + 1) / kRamp);
        else
            expected = 5.0;
        ASSERT_NEAR(y[t], expected, 1e-9) << t;
    }
}

// A reset takes a waiting design up at once.
TEST(KRNFAMEQ, ResetAfterACurveSwitchesWithoutCrossfade)
{
    Equaliser<double> e(2048, false, 64);
    e.setFlatCurve(kGainTwoDb);
    e.eq.reset();
    e.run(std::vector<double>(64, 1.0), 64);
    e.setFlatCurve(decibelsOfGain(3.0));
    e.eq.reset();
    const std::vector<double> y = e.run(std::vector<double>(64, 1.0), 64);
    EXPECT_FALSE(e.eq.isCrossfading());
    for (const double v : y)
        ASSERT_NEAR(v, 3.0, 1e-12);
}

// Curves as the engine hands them over: a bass and a treble shelf.
double shelvesDb(double f)
{
    return KRNShelfCurves::bassShelfDecibels(f, 100.0, 10.0) + KRNShelfCurves::trebleShelfDecibels(f, 4000.0, -8.0);
}

struct MagnitudeCase
{
    unsigned int length;
    bool linearPhase;
    double lowestFrequency;
    double toleranceDb;
};

// The impulse response is recorded by feeding a unit impulse after the design was taken up;
// its FFT on the design's own grid is compared with the curve up to 20 kHz. Tolerances: the
// minimum-phase lengths of the engine within 0.2 dB (2048, worst at 0 Hz where the window
// smooths the bass shelf most) and 0.03 dB (4096) over the whole band; the linear-phase
// quarter length, which the engine gives the curve above about 1 kHz, within 0.02 dB from
// 1 kHz up.
TYPED_TEST(KRNFAMEQTest, RealisedMagnitudeMatchesTheCurve)
{
    using T = TypeParam;
    const MagnitudeCase cases[] = {
        {2048, false, 0.0, 0.2},
        {4096, false, 0.0, 0.03},
        {1024, true, 1000.0, 0.02},
    };
    for (const MagnitudeCase& k : cases)
    {
        SCOPED_TRACE("length " + std::to_string(k.length));
        Equaliser<T> e(k.length, k.linearPhase);
        std::vector<double> frequencies(e.eq.numBins());
        e.eq.binFrequencies(frequencies.data());
        std::vector<double> curve(frequencies.size());
        std::transform(frequencies.begin(), frequencies.end(), curve.begin(), shelvesDb);
        e.eq.setCurveDb(curve.data(), e.eq.numBins());
        e.eq.reset();
        std::vector<T> impulse(k.length, T(0));
        impulse[0] = 1;
        const std::vector<T> h = e.run(impulse, 512);
        const std::vector<double> magnitude = spectrum_ref::magnitudes(h.data(), h.size(), k.length);
        double worst = 0;
        for (std::size_t i = 0; i < frequencies.size(); ++i)
            if (frequencies[i] >= k.lowestFrequency && frequencies[i] <= 20000.0)
                worst = std::max(worst, std::abs(20.0 * std::log10(magnitude[i]) - curve[i]));
        EXPECT_LT(worst, k.toleranceDb);
    }
}

// Minimum phase ends a crossfade in the call that finds the control at rest, linear phase one
// call later (calls of 512 = L/2). The gains after the filter follow the control delayed by
// L/2, so the filtered signal fades as (1 − x)·old + x·new behind the filter's delay.
TEST(KRNFAMEQ, LinearPhaseCrossfadeFollowsTheControlBehindTheFilterDelay)
{
    constexpr unsigned int kRamp = 3600;
    constexpr unsigned int kHalf = 512;
    Equaliser<double> e(2 * kHalf, true, 512);
    e.setFlatCurve(0.0);
    e.eq.reset();
    e.run(std::vector<double>(2048, 1.0), 512);
    e.setFlatCurve(kGainTwoDb);
    std::vector<double> y;
    std::vector<bool> crossfading;
    for (unsigned int call = 0; call < 12; ++call)
    {
        const std::vector<double> out = e.run(std::vector<double>(512, 1.0), 512);
        y.insert(y.end(), out.begin(), out.end());
        crossfading.push_back(e.eq.isCrossfading());
    }
    // The window's value at the centre tap makes the design's gain a little below 2.
    const double gain = y.back();
    EXPECT_NEAR(gain, 2.0, 1e-3);
    for (unsigned int t = 0; t < y.size(); ++t)
    {
        const double delayed = t < kHalf ? 0.0 : t < kHalf + kRamp ? smoothstep(double(t - kHalf + 1) / kRamp) : 1.0;
        ASSERT_NEAR(y[t], 1.0 + (gain - 1.0) * delayed, 1e-9) << t;
    }
    const std::vector<bool> expected = {true, true, true, true, true, true, true, true, true, false, false, false};
    EXPECT_EQ(crossfading, expected);
}

// The same input in calls of 512, 37 and 1 frames gives the same output.
TEST(KRNFAMEQ, CallSizesDoNotChangeTheOutput)
{
    const std::vector<double> x = krn_test::randomValues<double>(6000, 3);
    std::vector<std::vector<double>> outputs;
    for (const unsigned int n : {512u, 37u, 1u})
    {
        Equaliser<double> e(2048, false);
        std::vector<double> curve(e.eq.numBins());
        std::vector<double> frequencies(e.eq.numBins());
        e.eq.binFrequencies(frequencies.data());
        std::transform(frequencies.begin(), frequencies.end(), curve.begin(), shelvesDb);
        e.eq.setCurveDb(curve.data(), e.eq.numBins());
        outputs.push_back(e.run(x, n));
    }
    for (std::size_t t = 0; t < x.size(); ++t)
    {
        ASSERT_NEAR(outputs[1][t], outputs[0][t], 1e-12) << t;
        ASSERT_NEAR(outputs[2][t], outputs[0][t], 1e-12) << t;
    }
}

// Curve values of ±1000 dB are designed as ±300 dB.
TEST(KRNFAMEQ, CurvesAreClippedTo300Decibels)
{
    const std::vector<double> x = krn_test::randomValues<double>(1024, 4);
    for (const double db : {1000.0, -1000.0})
    {
        Equaliser<double> extreme(2048, false);
        Equaliser<double> limit(2048, false);
        extreme.setFlatCurve(db);
        limit.setFlatCurve(std::copysign(300.0, db));
        EXPECT_EQ(extreme.run(x, 512), limit.run(x, 512)) << db;
    }
}

// Records every curve handed to setCurveDb.
class RecordingEqualiser : public KRNFAMEQ<double, double>
{
public:
    void setCurveDb(const double* curve, unsigned int count) override
    {
        if (curve != nullptr)
            lastCurve.assign(curve, curve + numBins());
        else
            lastCurve.assign(numBins(), 0.0);
        KRNFAMEQ::setCurveDb(curve, count);
    }

    std::vector<double> lastCurve;
};

// Points (100 Hz, 0 dB) and (1000 Hz, 10 dB), with end points outside 1 Hz … fs/2 that are
// clamped in place: 0 dB up to 100 Hz, 10·log10(φ/100) between, 10 dB from 1000 Hz. The curve
// points φ run from 1 Hz to fs/2.
TEST(KRNFAMEQ, CurveFromPointsInterpolatesInLogFrequency)
{
    RecordingEqualiser eq;
    eq.init(KRNAudioConfig{512, kRate, nullptr, 2}, 2048, false, 1.0);
    double frequencies[] = {0.0, 100.0, 1000.0, 30000.0};
    const double gains[] = {0.0, 0.0, 10.0, 10.0};
    eq.setCurveFromPoints(frequencies, gains, 4);
    EXPECT_EQ(std::vector<double>(std::begin(frequencies), std::end(frequencies)),
              (std::vector<double>{1.0, 100.0, 1000.0, kRate / 2}));
    ASSERT_EQ(eq.lastCurve.size(), 1024u);
    for (unsigned int i = 0; i < 1024; ++i)
    {
        const double phi = std::max(i / 1023.0 * kRate / 2, 1.0);
        const double expected = phi <= 100.0 ? 0.0 : phi >= 1000.0 ? 10.0 : 10.0 * std::log10(phi / 100.0);
        ASSERT_NEAR(eq.lastCurve[i], expected, 1e-9) << i;
    }
}

// The other sample type is converted in and back: a one-channel block feeds the equaliser and
// gets channel 0 of the result; while the filter is a bypassed unit impulse it is not touched.
TEST(KRNFAMEQ, OtherSampleTypeIsConvertedOnlyWhenFiltered)
{
    KRNFAMEQ<float, double> eq;
    eq.init(KRNAudioConfig{256, kRate, nullptr, 2}, 2048, false, 1.0);
    const std::vector<double> x = krn_test::randomValues<double>(256, 5);
    KRNArrayM<double> io(1, 256);
    std::copy(x.begin(), x.end(), io[0]);
    EXPECT_FALSE(eq.process(io, 256));
    EXPECT_TRUE(std::equal(x.begin(), x.end(), io[0])) << "untouched, not rounded to float";

    const std::vector<double> gainTwo(eq.numBins(), kGainTwoDb);
    eq.setCurveDb(gainTwo.data(), eq.numBins());
    eq.reset();
    EXPECT_TRUE(eq.process(io, 256));
    for (unsigned int t = 0; t < 256; ++t)
        ASSERT_NEAR(io[0][t], 2.0 * x[t], 1e-6) << t;

    KRNFAMEQ<double, double> doubleEq;
    doubleEq.init(KRNAudioConfig{256, kRate, nullptr, 2}, 2048, false, 1.0);
    doubleEq.setCurveDb(gainTwo.data(), doubleEq.numBins());
    KRNArrayM<float> floatIo(2, 256);
    for (unsigned int c = 0; c < 2; ++c)
        std::transform(x.begin(), x.end(), floatIo[c], [c](double v) { return float(v * (c + 1)); });
    EXPECT_TRUE(doubleEq.process(floatIo, 256));
    for (unsigned int c = 0; c < 2; ++c)
        for (unsigned int t = 0; t < 256; ++t)
            ASSERT_NEAR(floatIo[c][t], 2.0 * (c + 1) * x[t], 1e-6) << c << " " << t;
}

// Designs, crossfades in both phases, coalesced curves, resets and conversions on the calling
// thread allocate nothing.
TEST(KRNFAMEQ, ProcessingAndDesignAllocateNothing)
{
    if (!AllocationProbe::canCount())
        GTEST_SKIP() << "allocations cannot be counted in this build";
    KRNFAMEQ<float, double> minimum;
    KRNFAMEQ<double, double> linear;
    minimum.init(KRNAudioConfig{512, kRate, nullptr, 2}, 2048, false, 1.0);
    linear.init(KRNAudioConfig{512, kRate, nullptr, 2}, 1024, true, 1.0);
    KRNArrayM<double> block(2, 512);
    std::vector<double> curve(1024, 3.0);
    double frequencies[] = {100.0, 1000.0};
    const double gains[] = {-4.0, 6.0};

    AllocationProbe::Counter counter;
    for (KRNFAMEQBase<double>* eq :
         {static_cast<KRNFAMEQBase<double>*>(&minimum), static_cast<KRNFAMEQBase<double>*>(&linear)})
    {
        eq->setCurveDb(curve.data(), eq->numBins());
        for (unsigned int call = 0; call < 20; ++call)
        {
            if (call == 3)
                eq->setCurveFromPoints(frequencies, gains, 2);
            eq->process(block, call % 2 == 0 ? 512 : 77);
        }
        eq->setCurveDb(nullptr, 0);
        eq->reset();
        eq->process(block, 512);
    }
    EXPECT_EQ(counter.count(), 0u);
}
} // namespace

}  // namespace fameq_tests
