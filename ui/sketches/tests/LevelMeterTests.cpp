// The output level meter: the peak of each meter message in dB within the Output Gain range,
// attack and release ballistics, the peak tint and the bar inside the control's value area.

#include "ui/sketches/KRNLevelMeter.h"
#include "ui/sketches/tests/WidgetRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace level_meter_tests {

namespace
{
constexpr float frame = 1.0f / 60.0f;
constexpr gfx::Color white = 0xffffffffu;
constexpr gfx::Color black = 0xff000000u;

SharedMeterTypes::KRNAudioBufferMeter<float> message(const std::vector<std::vector<float>>& channels,
                                                     unsigned validFrames)
{
    SharedMeterTypes::KRNAudioBufferMeter<float> m;
    const auto length = static_cast<unsigned>(channels.empty() ? 0 : channels[0].size());
    m.samples = std::make_unique<KRNArrayM<float>>(static_cast<unsigned>(channels.size()), length);
    for (unsigned c = 0; c < channels.size(); ++c)
        for (unsigned i = 0; i < length; ++i)
            (*m.samples)[c][i] = channels[c][i];
    m.numFrames = validFrames;
    return m;
}

KRNLevelMeter meter()
{
    return KRNLevelMeter(1, KRNLevelMeter::ColorPreset::monochrome);
}

float decibels(float amplitude)
{
    return 20.0f * std::log10(amplitude);
}

// Output Gain's plain range mapped onto the value area.
float outputGainNormalised(float dB)
{
    return std::clamp((dB + 36.0f) / 48.0f, 0.0f, 1.0f);
}
} // namespace

TEST(LevelMeter, StartsAtTheBottomOfTheOutputGainRange)
{
    KRNLevelMeter m = meter();
    EXPECT_EQ(m.rangeLow, -36.0f);
    EXPECT_EQ(m.rangeHigh, 12.0f);
    EXPECT_EQ(m.targetLevel, -36.0f);
    EXPECT_EQ(m.currentLevel, -36.0f);
    ASSERT_EQ(m.layers.size(), 1u);
    EXPECT_TRUE(m.layers[0].meteringLayer);
}

TEST(LevelMeter, TargetIsThePeakOfTheValidFramesInDecibelsWithinTheRange)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<float>> channels;
        unsigned validFrames;
        float want;
    };
    const Case cases[] = {
        {"silence", {{0, 0, 0}, {0, 0, 0}}, 3, -36.0f},
        {"no channel", {}, 0, -36.0f},
        {"negative peak on the right", {{0.1f, 0.2f, 0}, {0.05f, -0.5f, 0}}, 3, decibels(0.5f)},
        {"frames past the valid count ignored", {{0.1f, 0.25f, 0.9f}, {0, 0, -0.95f}}, 2, decibels(0.25f)},
        {"full scale", {{1.0f, 0.5f}}, 2, 0.0f},
        {"above the range", {{8.0f, 0}}, 2, 12.0f},
        {"below the range", {{0.001f, 0}}, 2, -36.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        KRNLevelMeter m = meter();
        m.processMeterData(message(c.channels, c.validFrames));
        EXPECT_NEAR(m.targetLevel, c.want, 1e-4f);
    }
}

TEST(LevelMeter, OtherMessagesAreRejected)
{
    KRNLevelMeter m = meter();
    const MeterData other;
    EXPECT_THROW(m.processMeterData(other), std::bad_cast);
}

TEST(LevelMeter, RisesWithTheAttackAndFallsWithTheReleaseTime)
{
    KRNLevelMeter m = meter();
    m.processMeterData(message({{1.0f}}, 1));
    m.update(frame);
    // One frame of a 10 ms attack from -36 dB towards 0 dB.
    const float afterAttack = -36.0f * std::exp(-(1.0f / 60.0f) / 0.010f);
    EXPECT_NEAR(m.currentLevel, afterAttack, 1e-3f);
    EXPECT_NEAR(m.currentLevel, -6.8f, 0.05f);
    EXPECT_NEAR(m.displayValue, outputGainNormalised(afterAttack), 1e-4f);
    EXPECT_NEAR(m.displayValue, 0.608f, 0.002f);

    m.processMeterData(message({{0.0f}}, 1));
    float expected = afterAttack;
    for (int i = 0; i < 30; ++i)
    {
        m.update(frame);
        expected = (expected + 36.0f) * std::exp(-(1.0f / 60.0f) / 0.250f) - 36.0f;
        ASSERT_NEAR(m.currentLevel, expected, 1e-3f) << "frame " << i;
    }
    EXPECT_EQ(m.layers[0].state, KRNSketch::SkiaDrawLayer::dirty);

    m.resetMeters();
    EXPECT_EQ(m.currentLevel, -36.0f);
    EXPECT_EQ(m.targetLevel, -36.0f);
}

TEST(LevelMeter, PeakTintRisesFastAtFullScaleAndFadesOverASecond)
{
    KRNLevelMeter m = meter();
    m.processMeterData(message({{1.0f}}, 1));
    for (int i = 0; i < 3; ++i)
        m.update(frame);
    const float risen = 1.0f - std::exp(-3.0f * (1.0f / 60.0f) / 0.010f);
    EXPECT_NEAR(m.peakIndicator, risen, 1e-5f);

    m.processMeterData(message({{0.99f}}, 1));
    for (int i = 0; i < 60; ++i)
        m.update(frame);
    EXPECT_NEAR(m.peakIndicator, risen * std::exp(-1.0f), 1e-4f);
}

TEST(LevelMeter, BarFillsTheValueAreaUpToTheDisplayedLevel)
{
    KRNLevelMeter m = meter();
    WidgetRaster raster(m);

    // -12 dB settles at half the 99-unit value area above its bottom edge at 117.
    m.processMeterData(message({{std::pow(10.0f, -12.0f / 20.0f)}}, 1));
    for (int i = 0; i < 60; ++i)
        m.update(frame);
    raster.render(m, white);
    const int top = 117 - static_cast<int>(std::lround(0.5f * 99.0f));
    for (int y : {top + 1, 100, 116})
    {
        EXPECT_TRUE(raster.inked(40, y, white)) << y;
        EXPECT_TRUE(raster.inked(47, y, white)) << y;
        EXPECT_FALSE(raster.inked(39, y, white)) << y;
        EXPECT_FALSE(raster.inked(48, y, white)) << y;
    }
    EXPECT_FALSE(raster.inked(44, top - 2, white));
    EXPECT_FALSE(raster.inked(44, 117, white));
    // Black at half alpha over white: mid grey, untinted below 0 dB.
    const std::uint32_t grey = raster.pixel(44, 110);
    EXPECT_NEAR(static_cast<int>((grey >> 16) & 0xff), 128, 2);
    EXPECT_EQ((grey >> 16) & 0xff, grey & 0xff);
    raster.save("half");

    // Full scale and above fill the whole value area and turn it red.
    m.processMeterData(message({{16.0f}}, 1));
    for (int i = 0; i < 60; ++i)
        m.update(frame);
    raster.render(m, white);
    EXPECT_TRUE(raster.inked(44, 18, white));
    EXPECT_FALSE(raster.inked(44, 17, white));
    const std::uint32_t red = raster.pixel(44, 60);
    EXPECT_EQ((red >> 16) & 0xff, 255u);
    EXPECT_NEAR(static_cast<int>(red & 0xff), 128, 2);
    raster.save("peak");

    // Dark colours: the peak colour is (1, 0.5, 0.5) at 0.6 alpha over black.
    m.darkColours = true;
    m.layers[0].state = KRNSketch::SkiaDrawLayer::dirty;
    raster.render(m, black);
    const std::uint32_t darkPeak = raster.pixel(44, 60);
    EXPECT_NEAR(static_cast<int>((darkPeak >> 16) & 0xff), 153, 2);
    EXPECT_NEAR(static_cast<int>(darkPeak & 0xff), 77, 2);
    raster.save("dark");
}

TEST(LevelMeter, SilenceEmptiesTheBarAndMeteringOffHidesIt)
{
    KRNLevelMeter m = meter();
    WidgetRaster raster(m);
    m.processMeterData(message({{0.5f}}, 1));
    m.update(frame);
    m.metering = false;
    raster.render(m, white);
    EXPECT_FALSE(raster.inked(44, 116, white));

    m.metering = true;
    m.processMeterData(message({{0.0f}}, 1));
    for (int i = 0; i < 600; ++i)
        m.update(frame);
    raster.render(m, white);
    EXPECT_FALSE(raster.inked(44, 116, white));
}

// The bar is marked for a redraw only while what it shows changes: after a sound stops it comes
// to rest within seconds, and the picture of its last marked frame is what a full redraw many
// frames later draws. A new sound marks it again.
TEST(LevelMeter, TheBarIsMarkedOnlyWhileItsPictureChanges)
{
    KRNLevelMeter m = meter();
    WidgetRaster marked(m);
    m.processMeterData(message({{0.5f}}, 1));
    for (int i = 0; i < 5; ++i)
    {
        m.update(frame);
        ASSERT_EQ(m.layers[0].state, KRNSketch::SkiaDrawLayer::dirty) << "rising, frame " << i;
        marked.render(m, white);
    }
    m.processMeterData(message({{0.0f}}, 1));
    int lastMarked = -1;
    for (int i = 0; i < 1200; ++i)
    {
        m.update(frame);
        if (m.layers[0].state != KRNSketch::SkiaDrawLayer::dirty)
            continue;
        lastMarked = i;
        marked.render(m, white);
    }
    EXPECT_LT(lastMarked, 600) << "the bar still moved ten seconds after the sound stopped";

    WidgetRaster redrawn(m);
    m.needsFullRender = true;
    redrawn.render(m, white);
    EXPECT_EQ(marked.differingPixels(redrawn), 0);

    m.processMeterData(message({{0.25f}}, 1));
    m.update(frame);
    EXPECT_EQ(m.layers[0].state, KRNSketch::SkiaDrawLayer::dirty);
}

}  // namespace level_meter_tests
