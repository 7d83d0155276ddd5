// The preset store with the parameter manager and the undo history, wired as the processor wires
// them: a preset change is one undo step, and undoing it reselects the preset that was current.
#include "PresetTestSupport.h"
#include "UndoTestSupport.h"

#include "product/ParameterIndex.h"

#include <gtest/gtest.h>

namespace
{
using namespace presettest;
namespace Index = ParameterIndex;

// The store's view of a processor whose parameters the undo recording listens to.
class ProcessorPresetHost : public ZebPresetHost, public ZebSignals::Trackable
{
public:
    explicit ProcessorPresetHost(undotest::TestProcessor& owner) : processor(owner) {}

    // at() throws on an index past the end, so a wrong index from the store ends the test instead
    // of reading stray memory.
    juce::ZebAudioParameter* getPresetParameter(unsigned index) override { return processor.parameters.at(index); }
    // The empty braces value-initialise the array to false, so no parameter counts as locked in
    // these tests.
    std::array<bool, parameterCount> getParameterLockStates() const override { return {}; }
    juce::String getLastPresetRecorded() const override { return lastPresetRecorded; }
    int getMainInputChannelCount() const override { return 2; }
    int getMainOutputChannelCount() const override { return 2; }
    void setLastPresetRecorded(const juce::String& uuid) { lastPresetRecorded = uuid; }

    juce::String lastPresetRecorded;

private:
    // Held by reference, so the processor has to outlive this host; the fixture declares it first
    // for that reason.
    undotest::TestProcessor& processor;
};

class PresetUndo : public PresetTest
{
protected:
    void SetUp() override
    {
        PresetTest::SetUp();
        // Preset A stores 50 and B stores 80 under key "1", which the tests read back as
        // Index::amount.
        writeFactory(documentJson(json::array(
            {sectionJson("F", json::array({presetJson("A", "a", {{"1", 50}}), presetJson("B", "b", {{"1", 80}})}))})));
        presets = std::make_shared<ZebPresetController>(presetHost, ZebPresetLocations{userFile(), factoryFile()});
        manager.setPresetController(presets);
        // These two signals bracket a preset change: the first opens the undo step and the second
        // closes it, so the parameter writes in between land in one step. They are connected
        // before initialise() so that the start-up selection passes through the same wiring.
        presets->beforePresetChange.connect(&ZebParameterManager::beginPresetChange, &manager);
        presets->afterPresetChange.connect(&ZebParameterManager::endPresetChange, &manager);
        presets->presetRecorded.connect(&ProcessorPresetHost::setLastPresetRecorded, &presetHost);
        presets->initialise();
    }

    void TearDown() override
    {
        presets.reset();
        PresetTest::TearDown();
    }

    // Members are built in this order and destroyed in reverse: presetHost and manager are
    // constructed from references to processor and history, which therefore come first.
    undotest::TestProcessor processor;
    ProcessorPresetHost presetHost{processor};
    ZebUndoManager history;
    ZebParameterManager manager{processor, history};
    std::shared_ptr<ZebPresetController> presets;
};

TEST_F(PresetUndo, APresetChangeIsOneStepThatReselectsThePreviousPreset)
{
    // Preset 0 is current after start-up, yet the amount stands at 100 and not at A's 50, hence
    // the modified flag; the start-up selection leaves nothing to undo.
    ASSERT_EQ(presets->currentPreset.value(), 0u);
    ASSERT_TRUE(presets->modified);
    ASSERT_FALSE(history.canUndo());

    presets->selectPreset(1, 1, true);
    EXPECT_EQ(processor.plain(Index::amount), 80.0f);
    EXPECT_TRUE(history.canUndo());

    ASSERT_TRUE(history.undo());
    // Undo brings back the value held before the change, 100, and not the 50 that A stores, so A
    // is current again and still modified.
    EXPECT_EQ(processor.plain(Index::amount), 100.0f);
    EXPECT_EQ(presets->currentPreset.value(), 0u);
    EXPECT_TRUE(presets->modified);
    EXPECT_EQ(presetHost.lastPresetRecorded, "a");
    EXPECT_FALSE(history.canUndo());

    ASSERT_TRUE(history.redo());
    EXPECT_EQ(processor.plain(Index::amount), 80.0f);
    EXPECT_EQ(presets->currentPreset.value(), 1u);
    EXPECT_FALSE(presets->modified);
}

TEST_F(PresetUndo, APastedChangeRestoresOnlyTheModifiedFlag)
{
    presets->selectPreset(1, 1, true);
    // A paste is imitated by hand: the step is opened for the preset that stays current, the
    // amount goes from 80 to 30, and the store is told of the new value.
    manager.beginPresetChange(presets->getLastPresetUuid());
    processor.parameters[Index::amount]->setValueNotifyingHost(normalisedValueFromPlain(Index::amount, 30.0f));
    presets->updateModifiedState(Index::amount, normalisedValueFromPlain(Index::amount, 30.0f));
    manager.endPresetChange({});
    ASSERT_TRUE(presets->modified);

    log.watch(*presets);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(processor.plain(Index::amount), 80.0f);
    EXPECT_FALSE(presets->modified);

    log.events.clear();
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(processor.plain(Index::amount), 30.0f);
    EXPECT_TRUE(presets->modified);
    EXPECT_EQ(presets->currentPreset.value(), 1u);
    // Comparing the whole log proves that the redo raised just the modified flag and did not
    // select preset 1 again.
    EXPECT_EQ(log.events, std::vector<std::string>{"modified 1"});
}
} // namespace
