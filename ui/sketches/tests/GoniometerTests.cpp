// The goniometer: its sample window, the automatic gain, silence, the hit area and where the
// dots of typical stereo signals land in the rendered trace.

#include "ui/sketches/KRNGoniometer.h"
#include "ui/sketches/SketchRenderTarget.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace goniometer_tests {

namespace
{
// Seconds passed to each update; at 48 kHz one step takes 800 samples.
constexpr float frame = 1.0f / 60.0f;

// The sample rate and block size together decide the length of the goniometer's window, so the
// tests fix both and leave the other parameters at their defaults.
ZevSketchAudioParams audioAt(double sampleRate, int blockSize)
{
    ZevSketchAudioParams params = defaultSketchAudioParams();
    params.innerSampleRate = sampleRate;
    params.innerBlockSize = blockSize;
    return params;
}

// The goniometer with everything it needs to run without a window. Tests feed it, call update to
// take one frame of samples, then render and read the trace back.
struct Scope
{
    Scope() : goniometer(2, audioAt(48000.0, 256)) {}

    // Feeds the whole window in blocks of channels channels: (channel, frame) -> sample.
    void feed(unsigned channels, const std::function<float(unsigned, unsigned)>& signal)
    {
        // The message is reused for every block. Its 256 frames match the block size given to the
        // constructor, and the window is a whole number of them (1792 = 7 x 256), so the loop
        // fills it exactly once.
        SharedMeterTypes::KRNAudioBufferMeter<float> message;
        message.samples = std::make_unique<KRNArrayM<float>>(channels, 256u);
        for (unsigned start = 0; start < goniometer.windowSize; start += 256)
        {
            // The signal gets the frame's index from the start of the window, so a sine runs on
            // without a jump between blocks.
            for (unsigned c = 0; c < channels; ++c)
                for (unsigned i = 0; i < 256; ++i)
                    (*message.samples)[c][i] = signal(c, start + i);
            message.numFrames = 256;
            goniometer.processMeterData(message);
        }
    }

    void render()
    {
        // Only the canvas is wiped; the trail from earlier frames lives in the goniometer's own
        // layer and survives.
        target.canvas()->clear(gfx::kColorTransparent);
        goniometer.render(target.canvas(), false);
    }

    // Alpha of the trace layer's pixel.
    unsigned traceAlpha(int x, int y) const
    {
        // Four bytes per pixel with alpha last, and rows of 54 pixels without padding: pixel (2,
        // 1) reads byte (54 + 2) x 4 + 3 = 227. Coordinates must lie within 0 to 53, as nothing
        // checks them.
        const auto* bytes = reinterpret_cast<const unsigned char*>(goniometer.layers[3].pixels.data());
        return bytes[(static_cast<std::size_t>(y) * 54 + static_cast<std::size_t>(x)) * 4 + 3];
    }

    // Declared first so that JUCE is running before the goniometer is built and until after it is
    // destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    KRNGoniometer goniometer;
    // Has to follow the goniometer, whose layout supplies the bounds.
    SketchRenderTarget target{goniometer.layout->bounds, 1.0f, false};
};

// One period is about 109 samples, so the 800 samples of a frame cover more than seven and swing
// fully to both sides.
float sine(unsigned i)
{
    return 0.5f * std::sin(2.0 * M_PI * 440.0 * i / 48000.0);
}
} // namespace

TEST(Goniometer, WindowHoldsTheLastThirtiethOfASecondInWholeBlocks)
{
    // 48000 / 30 = 1600 samples are 6.25 blocks of 256, rounded up to 7. At 44.1 kHz, 1470 samples
    // need 3 blocks of 512.
    EXPECT_EQ(KRNGoniometer::windowLength(48000.0, 256), 1792u);
    EXPECT_EQ(KRNGoniometer::windowLength(44100.0, 512), 1536u);
    Scope scope;
    scope.goniometer.update(frame);
    EXPECT_EQ(scope.goniometer.pointCount, 800u);
    scope.goniometer.update(frame);
    // 1600 of 1792 taken: a third frame has not enough unseen samples and marks nothing.
    scope.goniometer.layers[3].state = KRNSketch::SkiaDrawLayer::clean;
    // Only 192 unseen samples are left where 800 are needed, so the read position stays where it
    // was.
    scope.goniometer.update(frame);
    EXPECT_EQ(scope.goniometer.readPosition, 1600);
    EXPECT_EQ(scope.goniometer.layers[3].state, KRNSketch::SkiaDrawLayer::clean);
}

TEST(Goniometer, GainFallsFastAndRisesSlowlyTowardsItsTarget)
{
    struct Case
    {
        float startGain;
        float amplitude; // left and right alike
    };
    // At amplitude 0.5 the target is 0.63 / 0.7071 = 0.891, approached once from below and once
    // from above. At 0.001 the peak lies under the floor, so the target is held at about 112 and
    // both starts rise.
    const Case cases[] = {{0.5f, 0.5f}, {100.0f, 0.5f}, {0.5f, 0.001f}, {50.0f, 0.001f}};
    for (const Case& c : cases)
    {
        Scope scope;
        scope.feed(2, [&](unsigned, unsigned) { return c.amplitude; });
        // Set after feeding, so that the update starts from exactly this gain.
        scope.goniometer.gainState = c.startGain;
        scope.goniometer.update(frame);

        const double peak = std::hypot(double(c.amplitude), double(c.amplitude));
        const double target = 0.63 / std::max(0.0056234132, peak);
        const double rate = c.startGain > target ? -50.0 : -0.5;
        // The gain closes in on the target once per sample. Over the 800 samples a falling gain
        // keeps exp(-50 / 60) = 0.435 of its distance and a rising one exp(-0.5 / 60) = 0.992, so
        // 100 drops to about 44 while 0.5 only reaches 0.503.
        const double q = std::exp(frame * rate / 800.0);
        const double expected = target + (c.startGain - target) * std::pow(q, 800.0);
        EXPECT_NEAR(scope.goniometer.gainState, expected, 1e-3 * target) << c.startGain << " " << c.amplitude;
        // Mid of the last sample: (left + right) x gain.
        EXPECT_NEAR(scope.goniometer.ySamples[799], 2.0 * c.amplitude * expected, 1e-3 * target);
        // The horizontal value is the difference of the channels, which vanishes when they are
        // equal.
        EXPECT_NEAR(scope.goniometer.xSamples[799], 0.0, 1e-6);
    }
}

TEST(Goniometer, SilenceBelowMinus96DecibelsDrawsOnlyTheTrail)
{
    // With the gain at its floor target the scaled sample is the amplitude x 0.63 / 0.0056234132.
    const double target = 0.63 / 0.0056234132;
    // The limit 1.5848942e-5 divided by the gain of about 112 is 1.415e-7, so the two amplitudes
    // lie just either side of it.
    for (const float amplitude : {1.40e-7f, 1.43e-7f})
    {
        Scope scope;
        // One channel only, because equal channels would add up and double the mid value.
        scope.feed(2, [&](unsigned c, unsigned) { return c == 0 ? amplitude : 0.0f; });
        // Starting at the target keeps the gain there during the update, so the scaled sample is
        // known.
        scope.goniometer.gainState = static_cast<float>(target);
        scope.goniometer.update(frame);
        EXPECT_EQ(scope.goniometer.silent, amplitude * target <= 1.5848942e-5) << amplitude;
    }

    Scope scope;
    scope.feed(2, [](unsigned, unsigned i) { return sine(i); });
    scope.goniometer.update(frame);
    ASSERT_FALSE(scope.goniometer.silent);
    scope.render();
    unsigned loudest = 0;
    for (int y = 0; y < 54; ++y)
        for (int x = 0; x < 54; ++x)
            loudest = std::max(loudest, scope.traceAlpha(x, y));
    // Makes sure there is a visible trace to fade; without it the upper bound at the end would say
    // little.
    EXPECT_GT(loudest, 60u);

    // Zeros: silent; the trail comes back at 70 % and nothing new is drawn.
    scope.goniometer.resetMeters();
    scope.goniometer.update(frame);
    ASSERT_TRUE(scope.goniometer.silent);
    scope.render();
    unsigned faded = 0;
    for (int y = 0; y < 54; ++y)
        for (int x = 0; x < 54; ++x)
            faded = std::max(faded, scope.traceAlpha(x, y));
    // Some ink must remain, so a layer wiped at once fails. The upper bound fails if the old trace
    // is kept at full strength; its extra 2 allows for rounding to whole alpha steps.
    EXPECT_GT(faded, 0u);
    EXPECT_LE(faded, loudest * 0.7 + 2);
}

TEST(Goniometer, OnlyTheTopTwentyUnitsAreTheWidget)
{
    Scope scope;
    struct Case
    {
        float x, y;
        bool inside;
    };
    // The edges count as inside, so (54, 20) is a hit, while the area below 20 units is not,
    // although the trace is drawn there.
    const Case cases[] = {{0, 0, true},    {54, 20, true},    {27, 10, true},
                          {27, 21, false}, {-0.1f, 5, false}, {54.1f, 5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(scope.goniometer.contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
}

TEST(Goniometer, StereoImagesLieOnTheirAxes)
{
    struct Case
    {
        const char* name;
        unsigned channels;
        std::function<float(unsigned, unsigned)> signal;
        // Distance of a pixel centre from the expected line through the centre.
        std::function<double(double, double)> distance;
    };
    // Screen coordinates with y pointing down: equal channels give a vertical line, opposite ones
    // a horizontal line, and left alone the diagonal from upper left to lower right. A single
    // channel must look like mono.
    const Case cases[] = {
        {"mono", 2, [](unsigned, unsigned i) { return sine(i); }, [](double x, double) { return std::fabs(x); }},
        {"one channel", 1, [](unsigned, unsigned i) { return sine(i); }, [](double x, double) { return std::fabs(x); }},
        {"left only", 2, [](unsigned c, unsigned i) { return c == 0 ? sine(i) : 0.0f; },
         [](double x, double y) { return std::fabs(x - y) / std::sqrt(2.0); }},
        {"opposite", 2, [](unsigned c, unsigned i) { return c == 0 ? sine(i) : -sine(i); },
         [](double, double y) { return std::fabs(y); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new one for each signal, as the trail of the previous one would otherwise lie off the
        // expected line.
        Scope scope;
        scope.feed(c.channels, c.signal);
        scope.goniometer.update(frame);
        scope.render();
        int inked = 0;
        double reach = 0.0;
        for (int y = 0; y < 54; ++y)
            for (int x = 0; x < 54; ++x)
                if (scope.traceAlpha(x, y) > 60)
                {
                    const double dx = x + 0.5 - 27.0, dy = y + 0.5 - 27.0;
                    EXPECT_LE(c.distance(dx, dy), 1.6) << x << ", " << y;
                    reach = std::max(reach, std::hypot(dx, dy));
                    ++inked;
                }
        // The distance check only looks at inked pixels, so an empty trace would pass it. The
        // count rules that out, and the reach rules out a mere blob at the centre, which lies on
        // every axis.
        EXPECT_GT(inked, 6);
        EXPECT_GT(reach, 6.0);
    }
}

}  // namespace goniometer_tests
