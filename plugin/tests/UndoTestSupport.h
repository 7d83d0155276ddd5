#pragma once

// A processor holding the 24 parameters, a preset store on factory presets written to a
// temporary folder, an injected clock, and the undo history, parameter manager and store wired as
// the processor wires its own.

#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebParameterManager.h"
#include "plugin/ZebPresetController.h"
#include "plugin/ZebPresetHost.h"
#include "plugin/ZebUndoManager.h"
#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"
#include "product/ProductConstants.h"
#include "testing/StandInProcessor.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace undotest
{
// The parameters at their table defaults, registered in index order, and what the preset store
// asks of its processor. Nothing else of a processor.
class TestProcessor : public StandInProcessor, public ZebPresetHost, public ZebSignals::Trackable
{
public:
    TestProcessor()
    {
        for (unsigned index = 0; index < parameterCount; ++index)
        {
            parameters[index] = new juce::ZebAudioParameter(index, parameterSpecs[index].defaultValue);
            addParameter(parameters[index]);
        }
    }

    // The plug-in state's slot for the store's presetRecorded signal.
    void setLastPresetRecorded(const juce::String& uuid) { lastPresetRecorded = uuid; }

    juce::ZebAudioParameter* getPresetParameter(unsigned index) override { return parameters.at(index); }
    std::array<bool, parameterCount> getParameterLockStates() const override { return {}; }
    juce::String getLastPresetRecorded() const override { return lastPresetRecorded; }
    int getMainInputChannelCount() const override { return 2; }
    int getMainOutputChannelCount() const override { return 2; }

    std::array<juce::ZebAudioParameter*, parameterCount> parameters{};
    juce::String lastPresetRecorded;

    const juce::String getName() const override { return "test"; }
};

// A factory preset: its uuid (also its name) and plain values by parameter index.
using TestPreset = std::pair<std::string, std::map<unsigned, float>>;

// The history, the manager and the store as the processor builds them, on a clock the test sets.
class UndoTest : public ::testing::Test
{
protected:
    UndoTest()
    {
        manager.setPresetController(store);
        store->beforePresetChange.connect(&ZebParameterManager::beginPresetChange, &manager);
        store->afterPresetChange.connect(&ZebParameterManager::endPresetChange, &manager);
        store->presetRecorded.connect(&TestProcessor::setLastPresetRecorded, &processor);
        store->initialise();
    }

    ~UndoTest() override
    {
        store.reset();
        home.deleteRecursively();
    }

    // Writes the factory presets in one section and reloads: the first becomes current without
    // its values being applied, so the parameters take them here, as the processor starts with them.
    void loadPresets(const std::vector<TestPreset>& presets)
    {
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& [uuid, values] : presets)
        {
            nlohmann::json stored = nlohmann::json::object();
            for (const auto& [index, plainValue] : values)
                stored[std::to_string(index)] = plainValue;
            entries.push_back({{"name", uuid}, {"note", ""}, {"url", ""}, {"uuid", uuid}, {"values", stored}});
        }
        const nlohmann::json document = {
            {std::string(productKey), {{"sections", {{{"section", "Factory"}, {"presets", entries}}}}}}};
        const std::string text = document.dump(4);
        ASSERT_TRUE(factoryFile().getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE(factoryFile().replaceWithData(text.data(), text.size()));
        store->loadPresets();
        for (const auto& [index, plainValue] : presets.front().second)
            set(index, plainValue);
    }

    void selectPreset(const std::string& uuid) { store->selectPresetByUuid(uuid); }
    juce::String currentPreset() const { return store->presets.at(store->currentPreset.value()).uuid; }

    // One pointer gesture that leaves the parameter at the plain value.
    void drag(unsigned index, float plain)
    {
        begin(index);
        set(index, plain);
        end(index);
    }
    void begin(unsigned index) { processor.parameters[index]->beginGesture(juce::ZebAudioParameter::pointerGesture); }
    void end(unsigned index) { processor.parameters[index]->endGesture(juce::ZebAudioParameter::pointerGesture); }
    void set(unsigned index, float plain)
    {
        processor.parameters[index]->setValueNotifyingHost(normalisedValueFromPlain(index, plain));
    }
    float plain(unsigned index) const { return processor.parameters[index]->getPlainValue(); }
    float defaultOf(unsigned index) const { return parameterSpecs[index].defaultValue; }

    // Counts the steps that can be undone, undoing them all.
    int undoAll()
    {
        int steps = 0;
        while (history.undo())
            ++steps;
        return steps;
    }

    juce::File factoryFile() const { return home.getChildFile("Bundle/ZevPresets.json"); }

    const juce::File home = newTemporaryFolder("zeb-undo-home");
    std::int64_t nowMs = 1'700'000'000'000;
    TestProcessor processor;
    ZebUndoManager history{[this] { return nowMs; }};
    ZebParameterManager manager{processor, history};
    std::shared_ptr<ZebPresetController> store = std::make_shared<ZebPresetController>(
        processor, ZebPresetLocations{home.getChildFile("KrnUserPresets.json"), factoryFile()});
};
} // namespace undotest
