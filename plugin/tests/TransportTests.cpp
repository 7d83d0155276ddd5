/*
 * Checks how the host's playhead position is turned into the plugin's own transport data, and how
 * tempo changes are recorded. A JUCE PositionInfo goes through hostDataFromPosition into a
 * ZebHostData for the whole block, from which hostDataForSubBlock derives the data at a sample
 * offset. Values the host did not give stay invalid on the way instead of becoming zero. The tempo
 * record is tested apart from that, with update() called once for each tempo and its flags read in
 * between.
 */
#include "plugin/ZebHostData.h"
#include "plugin/ZebTempoRecord.h"

#include <gtest/gtest.h>

namespace transport_tests {

namespace
{
using FrameRate = juce::AudioPlayHead::FrameRate;

// One rate as the host describes it and the code expected for it. Code 0 stands for a rate without
// a code, as with the bases 72, 0 and 23.
struct FrameRateCase
{
    int base;
    bool pullDown;
    bool drop;
    int code;
};

// Every code once, and the flags that do not matter for their rate.
const FrameRateCase frameRateCases[] = {
    {24, true, false, 1},    {24, true, true, 1},    {24, false, false, 2},  {24, false, true, 2},
    {25, false, false, 3},   {25, true, true, 3},    {30, true, false, 4},   {30, true, true, 5},
    {30, false, false, 6},   {30, false, true, 7},   {48, true, true, 8},    {48, false, true, 9},
    {50, true, false, 10},   {60, true, false, 11},  {60, true, true, 12},   {60, false, false, 13},
    {60, false, true, 14},   {100, true, true, 15},  {120, true, false, 16}, {120, true, true, 17},
    {120, false, false, 18}, {120, false, true, 19}, {72, false, false, 0},  {0, false, false, 0},
    {23, true, false, 0},
};

TEST(FrameRateCode, FollowsTheRateTable)
{
    for (const FrameRateCase& rate : frameRateCases)
    {
        const FrameRate frameRate = FrameRate().withBaseRate(rate.base).withPullDown(rate.pullDown).withDrop(rate.drop);
        EXPECT_EQ(frameRateCode(frameRate), rate.code)
            << rate.base << " pull-down " << rate.pullDown << " drop " << rate.drop;
    }
}

// A position with every value the tests read. Time and beats agree: 12.5 seconds at 120 beats per
// minute are 25 beats.
juce::AudioPlayHead::PositionInfo fullPosition()
{
    juce::AudioPlayHead::PositionInfo position;
    position.setIsPlaying(true);
    position.setTimeInSeconds(12.5);
    position.setPpqPosition(25.0);
    position.setBpm(120.0);
    position.setFrameRate(FrameRate().withBaseRate(30).withPullDown().withDrop());
    return position;
}

TEST(HostData, TakesWhatThePositionGives)
{
    const ZebHostData data = hostDataFromPosition(fullPosition());
    EXPECT_TRUE(data.isPlaying.value());
    EXPECT_EQ(data.timeInSeconds.value(), 12.5);
    EXPECT_EQ(data.ppqPosition.value(), 25.0);
    EXPECT_EQ(data.tempo.value(), 120.0);
    // Base 30 with pull-down and drop, the row with code 5 in the table above.
    EXPECT_EQ(data.frameRate.value(), 5);
}

// Tempo alone and position alone must each leave both invalid, so a reader never meets one without
// the other.
TEST(HostData, NeedsBothTempoAndMusicalPositionForEither)
{
    juce::AudioPlayHead::PositionInfo tempoOnly;
    tempoOnly.setBpm(100.0);
    juce::AudioPlayHead::PositionInfo positionOnly;
    positionOnly.setPpqPosition(4.0);
    for (const auto& position : {tempoOnly, positionOnly})
    {
        const ZebHostData data = hostDataFromPosition(position);
        EXPECT_FALSE(data.tempo.isValid());
        EXPECT_FALSE(data.ppqPosition.isValid());
        EXPECT_FALSE(data.timeInSeconds.isValid());
        EXPECT_FALSE(data.frameRate.isValid());
        // The playing flag is valid even here: JUCE's position starts out as not playing, and
        // value() gives that false.
        EXPECT_FALSE(data.isPlaying.value());
    }
}

// At offset 100 and 48000 samples per second, 100 / 48000 is about 0.00208 seconds, which moves
// the position by about 0.00417 beats. Both offsets count from the block's start, not from the
// sub-block before.
TEST(HostData, SubBlocksAdvanceTimeAndPositionFromTheBlockStart)
{
    const ZebHostData block = hostDataFromPosition(fullPosition());
    const double rate = 48000.0;
    EXPECT_EQ(hostDataForSubBlock(block, 0, rate).timeInSeconds.value(), 12.5);
    EXPECT_TRUE(hostDataForSubBlock(block, 0, rate).frameRate.isValid());
    for (const int offset : {100, 300})
    {
        const ZebHostData sub = hostDataForSubBlock(block, offset, rate);
        const double seconds = offset / rate;
        EXPECT_DOUBLE_EQ(sub.timeInSeconds.value(), 12.5 + seconds);
        // Two beats per second at 120 beats per minute.
        EXPECT_DOUBLE_EQ(sub.ppqPosition.value(), 25.0 + 2.0 * seconds);
        EXPECT_EQ(sub.tempo.value(), 120.0);
        // The playing flag and the frame rate go with the first sub-block only.
        EXPECT_FALSE(sub.isPlaying.isValid());
        EXPECT_FALSE(sub.frameRate.isValid());
    }
}

// The offset must not be added to a missing time, which would turn "unknown" into a position near
// zero.
TEST(HostData, SubBlocksOfAHostWithoutTransportCarryNothing)
{
    const ZebHostData sub = hostDataForSubBlock(ZebHostData{}, 100, 48000.0);
    EXPECT_FALSE(sub.timeInSeconds.isValid());
    EXPECT_FALSE(sub.hasPositionAndTempo());
}

// The first tempo has nothing to be compared with, so it raises changed but neither direction, and
// previousTempo takes the same value.
TEST(TempoRecord, TakesTheFirstTempoThenTracksItsDirection)
{
    ZebTempoRecord record;
    record.update(120.0);
    EXPECT_EQ(record.tempo, 120.0);
    EXPECT_EQ(record.previousTempo, 120.0);
    EXPECT_TRUE(record.changed);
    EXPECT_FALSE(record.first);
    EXPECT_FALSE(record.wentUp || record.wentDown);

    // Cleared by hand so that the next check shows that an equal tempo does not raise it again.
    record.changed = false;
    record.update(120.0);
    EXPECT_FALSE(record.changed);

    record.update(130.0);
    EXPECT_EQ(record.previousTempo, 120.0);
    EXPECT_EQ(record.tempo, 130.0);
    EXPECT_TRUE(record.changed && record.wentUp);
    EXPECT_FALSE(record.wentDown);

    // wentUp stays raised until the window clears it.
    record.update(90.0);
    // Going from 130 to 90 raises wentDown next to the wentUp left from 120 to 130, so both can be
    // true at once.
    EXPECT_TRUE(record.wentUp && record.wentDown);
    EXPECT_EQ(record.previousTempo, 130.0);
}
} // namespace

}  // namespace transport_tests
