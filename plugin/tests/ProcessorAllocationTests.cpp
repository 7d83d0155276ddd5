// The audio road stays real-time: no block allocates, frees, locks or waits, whatever the host,
// the window and MIDI do around it (checked where the probe can watch a thread; elsewhere, as
// under ThreadSanitizer, the same runs look for races).
#include "plugin/tests/ProcessorTestSupport.h"

#include "engine/KRNPublicDSP.h"
#include "product/ParameterIndex.h"
#include "testing/AllocationProbe.h"

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace processor_allocation_tests {

namespace
{
using namespace processortest;
namespace Index = ParameterIndex;

class ProcessorRealTime : public ProcessorTest
{
protected:
    // A processor on the shipped factory presets, so that there are presets to load.
    void SetUp() override
    {
        ProcessorTest::SetUp();
        processor.reset();
        const juce::File factory = locations().factoryFile;
        ASSERT_TRUE(factory.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE(juce::File(ZEB_FACTORY_PRESETS_FILE).copyFileTo(factory));
        processor = std::make_unique<juce::ZebAudioProcessor>(locations());
        ASSERT_GT(processor->presetController->presets.size(), 1u);
    }

    // One block as the host sends it, with the probe watching this thread.
    void watchedBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool bypassed)
    {
        const AllocationProbe::RealTimeScope realTime;
        if (bypassed)
            processor->processBlockBypassed(buffer, midi);
        else
            processor->processBlock(buffer, midi);
    }

    // What a restored state carries: a MIDI map for controllers 1 and 2, and HQ Mode.
    juce::MemoryBlock stateToLoad(bool highQuality)
    {
        juce::ZebAudioProcessor other(locations());
        other.pluginState.setMidiMap({{{juce::ZebMidiMessageType::controller, 1}, Index::amount},
                                      {{juce::ZebMidiMessageType::controller, 2}, Index::angle}});
        other.getParameterArray()[Index::hqMode]->setValue(highQuality ? 1.0f : 0.0f);
        juce::MemoryBlock state;
        other.getStateInformation(state);
        return state;
    }

    bool isHighQuality() const { return processor->getProcessingUnit()->isHighQuality(); }

    // The message thread that the queue's updates are delivered to.
    const juce::ScopedJuceInitialiser_GUI juce;
};

TEST_F(ProcessorRealTime, BlocksNeitherAllocateNorLock)
{
    if (!AllocationProbe::canWatchRealTime())
        GTEST_SKIP() << "the audio thread cannot be watched in this build";
    constexpr int blockSize = 128;
    processor->prepareToPlay(48000.0, blockSize);
    // Everything a block can touch is live: the transport, a window taking jobs, the load meter,
    // MIDI mapped and learned.
    TestPlayHead playHead;
    processor->setPlayHead(&playHead);
    TestWindow window(*processor);
    processor->audioLoad->armed = true;
    processor->midiLearnArmed = true;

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
            parameter(Index::hqMode).setValue(highQuality ? 0.0f : 1.0f);
        position.setIsPlaying(block % 300 > 40);
        position.setPpqPosition(block * 0.1);
        playHead.position = position;
        // The window moves the learn target; controllers 20 to 27 are learned and then move what
        // they learned.
        processor->midiLearnTarget = block % 50 == 0 ? static_cast<int>(Index::amount + block / 50 % 6) : -1;
        midi.clear();
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 20 + block % 8, block % 128), block % 3);
        juce::AudioBuffer<float>& buffer = buffers[static_cast<std::size_t>(block) % buffers.size()];
        fillSignal(buffer, block);
        watchedBlock(buffer, midi, block % 400 < 100);
        // The window and the message thread take their jobs between blocks.
        window.drain();
        processor->asyncUpdates.handleUpdateNowIfNeeded();
        if (isHighQuality() != highQuality)
        {
            highQuality = !highQuality;
            ++qualitySwitches;
        }
        // The switch builds on the unit's own thread: however loaded the machine, the last block
        // before the next flip repeats until the switch has finished.
        if (block % 400 == 399 && processor->getProcessingUnit()->isSwitching() &&
            std::chrono::steady_clock::now() < deadline)
            --block;
    }
    EXPECT_GT(qualitySwitches, 1);
    EXPECT_GE(processor->audioLoad->mean.load(), 0.0f);
    // What the blocks learned reached the plug-in state.
    EXPECT_FALSE(processor->pluginState.getMidiMap().empty());
    processor->setPlayHead(nullptr);
}

// The host's automation and the window's MIDI learn on one thread each; preset loads, restored
// states, resets, quality switches and the window's takes on the message thread; all while
// blocks run.
TEST_F(ProcessorRealTime, BlocksStayRealTimeWhileOtherThreadsChangeTheProcessor)
{
    constexpr int blockSize = 128;
    processor->prepareToPlay(48000.0, blockSize);
    TestWindow window(*processor);
    processor->audioLoad->armed = true;
    processor->midiLearnArmed = true;
    const juce::MemoryBlock states[] = {stateToLoad(false), stateToLoad(true)};

    // Unmapped controllers are learned; controllers 1 and 2 are mapped by the states.
    AudioThread audio(blockSize, [&](juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int block) {
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 1 + block % 40, block % 128), block % blockSize);
        watchedBlock(buffer, midi, block % 9 == 0);
    });
    std::atomic<bool> stop{false};
    std::thread automation([&] {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> unit01(0.0f, 1.0f);
        for (int change = 0; !stop.load(); ++change)
        {
            parameter(static_cast<unsigned>(random() % parameterCount)).setValue(unit01(random));
            processor->midiLearnTarget = static_cast<int>(Index::amount + change % 6);
            std::this_thread::yield();
        }
    });

    int qualitySwitches = 0;
    int loads = 0;
    bool highQuality = isHighQuality();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int round = 0; std::chrono::steady_clock::now() < deadline; ++round)
    {
        processor->asyncUpdates.handleUpdateNowIfNeeded();
        // The window's timer and renderer take their jobs and the processing status.
        window.drain();
        processor->statusBuffer1.take();
        processor->statusBuffer2.take();
        if (round % 3 == 0)
        {
            auto& store = *processor->presetController;
            store.selectPreset(static_cast<unsigned>(round / 3) % store.presets.size(), 0, true);
        }
        if (round % 5 == 0)
        {
            const juce::MemoryBlock& state = states[round / 5 % 2];
            processor->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
            ++loads;
        }
        if (round % 11 == 0)
            processor->reset();
        if (isHighQuality() != highQuality)
        {
            highQuality = !highQuality;
            ++qualitySwitches;
        }
        if (audio.blocks() > 3000 && qualitySwitches > 2 && processor->pluginState.getMidiMap().size() > 2)
            break;
        std::this_thread::yield();
    }
    audio.stop();
    stop = true;
    automation.join();
    EXPECT_GT(audio.blocks(), 3000);
    EXPECT_GT(qualitySwitches, 2);
    EXPECT_GT(loads, 2);
    // Learned controllers beside the restored ones reached the plug-in state.
    EXPECT_GT(processor->pluginState.getMidiMap().size(), 2u);
}
} // namespace

}  // namespace processor_allocation_tests
