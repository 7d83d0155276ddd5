#pragma once

// A processor holding the 24 parameters, a preset store with named presets, an injected clock,
// and the undo history and parameter manager wired to them as the processor wires its own.

#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebParameterManager.h"
#include "plugin/ZebUndoManager.h"
#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace undotest
{
// The parameters at their table defaults, registered in index order. Nothing else of a processor.
class TestProcessor : public juce::AudioProcessor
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

    float plain(unsigned index) const { return parameters[index]->getPlainValue(); }

    std::array<juce::ZebAudioParameter*, parameterCount> parameters{};

    const juce::String getName() const override { return "test"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};

// Presets by uuid with plain values for some parameters. A selection while a preset is current is
// bracketed by the two undo signals around applying the values, as the preset store does.
class TestPresetStore : public ZebPresetSelection, public ZebSignals::Trackable
{
public:
    explicit TestPresetStore(TestProcessor& owner) : processor(owner) {}

    ZebSignals::Signal<void(juce::String)> beforePresetChange;
    ZebSignals::Signal<void(juce::String)> afterPresetChange;
    ZebSignals::Signal<void(bool)> modifiedChanged;

    void addPreset(const juce::String& uuid, std::map<unsigned, float> plainValues)
    {
        presets[uuid] = std::move(plainValues);
    }

    void selectPreset(const juce::String& uuid)
    {
        const juce::String previous = current;
        current = uuid;
        if (previous.isNotEmpty())
            beforePresetChange.emit(previous);
        for (const auto& [index, plain] : presets.at(uuid))
            processor.parameters[index]->setValueNotifyingHost(normalisedValueFromPlain(index, plain));
        setModified(false);
        if (previous.isNotEmpty())
            afterPresetChange.emit(uuid);
    }

    bool isPresetModified() const override { return modified; }
    void restoreModifiedFlag(bool wasModified) override { setModified(wasModified); }
    void restoreSelection(const juce::String& uuid, bool wasModified) override
    {
        if (presets.count(uuid) == 0)
            return;
        current = uuid;
        modified = wasModified;
        modifiedChanged.emit(wasModified);
    }

    void setModified(bool isModified)
    {
        if (std::exchange(modified, isModified) != isModified)
            modifiedChanged.emit(isModified);
    }

    juce::String current;
    bool modified = false;

private:
    TestProcessor& processor;
    std::map<juce::String, std::map<unsigned, float>> presets;
};

// The history and the manager as the processor builds them, on a clock the test sets.
class UndoTest : public ::testing::Test
{
protected:
    UndoTest()
    {
        manager.setPresetController(store);
        store->beforePresetChange.connect(&ZebParameterManager::beginPresetChange, &manager);
        store->afterPresetChange.connect(&ZebParameterManager::endPresetChange, &manager);
    }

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
    float plain(unsigned index) const { return processor.plain(index); }
    float defaultOf(unsigned index) const { return parameterSpecs[index].defaultValue; }

    // Counts the steps that can be undone, undoing them all.
    int undoAll()
    {
        int steps = 0;
        while (history.undo())
            ++steps;
        return steps;
    }

    std::int64_t nowMs = 1'700'000'000'000;
    TestProcessor processor;
    ZebUndoManager history{[this] { return nowMs; }};
    ZebParameterManager manager{processor, history};
    std::shared_ptr<TestPresetStore> store = std::make_shared<TestPresetStore>(processor);
};
} // namespace undotest
