// The end of the chain: dither to 24 bits, the soft start at playback, the three meter streams.
#include "product/ParameterIndex.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace output_stage_tests {

using namespace engine_test;
namespace P = ParameterIndex;

namespace
{
constexpr double kFs = 48000.0;
// One least significant bit of a 24-bit word.
constexpr double kLsb = 1.0 / 8388608.0;

struct DitherError
{
    double largest;
    double mean;
    double rms;
    bool onGrid;
};

DitherError ditherError(const Stereo& in, const Stereo& out)
{
    DitherError e{0.0, 0.0, 0.0, true};
    for (const auto& [x, y] : {std::pair{&in.left, &out.left}, std::pair{&in.right, &out.right}})
        for (std::size_t i = 0; i < x->size(); ++i)
        {
            const double error = (double((*y)[i]) - double((*x)[i])) / kLsb;
            e.largest = std::max(e.largest, std::fabs(error));
            e.mean += error;
            e.rms += error * error;
            const double steps = double((*y)[i]) / kLsb;
            e.onGrid = e.onGrid && steps == std::round(steps);
        }
    const double count = 2.0 * double(in.size());
    e.mean /= count;
    e.rms = std::sqrt(e.rms / count);
    return e;
}

TEST(Dither, OnRequantisesToTwentyFourBitsWithShapedTriangularNoise)
{
    auto unit = makeUnit(kFs, 512);
    unit->setParameter(P::amount, 0.0f, true);
    unit->setParameter(P::dither, 1.0f, true);
    const Stereo in{noise(96000, 0.5, 21), noise(96000, 0.5, 22)};
    const DitherError e = ditherError(in, render(*unit, in, 512));
    EXPECT_TRUE(e.onGrid) << "every sample is a whole number of 24-bit steps";
    // Triangular noise of ±0.8 LSB and the rounding's ±0.5 LSB: unshaped, an error of RMS
    // √(0.8²/6 + 1/12) = 0.436 LSB and peak 1.3 LSB. The shaping at strength 0.5 moves noise
    // to the band edges and raises both, by the filter's √Σh² and Σ|h| (about 1.9 and 2.9).
    EXPECT_LT(e.largest, 6.0);
    EXPECT_NEAR(e.mean, 0.0, 0.02);
    EXPECT_GT(e.rms, 0.436);
    EXPECT_LT(e.rms, 1.5);
}

// Mean power of x at `count` frequencies spread evenly over [from, to] Hz (direct DFT).
double bandPower(const std::vector<double>& x, double from, double to, int count)
{
    double sum = 0.0;
    for (int k = 0; k < count; ++k)
    {
        const double omega = 2.0 * kPi * (from + (to - from) * k / (count - 1)) / kFs;
        double re = 0.0, im = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i)
        {
            re += x[i] * std::cos(omega * double(i));
            im -= x[i] * std::sin(omega * double(i));
        }
        sum += re * re + im * im;
    }
    return sum / count;
}

// The shaping weights the error with w(f)^0.5 (24 bits: automatic strength 0.5), w rising from
// about 1 in the middle of the band to 2^(16/3) above 18.4 kHz at 48 kHz: some 16 dB more noise
// there than at a few kilohertz.
TEST(Dither, ErrorIsPushedAboveTheShapingCorner)
{
    auto unit = makeUnit(kFs, 512);
    unit->setParameter(P::amount, 0.0f, true);
    unit->setParameter(P::dither, 1.0f, true);
    const Stereo in{noise(16384, 0.5, 25), noise(16384, 0.5, 26)};
    const Stereo out = render(*unit, in, 512);
    std::vector<double> error(in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        error[i] = (double(out.left[i]) - double(in.left[i])) / kLsb;
    const double raise = decibels(std::sqrt(bandPower(error, 19500, 23500, 40) / bandPower(error, 2000, 8000, 40)));
    EXPECT_GT(raise, 12.0);
    EXPECT_LT(raise, 20.0);
}

TEST(Dither, OffLeavesTheSamplesUntouchedAlsoAfterItWasOn)
{
    auto unit = makeUnit(kFs, 512);
    unit->setParameter(P::amount, 0.0f, true);
    unit->setParameter(P::dither, 1.0f, true);
    const Stereo in{noise(4096, 0.5, 23), noise(4096, 0.5, 24)};
    render(*unit, in, 512);
    unit->setParameter(P::dither, 0.0f, true);
    const Stereo out = render(*unit, in, 512);
    for (std::size_t i = 0; i < in.size(); ++i)
    {
        ASSERT_EQ(out.left[i], in.left[i]) << i;
        ASSERT_EQ(out.right[i], in.right[i]) << i;
    }
}

// A constant input, the transport starting at `start` (and stopping and starting again when
// asked): the output's envelope.
std::vector<float> envelopeWithPlayback(float softStartMs, std::size_t start, std::size_t length, std::size_t stop = 0,
                                        std::size_t restart = 0)
{
    auto unit = makeUnit(kFs, 64);
    unit->setParameter(P::amount, 0.0f, true);
    unit->setParameter(P::softStartTime, softStartMs, true);
    const Stereo in{std::vector<float>(length, 0.5f), std::vector<float>(length, 0.5f)};
    return render(*unit, in, 64,
                  [&](KRN0001DSP& u, std::size_t offset) {
                      if (offset == start || (restart != 0 && offset == restart))
                          u.setPlaying(true);
                      if (stop != 0 && offset == stop)
                          u.setPlaying(false);
                  })
        .left;
}

// The fade from rest: 0.5 · (3t² − 2t³), t = (k + 1)/N for the k-th sample of playback, N the
// ramp length of a full step at the slope 1000/ms per second.
void expectFadeIn(const std::vector<float>& out, std::size_t start, double ms)
{
    const double n = std::ceil(1.0 / (1000.0 / ms / kFs));
    for (std::size_t k = 0; k < std::size_t(n) + 64; ++k)
    {
        const double t = std::min((double(k) + 1.0) / n, 1.0);
        ASSERT_NEAR(out[start + k], 0.5 * (3 * t * t - 2 * t * t * t), 1e-6) << k;
    }
}

TEST(SoftStart, FadesTheOutputInWheneverPlaybackStarts)
{
    const std::vector<float> out = envelopeWithPlayback(250.0f, 640, 48000, 24000, 24000 + 6400);
    for (std::size_t i = 0; i < 640; ++i)
        ASSERT_EQ(out[i], 0.5f) << "not faded while stopped";
    expectFadeIn(out, 640, 250.0);
    for (std::size_t i = 24000; i < 24000 + 6400; ++i)
        ASSERT_EQ(out[i], 0.5f) << "stopping does not fade";
    expectFadeIn(out, 24000 + 6400, 250.0);
}

TEST(SoftStart, FollowsTheSoftStartTime)
{
    expectFadeIn(envelopeWithPlayback(1000.0f, 64, 48000 + 128), 64, 1000.0);
    expectFadeIn(envelopeWithPlayback(40.0f, 64, 4800), 64, 40.0);
}

TEST(SoftStart, NoFadeAtZeroTimeOrAtAStartInTheFirstBlockAfterAReset)
{
    for (const std::vector<float>& out : {envelopeWithPlayback(0.0f, 640, 4800), envelopeWithPlayback(250.0f, 0, 4800)})
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], 0.5f) << i;
}

TEST(SoftStart, AResetDuringPlaybackStartsNoNewFade)
{
    auto unit = makeUnit(kFs, 64);
    unit->setParameter(P::amount, 0.0f, true);
    const Stereo in{std::vector<float>(64, 0.5f), std::vector<float>(64, 0.5f)};
    render(*unit, in, 64);
    unit->setPlaying(true);
    for (int i = 0; i < 300; ++i)
        render(*unit, in, 64);
    unit->reset();
    EXPECT_TRUE(unit->softStart().isArmed());
    const Stereo out = render(*unit, in, 64);
    EXPECT_EQ(out.left[0], 0.5f);
}

TEST(MeterStreams, EveryStreamReceivesTheOutputBlockWhileTheHubIsActive)
{
    auto unit = makeUnit(kFs, 64);
    const Stereo in{noise(128, 0.5, 31), noise(128, 0.5, 32)};
    render(*unit, in, 64);
    EXPECT_EQ(unit->meterHub->fifo(0), nullptr) << "nothing attached, nothing pushed";

    std::vector<std::vector<float>> received[3];
    for (unsigned int stream = 0; stream < 3; ++stream)
        unit->meterHub->addListener(
            stream,
            [&received, stream](const MeterData& data) {
                const auto& message = dynamic_cast<const MeterMessaging::Message&>(data);
                for (unsigned int c = 0; c < 2; ++c)
                    received[stream].emplace_back((*message.samples)[c], (*message.samples)[c] + message.numFrames);
            },
            2, 64);
    unit->meterHub->reopen();
    const Stereo out = render(*unit, in, 64);
    unit->meterHub->deliverToListeners();
    for (unsigned int stream = 0; stream < 3; ++stream)
    {
        ASSERT_EQ(received[stream].size(), 4u) << "two blocks of two channels on stream " << stream;
        for (std::size_t block = 0; block < 2; ++block)
        {
            const auto first = out.left.begin() + std::ptrdiff_t(64 * block);
            const auto firstRight = out.right.begin() + std::ptrdiff_t(64 * block);
            EXPECT_EQ(received[stream][2 * block], std::vector<float>(first, first + 64));
            EXPECT_EQ(received[stream][2 * block + 1], std::vector<float>(firstRight, firstRight + 64));
        }
    }
}
} // namespace

}  // namespace output_stage_tests
