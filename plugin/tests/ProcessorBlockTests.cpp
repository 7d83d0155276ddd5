#include "plugin/tests/ProcessorTestSupport.h"

#include "engine/KRNPublicDSP.h"
#include "product/ParameterIndex.h"

#include <algorithm>

namespace processor_block_tests {

namespace
{
using namespace processortest;

// 50 ms of fade at 48 kHz, and some more.
constexpr int settleBlocks = 12;
constexpr int blockSize = 256;

class ProcessorBlocks : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        processor->prepareToPlay(48000.0, blockSize);
        latency = processor->getLatencySamples();
    }

    // The input delayed by the reported latency, for the samples from first on.
    std::vector<std::vector<float>> dry(int first, int count) const
    {
        auto delayed = signal(first - latency, count);
        for (auto& channel : delayed)
            for (int i = 0; i < count && first + i < latency; ++i)
                channel[static_cast<std::size_t>(i)] = 0.0f;
        return delayed;
    }

    int latency = 0;
};

// The longest run of samples at exactly 0 on both channels.
std::size_t longestSilence(const std::vector<std::vector<float>>& output)
{
    std::size_t longest = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i < output[0].size(); ++i)
    {
        run = output[0][i] == 0.0f && output[1][i] == 0.0f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST_F(ProcessorBlocks, MasterOffPassesTheInputDelayedByTheLatency)
{
    setPlain(ParameterIndex::masterOnOff, 0.0f);
    EXPECT_EQ(run(4, blockSize), dry(0, 4 * blockSize));
}

TEST_F(ProcessorBlocks, TheProcessedOutputReachesTheHostWithTheLoadMeterOffOrOn)
{
    run(settleBlocks, blockSize);
    for (const bool armed : {false, true})
    {
        processor->audioLoad->armed = armed;
        const int first = sample;
        EXPECT_NE(run(2, blockSize), dry(first, 2 * blockSize)) << armed;
    }
    EXPECT_GE(processor->audioLoad->mean.load(), 0.0f);
}

TEST_F(ProcessorBlocks, ABypassedBlockFadesTheProcessingOutWhileMasterStaysOn)
{
    run(settleBlocks, blockSize);
    run(settleBlocks, blockSize, true);
    EXPECT_EQ(parameter(ParameterIndex::masterOnOff).getPlainValue(), 1.0f);
    const int first = sample;
    EXPECT_EQ(run(4, blockSize, true), dry(first, 4 * blockSize));
    // And back in when the host stops bypassing.
    run(settleBlocks, blockSize);
    const int later = sample;
    EXPECT_NE(run(2, blockSize), dry(later, 2 * blockSize));
}

TEST_F(ProcessorBlocks, BlocksLongerThanPreparedAreProcessedInPieces)
{
    juce::ZebAudioProcessor reference(locations());
    reference.prepareToPlay(48000.0, blockSize);
    const int length = 3 * blockSize + 17;
    const auto whole = run(2, length);
    // The same signal in blocks of the prepared size.
    std::vector<std::vector<float>> pieces(2);
    juce::MidiBuffer midi;
    for (int first = 0; first < 2 * length; first += blockSize)
    {
        const int count = std::min(blockSize, 2 * length - first);
        juce::AudioBuffer<float> buffer(2, count);
        fillSignal(buffer, first);
        reference.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            pieces[static_cast<std::size_t>(c)].insert(pieces[static_cast<std::size_t>(c)].end(),
                                                       buffer.getReadPointer(c), buffer.getReadPointer(c) + count);
    }
    EXPECT_EQ(whole, pieces);
}

TEST_F(ProcessorBlocks, ChangedParametersReachTheUnitAsPlainValues)
{
    setPlain(ParameterIndex::bassGain, 4.5f);
    setPlain(ParameterIndex::angle, 30.0f);
    run(1, blockSize);
    const KRNPublicDSP& unit = *processor->getProcessingUnit();
    EXPECT_EQ(unit.activeUnit().parameters[ParameterIndex::bassGain].value, 4.5f);
    EXPECT_EQ(unit.activeUnit().parameters[ParameterIndex::angle].value, 30.0f);
}

TEST_F(ProcessorBlocks, AResetHandsOverEverythingButMaster)
{
    run(1, blockSize);
    setPlain(ParameterIndex::masterOnOff, 0.0f);
    setPlain(ParameterIndex::trebleGain, -2.0f);
    processor->reset();
    const KRNPublicDSP& unit = *processor->getProcessingUnit();
    EXPECT_EQ(unit.activeUnit().parameters[ParameterIndex::trebleGain].value, -2.0f);
    EXPECT_EQ(unit.activeUnit().parameters[ParameterIndex::masterOnOff].value, 1.0f);
}

TEST_F(ProcessorBlocks, TheTransportReachesTheUnitAndTheWindow)
{
    TestPlayHead playHead;
    juce::AudioPlayHead::PositionInfo position;
    position.setIsPlaying(true);
    position.setTimeInSeconds(2.0);
    position.setPpqPosition(4.0);
    position.setBpm(120.0);
    position.setFrameRate(juce::AudioPlayHead::FrameRate().withBaseRate(25));
    playHead.position = position;
    processor->setPlayHead(&playHead);
    TestWindow window(*processor);

    run(1, blockSize);
    const KRNAbstractDSP::TransportState& transport = processor->getProcessingUnit()->activeUnit().transport;
    EXPECT_TRUE(transport.playing.value);
    EXPECT_EQ(transport.timeInSeconds, 2.0);
    EXPECT_EQ(transport.ppqPosition, 4.0);
    EXPECT_EQ(transport.bpm, 120.0);
    EXPECT_EQ(transport.frameRate, 3);

    window.drain();
    EXPECT_EQ(window.tempo.tempo, 120.0);
    EXPECT_EQ(window.events, (std::vector<std::string>{"started", "position 4.000000 120.000000"}));

    // Playing on: no second start, only the new position.
    window.events.clear();
    run(1, blockSize);
    window.drain();
    EXPECT_EQ(window.events, (std::vector<std::string>{"position 4.000000 120.000000"}));
    processor->setPlayHead(nullptr);
}

TEST_F(ProcessorBlocks, NoWindowJobsWithoutAWindow)
{
    TestPlayHead playHead;
    juce::AudioPlayHead::PositionInfo position;
    position.setIsPlaying(true);
    position.setPpqPosition(1.0);
    position.setBpm(90.0);
    playHead.position = position;
    processor->setPlayHead(&playHead);
    {
        TestWindow closed(*processor);
    }
    run(1, blockSize);
    processor->reset();
    TestWindow window(*processor);
    window.drain();
    EXPECT_TRUE(window.events.empty());
    EXPECT_TRUE(window.tempo.first);
    processor->reset();
    window.drain();
    EXPECT_EQ(window.events, (std::vector<std::string>{"reset"}));
    processor->setPlayHead(nullptr);
}

TEST_F(ProcessorBlocks, AQualitySwitchDuringPlaybackReportsTheNewLatencyFromTheMessageThread)
{
    run(2, blockSize);
    const int normalLatency = processor->getLatencySamples();
    processor->statusBuffer1.take();
    parameter(ParameterIndex::hqMode).setValue(1.0f);
    // Blocks until the unit has swapped in its high-quality engine on the audio road.
    std::shared_ptr<const ZebAudioParamsForUI> status;
    while (status == nullptr || status->latency == normalLatency)
    {
        run(1, blockSize);
        if (auto taken = processor->statusBuffer1.take())
            status = std::move(taken);
    }
    // The host has not heard of it on the audio thread; the message thread tells it when it runs
    // the queued jobs.
    EXPECT_EQ(processor->getLatencySamples(), normalLatency);
    processor->asyncUpdates.handleAsyncUpdate();
    EXPECT_EQ(processor->getLatencySamples(), status->latency);
}
// Hosts hand "HQ Mode" over again unchanged, in the first block and whenever they send its value:
// the unit keeps its high-quality spare for the first real switch.
TEST_F(ProcessorBlocks, UnchangedQualityValuesKeepTheSpare)
{
    run(2, blockSize);
    setPlain(ParameterIndex::hqMode, 0.0f);
    run(2, blockSize);
    EXPECT_TRUE(processor->getProcessingUnit()->hasReadyUnit());
    EXPECT_FALSE(processor->getProcessingUnit()->isSwitching());
}

// An offline render of a switch that has to build its unit (from high quality, which keeps no
// spare) waits for the build: every render is the same to the sample, and the silence between
// the fades is shorter than one fade of 50 ms.
TEST_F(ProcessorTest, AnOfflineQualitySwitchRendersTheSameEveryTime)
{
    constexpr int offlineBlock = 1024;
    std::vector<std::vector<std::vector<float>>> renders;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        processor = std::make_unique<juce::ZebAudioProcessor>(locations());
        sample = 0;
        setPlain(ParameterIndex::hqMode, 1.0f);
        processor->setNonRealtime(true);
        processor->prepareToPlay(48000.0, offlineBlock);
        run(2, offlineBlock);
        setPlain(ParameterIndex::hqMode, 0.0f);
        renders.push_back(run(8, offlineBlock));
        EXPECT_FALSE(processor->getProcessingUnit()->isHighQuality());
        EXPECT_GT(longestSilence(renders.back()), 0u);
        EXPECT_LT(longestSilence(renders.back()), 2400u);
    }
    EXPECT_EQ(renders[1], renders[0]);
    EXPECT_EQ(renders[2], renders[0]);
}
} // namespace

}  // namespace processor_block_tests
