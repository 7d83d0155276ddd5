/*
 * Calls prepareToPlay with good, equal, changed, refused and overlapping configurations and reads
 * back what it leaves: a status in two buffers, the latency, the error text and the audio of later
 * blocks. The fixture builds a new processor for each test. Taking a status empties its buffer, so
 * a test takes the earlier one before it can tell whether a second call posted another. Audio is
 * compared with the fixture's test signal, whose position moves on with each run.
 */
#include "plugin/tests/ProcessorTestSupport.h"

#include "product/ParameterIndex.h"

#include <limits>

namespace processor_preparation_tests {

namespace
{
using namespace processortest;

using ProcessorPreparation = ProcessorTest;

TEST_F(ProcessorPreparation, PublishesTheStatusAndReportsTheLatency)
{
    processor->prepareToPlay(48000.0, 256);
    // Both buffers get a status of their own, so a reader that takes from one leaves the other's
    // in place.
    for (auto* buffer : {&processor->statusBuffer1, &processor->statusBuffer2})
    {
        const auto status = buffer->take();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->outerBlockSize, 256);
        EXPECT_EQ(status->innerBlockSize, 256);
        EXPECT_EQ(status->outerSampleRate, 48000.0);
        EXPECT_EQ(status->inputChannels, 2);
        EXPECT_EQ(status->outputChannels, 2);
        EXPECT_EQ(status->inputLayoutId, 1);
        EXPECT_EQ(status->outputLayoutId, 1);
        EXPECT_EQ(status->latency, processor->getLatencySamples());
        // The status refers to the meter hub without owning it; a hub still alive here has another
        // owner.
        EXPECT_FALSE(status->meterHub.expired());
    }
    EXPECT_TRUE(processor->getPreparationError().isEmpty());
}

TEST_F(ProcessorPreparation, KeepsTheUnitForAnEqualConfiguration)
{
    processor->prepareToPlay(48000.0, 256);
    ASSERT_NE(processor->statusBuffer1.take(), nullptr);
    processor->prepareToPlay(48000.0, 256);
    // Kept and reset: no new unit, so nothing new to show.
    EXPECT_EQ(processor->statusBuffer1.take(), nullptr);
}

TEST_F(ProcessorPreparation, RebuildsTheUnitForANewBlockSizeOrRate)
{
    processor->prepareToPlay(48000.0, 256);
    processor->statusBuffer1.take();
    processor->prepareToPlay(48000.0, 128);
    const auto smaller = processor->statusBuffer1.take();
    ASSERT_NE(smaller, nullptr);
    EXPECT_EQ(smaller->outerBlockSize, 128);
    processor->prepareToPlay(44100.0, 128);
    const auto slower = processor->statusBuffer1.take();
    ASSERT_NE(slower, nullptr);
    EXPECT_EQ(slower->outerSampleRate, 44100.0);
}

TEST_F(ProcessorPreparation, ANewUnitStartsInTheQualityOfHQMode)
{
    processor->prepareToPlay(48000.0, 256);
    const int normalLatency = processor->getLatencySamples();
    // A host may leave the switch between its steps; 0.7 shows as on.
    int blockSize = 256;
    for (const float hostValue : {1.0f, 0.7f})
    {
        parameter(ParameterIndex::hqMode).setValue(hostValue);
        // 512 in the first round and 1024 in the second; at 256 again the first unit would be
        // kept.
        blockSize *= 2; // a new configuration, so a new unit
        processor->prepareToPlay(48000.0, blockSize);
        const int highLatency = processor->getLatencySamples();
        // High quality splits the highs off through a linear-phase filter, which delays.
        EXPECT_GT(highLatency, normalLatency) << hostValue;
        // The status of the first preparation was never taken, so a buffer that kept the oldest
        // one would fail here.
        EXPECT_EQ(processor->statusBuffer1.take()->latency, highLatency);
    }
}

TEST_F(ProcessorPreparation, ARefusedConfigurationLeavesTheAudioUntouchedAndSaysWhy)
{
    processor->prepareToPlay(48000.0, 256);
    setPlain(ParameterIndex::masterOnOff, 1.0f);
    for (const auto& [rate, blockSize] :
         {std::pair{std::numeric_limits<double>::quiet_NaN(), 256}, std::pair{48000.0, 0}})
    {
        processor->prepareToPlay(rate, blockSize);
        EXPECT_FALSE(processor->getPreparationError().isEmpty());
        EXPECT_EQ(processor->getLatencySamples(), 0);
        const auto status = processor->statusBuffer1.take();
        ASSERT_NE(status, nullptr);
        // A refusal posts a status too, with block size 0 even where 256 was asked for.
        EXPECT_EQ(status->outerBlockSize, 0);
        // run moves sample on, so the start is kept first; two blocks of 256 are the 512 samples
        // compared.
        const int first = sample;
        EXPECT_EQ(run(2, 256), signal(first, 512));
    }
    // A good configuration afterwards brings the processing back.
    processor->prepareToPlay(48000.0, 256);
    EXPECT_TRUE(processor->getPreparationError().isEmpty());
    const int first = sample;
    EXPECT_NE(run(8, 256), signal(first, 2048));
}

TEST_F(ProcessorPreparation, RunsTheJobsQueuedBeforeTheFirstPreparation)
{
    int ran = 0;
    processor->processorRingA.push([&ran](juce::ZebAudioProcessor*) { ++ran; });
    processor->processorRingB.push([&ran](juce::ZebAudioProcessor*) { ++ran; });
    // Drains both rings before it returns; a job lost or run twice would miss the count.
    processor->prepareToPlay(48000.0, 256);
    EXPECT_EQ(ran, 2);
}

TEST_F(ProcessorPreparation, PreparingWhileBlocksRunNeverPullsTheUnitAway)
{
    // Hosts should not overlap them, but a unit in use must still survive its replacement.
    processor->prepareToPlay(48000.0, 64);
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 64);
        juce::MidiBuffer midi;
        while (!stop.load())
        {
            // The thread starts at 0 each time and leaves the fixture's sample counter to the
            // test's own thread.
            fillSignal(buffer, 0);
            processor->processBlock(buffer, midi);
        }
    });
    // The rate starts at 48000, goes to 44100 in round 0 and back in round 1, so all 40 calls
    // change the configuration and replace the unit; round 39 ends at 48000.
    for (int round = 0; round < 40; ++round)
        processor->prepareToPlay(round % 2 == 0 ? 44100.0 : 48000.0, 64);
    stop = true;
    audio.join();
    const auto output = run(1, 64);
    for (const auto& channel : output)
        for (const float value : channel)
            ASSERT_TRUE(std::isfinite(value));
    EXPECT_EQ(processor->getLatencySamples(), processor->statusBuffer1.take()->latency);
}
} // namespace

}  // namespace processor_preparation_tests
