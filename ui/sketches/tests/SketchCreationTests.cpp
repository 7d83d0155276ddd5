// When the host builds, replaces and removes its sketch, and the configuration a window without
// any gets.

#include "ui/sketches/tests/SketchTestSupport.h"

#include <gtest/gtest.h>

namespace sketch_creation_tests {

namespace
{
ZevSketchAudioParams stereoAt44k()
{
    ZevSketchAudioParams params = defaultSketchAudioParams();
    // These sizes and rates differ from the 256 samples and 48 kHz of a window without a
    // configuration, so a test can tell which of the two was used.
    params.innerBlockSize = params.outerBlockSize = 512;
    params.innerSampleRate = params.outerSampleRate = 44100.0;
    return params;
}
} // namespace

TEST(SketchCreation, SameConfigurationBuildsOnceAndAnyChangeRebuilds)
{
    SketchHostFixture fixture;
    const auto hub = std::make_shared<MeterMessaging>(3);
    fixture.host.createSketch(hub, stereoAt44k());
    fixture.host.createSketch(hub, stereoAt44k());
    // The second call had the same hub and equal fields, so the existing sketch was kept.
    EXPECT_EQ(fixture.sketchesMade, 1);

    auto latency = stereoAt44k();
    // Only this field differs, which is enough for a rebuild.
    latency.latency = 64;
    fixture.host.createSketch(hub, latency);
    EXPECT_EQ(fixture.sketchesMade, 2);

    // Another hub with the same fields rebuilds too.
    const auto otherHub = std::make_shared<MeterMessaging>(3);
    fixture.host.createSketch(otherHub, latency);
    EXPECT_EQ(fixture.sketchesMade, 3);
    EXPECT_EQ(fixture.host.getMeterHub(), otherHub);
}

TEST(SketchCreation, ConfigurationWithoutInputsRemovesTheSketch)
{
    SketchHostFixture fixture;
    // A sketch is built even with an empty hub pointer.
    fixture.host.createSketch({}, stereoAt44k());
    ASSERT_TRUE(fixture.host.hasSketch());
    auto noInputs = stereoAt44k();
    noInputs.inputChannels = 0;
    fixture.host.createSketch({}, noInputs);
    EXPECT_FALSE(fixture.host.hasSketch());
    // The count stays at 1: the sketch was removed and none was built in its place.
    EXPECT_EQ(fixture.sketchesMade, 1);
}

TEST(SketchCreation, WindowWithoutConfigurationGetsDefaultsOnSeventhFrame)
{
    SketchHostFixture fixture;
    // A null record means that nothing new was published this frame. Six such frames leave the
    // window empty, and the seventh builds a sketch from the defaults.
    for (int frame = 1; frame <= 6; ++frame)
    {
        fixture.host.takeAudioConfiguration(nullptr);
        EXPECT_FALSE(fixture.host.hasSketch()) << "frame " << frame;
    }
    fixture.host.takeAudioConfiguration(nullptr);
    ASSERT_TRUE(fixture.host.hasSketch());
    const ZevSketchAudioParams& made = fixture.host.lastAudioParams;
    EXPECT_EQ(made.innerBlockSize, 256);
    EXPECT_EQ(made.outerBlockSize, 256);
    EXPECT_EQ(made.innerSampleRate, 48000.0);
    EXPECT_EQ(made.outerSampleRate, 48000.0);
    EXPECT_EQ(made.inputChannels, 2);
    EXPECT_EQ(made.outputChannels, 2);
    EXPECT_EQ(made.latency, 0);
    EXPECT_EQ(made.inputLayoutId, 1);
    EXPECT_EQ(made.outputLayoutId, 1);
}

TEST(SketchCreation, PublishedRecordIsPassedOnceAndAgainAfterNewContext)
{
    SketchHostFixture fixture;
    const auto record = std::make_shared<ZevSketchAudioParams>(stereoAt44k());
    fixture.host.takeAudioConfiguration(record);
    // Ten empty frames are more than the seven after which a window without a configuration gets
    // the defaults, so a count of 1 shows that a record once received rules them out.
    for (int frame = 0; frame < 10; ++frame)
        fixture.host.takeAudioConfiguration(nullptr);
    EXPECT_EQ(fixture.sketchesMade, 1);
    EXPECT_EQ(fixture.host.lastAudioParams.innerSampleRate, 44100.0);

    // A new OpenGL context needs a new sketch. The next frame brings no record, so the host builds
    // from the one it had: 44.1 kHz again and not the default 48 kHz.
    fixture.host.openGLContextCreated();
    fixture.host.takeAudioConfiguration(nullptr);
    EXPECT_EQ(fixture.sketchesMade, 2);
    EXPECT_EQ(fixture.host.lastAudioParams.innerSampleRate, 44100.0);
}

}  // namespace sketch_creation_tests
