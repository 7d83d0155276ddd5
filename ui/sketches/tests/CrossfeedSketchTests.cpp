// The crossfeed diagram: its frequency axis, the curves' positions from the crossfed and direct
// magnitudes of the shelf model, and the fade while the Amount control has focus.

#include "ui/sketches/KRNCrossfeedSketch.h"
#include "ui/sketches/tests/WidgetRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace crossfeed_sketch_tests {

namespace
{
// The "Stereo Field" area, 250 x 250.
constexpr int stereoField = 0;
constexpr float side = 250.0f;
constexpr double rate = 48000.0;
constexpr gfx::Color white = 0xffffffffu;

ZevSketchAudioParams audio()
{
    ZevSketchAudioParams params = defaultSketchAudioParams();
    params.innerSampleRate = rate;
    return params;
}

// Where the left curve lies for the crossfeed model at one frequency: the shelf H applied to the
// crossed share g, the direct path 1 + g - g H, each evaluated on the unit circle.
float referenceLeftX(float amountPercent, double frequency)
{
    const double a = amountPercent / 100.0;
    const double g = std::pow(std::min(a, 1.0), 0.8518311381340027);
    std::vector<KRNBiquadSection> shelf(1);
    designBiquadCascade<double>(shelf, HighShelf, false, rate, 1335.0, std::clamp(8.0 * (a - 1.0) - 16.0, -16.0, -12.0),
                                0.3535533845424652, 1.0);
    const KRNBiquadSection& s = shelf[0];
    const std::complex<double> z = std::polar(1.0, -2.0 * std::numbers::pi * frequency / rate);
    const std::complex<double> h = (s.b0 + s.b1 * z + s.b2 * z * z) / (s.a0 + s.a1 * z + s.a2 * z * z);
    const double balance = std::atan2(std::abs(1.0 + g - g * h), std::abs(g * h)) * 4.0 / std::numbers::pi - 1.0;
    return static_cast<float>(side / 2.0 * (1.0 - balance));
}

// Alpha of a fill at this fade over transparency.
int fillAlpha(float fade)
{
    return static_cast<int>(std::lround(0.075f * std::pow(fade, 0.25f) * 255.0f));
}

struct Diagram
{
    Diagram() : raster(sketch) {}

    unsigned alphaAt(int x, int y) const { return raster.pixel(x, y) >> 24; }
    void frame() { raster.render(sketch, 0u); }

    KRNCrossfeedSketch sketch{stereoField, audio()};
    WidgetRaster raster;
};
} // namespace

TEST(CrossfeedSketch, AxisRunsFromFortyHertzAtTheBottomToTwentyKilohertzAtTheTop)
{
    KRNCrossfeedSketch sketch(stereoField, audio());
    // 62.5 rounds away from zero.
    ASSERT_EQ(sketch.pointCount, 63u);
    EXPECT_NEAR(sketch.frequencies[0], 40.0f, 1e-3f);
    EXPECT_NEAR(sketch.frequencies[62], 20000.0f, 0.1f);
    EXPECT_NEAR(sketch.frequencies[31], std::sqrt(40.0f * 20000.0f), 0.1f);
    EXPECT_NEAR(sketch.y[0], side, 1e-3f);
    EXPECT_NEAR(sketch.y[31], side / 2.0f, 1e-2f);
    EXPECT_NEAR(sketch.y[62], 0.0f, 1e-2f);
    ASSERT_EQ(sketch.layers.size(), 1u);
    EXPECT_TRUE(sketch.layers[0].meteringLayer);
}

TEST(CrossfeedSketch, CurvesFollowTheCrossedShareOfTheShelfModel)
{
    for (float amount : {0.0f, 25.0f, 60.0f, 100.0f, 150.0f, 200.0f})
    {
        SCOPED_TRACE(amount);
        KRNCrossfeedSketch sketch(stereoField, audio());
        sketch.setAmount(amount);
        EXPECT_FLOAT_EQ(sketch.amount, amount / 100.0f);
        for (unsigned i = 0; i < sketch.pointCount; ++i)
        {
            ASSERT_NEAR(sketch.leftX[i], referenceLeftX(amount, sketch.frequencies[i]), 0.02f) << i;
            ASSERT_NEAR(sketch.rightX[i], side - sketch.leftX[i], 1e-3f) << i;
        }
    }
}

TEST(CrossfeedSketch, FullAmountMeetsNearTheCentreLowAndStaysNearTheEdgesHigh)
{
    KRNCrossfeedSketch sketch(stereoField, audio());
    sketch.setAmount(0.0f);
    EXPECT_NEAR(sketch.leftX[0], 0.0f, 1e-3f);
    EXPECT_NEAR(sketch.rightX[62], side, 1e-3f);

    sketch.setAmount(100.0f);
    // At 40 Hz the shelf passes nearly all: cross about 1, direct about 1.
    EXPECT_NEAR(sketch.crossMagnitude[0], 1.0f, 0.02f);
    EXPECT_NEAR(sketch.directMagnitude[0], 1.0f, 0.02f);
    EXPECT_GT(sketch.leftX[0], 0.45f * side);
    // Towards 20 kHz the -16 dB cut keeps the curves near the edges.
    EXPECT_LT(sketch.leftX[62], 0.1f * side);
}

TEST(CrossfeedSketch, FocusFadesTheDiagramInOverNineFramesAndOutAgain)
{
    Diagram d;
    d.sketch.setAmount(100.0f);
    // The first state after creation shows without a fade: not highlighted, nothing shown.
    d.frame();
    EXPECT_EQ(d.sketch.fade, 0.0f);
    EXPECT_FALSE(d.sketch.transition.running.load());
    d.frame();
    EXPECT_EQ(d.alphaAt(16, 125), 0u);

    d.sketch.setHighlighted(true);
    const float smoothing = std::exp(-5.0f / 9.0f);
    for (int k = 1; k <= 9; ++k)
    {
        d.frame();
        ASSERT_NEAR(d.sketch.fade, 1.0f - std::pow(smoothing, static_cast<float>(k)), 1e-3f) << "frame " << k;
        ASSERT_NEAR(static_cast<int>(d.alphaAt(16, 125)), fillAlpha(d.sketch.fade), 1) << "frame " << k;
    }
    for (int k = 10; k <= 12 && d.sketch.transition.running.load(); ++k)
        d.frame();
    EXPECT_EQ(d.sketch.fade, 1.0f);
    EXPECT_FALSE(d.sketch.transition.running.load());

    // Stays drawn while highlighted: full tint, black curves at 0.4 alpha on white.
    d.raster.render(d.sketch, white);
    EXPECT_TRUE(d.sketch.layers[0].animates());
    const std::uint32_t tint = d.raster.pixel(16, 125);
    EXPECT_LT(tint & 0xff, 255u);
    EXPECT_EQ(d.raster.pixel(125, 5), white);
    d.raster.save("full");

    d.sketch.setHighlighted(false);
    d.frame();
    EXPECT_NEAR(d.sketch.fade, smoothing, 1e-3f);
    for (int k = 0; k < 12 && d.sketch.transition.running.load(); ++k)
        d.frame();
    EXPECT_FALSE(d.sketch.transition.running.load());
    EXPECT_FALSE(d.sketch.layers[0].animates());
    d.frame(); // redrawn once more only when forced
    d.raster.render(d.sketch, 0u, true);
    EXPECT_EQ(d.alphaAt(16, 125), 0u);
}

TEST(CrossfeedSketch, NoAmountFadesOutEvenWhileHighlighted)
{
    Diagram d;
    d.sketch.setAmount(100.0f);
    d.sketch.setHighlighted(true);
    d.frame();
    EXPECT_EQ(d.sketch.fade, 1.0f);
    EXPECT_EQ(static_cast<int>(d.alphaAt(16, 125)), fillAlpha(1.0f));

    d.sketch.setAmount(0.0f);
    d.frame();
    EXPECT_NEAR(d.sketch.fade, std::exp(-5.0f / 9.0f), 1e-3f);
    for (int k = 0; k < 12 && d.sketch.transition.running.load(); ++k)
        d.frame();
    EXPECT_EQ(d.sketch.fade, 0.0f);
    // Still highlighted: redrawn every frame, at no alpha.
    d.frame();
    EXPECT_EQ(d.alphaAt(16, 125), 0u);
}

}  // namespace crossfeed_sketch_tests
