#include "plugin/tests/ProcessorTestSupport.h"

#include "engine/KRNPublicDSP.h"
#include "product/ParameterIndex.h"
#include "vector/tests/AllocationProbe.h"

#include <chrono>
#include <random>

namespace
{
using namespace processortest;

using ProcessorRealTime = ProcessorTest;

TEST_F(ProcessorRealTime, BlocksAllocateNothing)
{
    if (!AllocationProbe::canCount())
        GTEST_SKIP() << "allocations cannot be counted in this build";
    constexpr int blockSize = 128;
    processor->prepareToPlay(48000.0, blockSize);
    // Everything a block can touch is live: the transport, a window taking jobs, the load meter.
    TestPlayHead playHead;
    processor->setPlayHead(&playHead);
    TestWindow window(*processor);
    processor->audioLoad->armed = true;

    std::vector<juce::AudioBuffer<float>> buffers;
    for (const int length : {blockSize, blockSize / 2, 1, 0, 3 * blockSize + 5})
        buffers.emplace_back(2, length);
    juce::MidiBuffer midi;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit01(0.0f, 1.0f);
    juce::AudioPlayHead::PositionInfo position;
    position.setBpm(120.0);
    position.setTimeInSeconds(0.0);
    position.setFrameRate(juce::AudioPlayHead::FrameRate().withBaseRate(30).withDrop());

    std::size_t allocations = 0;
    int qualitySwitches = 0;
    bool highQuality = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int block = 0; block < 2000; ++block)
    {
        // The host moves some parameter now and then; HQ Mode flips, and its switch builds the
        // new unit on the unit's own thread; playback starts and stops.
        if (block % 5 == 0)
            parameter(static_cast<unsigned>(unit01(random) * parameterCount) % parameterCount).setValue(unit01(random));
        if (block % 400 == 200)
            parameter(ParameterIndex::hqMode).setValue(highQuality ? 0.0f : 1.0f);
        position.setIsPlaying(block % 300 > 40);
        position.setPpqPosition(block * 0.1);
        playHead.position = position;
        juce::AudioBuffer<float>& buffer = buffers[static_cast<std::size_t>(block) % buffers.size()];
        fillSignal(buffer, block);
        {
            AllocationProbe::Counter counter(AllocationProbe::Threads::constructing);
            if (block % 400 < 100)
                processor->processBlockBypassed(buffer, midi);
            else
                processor->processBlock(buffer, midi);
            allocations += counter.count();
        }
        // The window takes its jobs between blocks, as its timer and renderer would.
        window.drain();
        if (processor->getProcessingUnit()->isHighQuality() != highQuality)
        {
            highQuality = !highQuality;
            ++qualitySwitches;
        }
        // The switch builds on the unit's own thread: however loaded the machine, the last block
        // before the next flip repeats until the switch has finished.
        if (block % 400 == 399 && processor->getProcessingUnit()->isSwitching() && std::chrono::steady_clock::now() < deadline)
            --block;
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(qualitySwitches, 1);
    EXPECT_GE(processor->audioLoad->mean.load(), 0.0f);
    processor->setPlayHead(nullptr);
}
} // namespace
