// The processor's state and MIDI: a restored state moves its MIDI map to the audio side and tells
// the window, MIDI moves parameters in the block it arrives in, learning commits the new map to the
// plug-in state, a restored quality takes effect before the first block, and a state that is not
// ours changes nothing and is reported.
#include "plugin/tests/ProcessorTestSupport.h"

#include "engine/KRNPublicDSP.h"
#include "product/ParameterIndex.h"
#include "product/ProductConstants.h"
#include "testing/Deadlines.h"

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace processor_midi_state_tests {

namespace
{
using namespace processortest;
using Type = juce::ZebMidiMessageType;
namespace Index = ParameterIndex;

class Listener : public ZebSignals::Trackable
{
public:
    void onMidiMapChanged() { ++changes; }
    int changes = 0;
};

class ProcessorMidiAndState : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        processor->midiMapChanged.connect(&Listener::onMidiMapChanged, &listener);
        processor->prepareToPlay(48000.0, blockSize);
    }

    void block(const std::vector<std::pair<juce::MidiMessage, int>>& events)
    {
        juce::MidiBuffer midi;
        for (const auto& [message, position] : events)
            midi.addEvent(message, position);
        juce::AudioBuffer<float> buffer(2, blockSize);
        buffer.clear();
        processor->processBlock(buffer, midi);
    }

    juce::MemoryBlock stateWithMidiMap(const juce::ZebMidiMap& map)
    {
        juce::ZebAudioProcessor other(locations());
        other.pluginState.setMidiMap(map);
        juce::MemoryBlock state;
        other.getStateInformation(state);
        return state;
    }

    static juce::MidiMessage controller(int number, int value)
    {
        return juce::MidiMessage::controllerEvent(1, number, value);
    }

    static constexpr int blockSize = 256;
    // The message thread that the queue's updates are delivered to.
    const juce::ScopedJuceInitialiser_GUI juce;
    Listener listener;
};

TEST_F(ProcessorMidiAndState, RestoredMidiMapMovesParametersInTheNextBlock)
{
    const juce::MemoryBlock state = stateWithMidiMap({{{Type::controller, 7}, Index::amount}});
    processor->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    EXPECT_EQ(listener.changes, 1);
    block({{controller(7, 0), 100}});
    EXPECT_EQ(parameter(Index::amount).getPlainValue(), 0.0f);
    block({{controller(7, 127), 0}});
    EXPECT_EQ(parameter(Index::amount).getPlainValue(), 150.0f);
}

// A host may restore many states before it plays again: the audio side takes the newest map,
// however many came before it.
TEST_F(ProcessorMidiAndState, TheNewestOfManyRestoredMidiMapsReachesTheNextBlock)
{
    const juce::MemoryBlock older = stateWithMidiMap({{{Type::controller, 7}, Index::amount}});
    const juce::MemoryBlock newest = stateWithMidiMap({{{Type::controller, 7}, Index::angle}});
    for (int restore = 0; restore < 150; ++restore)
        ASSERT_TRUE(processor->restoreState(older.getData(), static_cast<int>(older.getSize())));
    ASSERT_TRUE(processor->restoreState(newest.getData(), static_cast<int>(newest.getSize())));
    const float amountBefore = parameter(Index::amount).getPlainValue();
    block({{controller(7, 127), 0}});
    EXPECT_EQ(parameter(Index::angle).getPlainValue(), 75.0f);
    EXPECT_EQ(parameter(Index::amount).getPlainValue(), amountBefore);
}

TEST_F(ProcessorMidiAndState, LearnMapsTheControllerAtOnceAndCommitsItToThePluginState)
{
    processor->midiLearnArmed = true;
    processor->midiLearnTarget = static_cast<int>(Index::angle);
    block({{controller(20, 127), 10}});
    EXPECT_EQ(parameter(Index::angle).getPlainValue(), 75.0f);
    EXPECT_TRUE(processor->pluginState.getMidiMap().empty());

    // The message thread commits it once the queue's work thread has asked for the update.
    pollUntil([&] { return processor->asyncUpdates.isUpdatePending(); });
    processor->asyncUpdates.handleUpdateNowIfNeeded();
    EXPECT_EQ(processor->pluginState.getMidiMap(), (juce::ZebMidiMap{{{Type::controller, 20}, Index::angle}}));
    EXPECT_EQ(listener.changes, 1);
    juce::MemoryBlock saved;
    processor->getStateInformation(saved);
    const auto document = juce::AudioProcessor::getXmlFromBinary(saved.getData(), static_cast<int>(saved.getSize()));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getChildByName("PluginState")->getStringAttribute("MidiMap"), "[[[1,20],2]]");
}

// A project restored before playback starts in the quality it was saved in: the switch happens
// during the restore, not in the first block, and the host hears of the latency at once.
TEST_F(ProcessorMidiAndState, ARestoredHqModeSwitchesBeforeTheFirstBlock)
{
    const int normalLatency = processor->getLatencySamples();
    juce::ZebAudioProcessor other(locations());
    other.getParameterArray()[Index::hqMode]->setValue(1.0f);
    juce::MemoryBlock state;
    other.getStateInformation(state);
    processor->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    EXPECT_TRUE(processor->getProcessingUnit()->isHighQuality());
    EXPECT_GT(processor->getLatencySamples(), normalLatency);
}

// A host that restores a state while it plays (a project preset, an undo in the host) hears no
// gap: every block keeps its audio. (A quality switch fades through silence by design.)
TEST_F(ProcessorMidiAndState, RestoringAStateWhilePlayingKeepsEveryBlock)
{
    std::array<juce::MemoryBlock, 2> states;
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        juce::ZebAudioProcessor other(locations());
        other.getParameterArray()[Index::amount]->setValue(0.2f + 0.5f * static_cast<float>(i));
        other.getStateInformation(states[i]);
    }
    std::atomic<int> silentBlocks{0};
    AudioThread audio(64, [&](juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int) {
        processor->processBlock(buffer, midi);
        if (buffer.getMagnitude(0, 0, buffer.getNumSamples()) == 0.0f)
            silentBlocks.fetch_add(1);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Playing first: a restore that wins the race with the first block takes the values itself
    // and holds the blocks that arrive meanwhile, which is not the case under test.
    while (audio.blocks() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    for (int round = 0; round < 40 && std::chrono::steady_clock::now() < deadline; ++round)
    {
        const juce::MemoryBlock& state = states[static_cast<std::size_t>(round % 2)];
        ASSERT_TRUE(processor->restoreState(state.getData(), static_cast<int>(state.getSize())));
        const int target = audio.blocks() + 3;
        while (audio.blocks() < target && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    audio.stop();
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    EXPECT_EQ(silentBlocks.load(), 0);
}

TEST_F(ProcessorMidiAndState, FreshInstanceSavesItsVersionAndNoLocks)
{
    juce::MemoryBlock saved;
    processor->getStateInformation(saved);
    const auto document = juce::AudioProcessor::getXmlFromBinary(saved.getData(), static_cast<int>(saved.getSize()));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getTagName(), "MYPLUGINSETTINGS");
    const juce::XmlElement* state = document->getChildByName("PluginState");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getStringAttribute("InstantiationVersion"), juce::String(std::string(productVersion)));
    EXPECT_EQ(state->getStringAttribute("LastPresetRecorded"), processor->getLastPresetRecorded());
    EXPECT_EQ(processor->getParameterLockStates(), (std::array<bool, parameterCount>{}));
    EXPECT_EQ(document->getDoubleAttribute("_1"), parameter(Index::amount).getValue());
}

TEST_F(ProcessorMidiAndState, StateThatIsNotOursChangesNothingAndIsRefused)
{
    const float before = parameter(Index::amount).getValue();
    const char garbage[] = "VC2!\x10\x00\x00\x00<MYPLUGINSETTINGS _1=\"0.1\"";
    processor->setStateInformation(garbage, static_cast<int>(sizeof(garbage)));
    EXPECT_EQ(parameter(Index::amount).getValue(), before);
    EXPECT_EQ(listener.changes, 0);
    EXPECT_FALSE(processor->restoreState(garbage, static_cast<int>(sizeof(garbage))));
    EXPECT_EQ(listener.changes, 0);

    const juce::MemoryBlock ours = stateWithMidiMap({});
    EXPECT_TRUE(processor->restoreState(ours.getData(), static_cast<int>(ours.getSize())));
    EXPECT_EQ(listener.changes, 1);
}
} // namespace

}  // namespace processor_midi_state_tests
