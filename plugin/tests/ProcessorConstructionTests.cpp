/*
 * Checks what a newly built processor presents before prepareToPlay is called, and how factory
 * presets shape its parameters. Tests that need presets call rebuildWithFavourite, which writes a
 * factory file and constructs a second processor on it; the others use the one the base fixture
 * made. A parameter's current value and its default are followed separately, since a change of
 * favourite moves the default alone while choosing the program copies defaults into values. The
 * last tests cover the bus, parameter and program layout a host sees, and a block processed
 * without a unit.
 */
#include "testing/PresetTestSupport.h"
#include "plugin/tests/ProcessorTestSupport.h"

#include "product/ParameterIndex.h"
#include "product/ParameterRangeSpec.h"
#include "product/ParameterSpec.h"

namespace processor_construction_tests {

namespace
{
using namespace processortest;
using presettest::documentJson;
using presettest::json;
using presettest::presetJson;
using presettest::sectionJson;

class ProcessorConstruction : public ProcessorTest
{
protected:
    // A new processor on a factory file whose first preset, the favourite while the user names
    // none, "fav" stores Bass Gain 6 dB and an Output Gain beyond its range; "other" stores Bass
    // Gain -3 dB.
    void rebuildWithFavourite()
    {
        // The old processor goes before the file is written, and the new one is constructed
        // afterwards because it takes its start-up values from that file.
        processor.reset();
        // Keys are parameter indices written as text: "3" is Bass Gain and "10" is Output Gain,
        // whose 40 lies above the maximum of 12.
        const json factory = documentJson(
            json::array({sectionJson("S", json::array({presetJson("Fav", "fav", {{"3", 6.0}, {"10", 40.0}}),
                                                       presetJson("Other", "other", {{"3", -3.0}})}))}));
        const juce::File file = locations().factoryFile;
        ASSERT_TRUE(file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE(file.replaceWithText(factory.dump(4)));
        processor = std::make_unique<juce::ZebAudioProcessor>(locations());
    }
};

TEST_F(ProcessorConstruction, WithoutPresetsEveryParameterStartsAtItsTableDefault)
{
    for (unsigned index = 0; index < parameterCount; ++index)
        EXPECT_EQ(parameter(index).getPlainValue(), parameterSpecs[index].defaultValue) << index;
    EXPECT_TRUE(processor->getLastPresetRecorded().isEmpty());
}

TEST_F(ProcessorConstruction, StartsAtTheFavouritePresetsValuesClampedToTheirRanges)
{
    rebuildWithFavourite();
    EXPECT_EQ(parameter(ParameterIndex::bassGain).getPlainValue(), 6.0f);
    // The stored 40 is clamped to 12 on its way into the value.
    EXPECT_EQ(parameter(ParameterIndex::outputGain).getPlainValue(), 12.0f);
    // The favourite stores nothing for this parameter, so the table's default applies.
    EXPECT_EQ(parameter(ParameterIndex::amount).getPlainValue(), parameterSpecs[ParameterIndex::amount].defaultValue);
    EXPECT_EQ(parameter(ParameterIndex::bassGain).getDefaultPlainValue(), 6.0f);
    // The start-up selection recorded its preset before any parameter existed.
    EXPECT_EQ(processor->getLastPresetRecorded(), "fav");
}

TEST_F(ProcessorConstruction, AFavouriteChangeMovesOnlyTheDefaults)
{
    rebuildWithFavourite();
    // 1.5 differs from both presets' Bass Gain, 6 and -3, so a favourite change that wrote to the
    // value as well would show up below.
    setPlain(ParameterIndex::bassGain, 1.5f);
    processor->presetController->setFavoritePreset(processor->presetController->findPresetByUuid("other").value());
    EXPECT_EQ(parameter(ParameterIndex::bassGain).getDefaultPlainValue(), -3.0f);
    // "other" stores no Output Gain, so the default falls back to the table instead of keeping the
    // 40 of the previous favourite.
    EXPECT_EQ(parameter(ParameterIndex::outputGain).getDefaultPlainValue(),
              parameterSpecs[ParameterIndex::outputGain].defaultValue);
    EXPECT_EQ(parameter(ParameterIndex::bassGain).getPlainValue(), 1.5f);

    // Back to the favourite whose Output Gain lies beyond the range: the default is not clamped.
    processor->presetController->setFavoritePreset(processor->presetController->findPresetByUuid("fav").value());
    // The same 40 that start-up turned into a value of 12 stays 40 as a default, so code reading
    // defaults has to expect numbers outside the range.
    EXPECT_EQ(parameter(ParameterIndex::outputGain).getDefaultPlainValue(), 40.0f);
}

// The one program is the default settings: choosing it, whatever the index, sets every parameter
// to its default, the favourite preset's value where it stores one and the table's elsewhere.
TEST_F(ProcessorConstruction, TheProgramSetsEveryParameterToItsDefault)
{
    rebuildWithFavourite();
    // With "other" as favourite, Bass Gain has a stored default of -3 while Amount and Output Gain
    // use the table, so one pass covers both sources.
    processor->presetController->setFavoritePreset(processor->presetController->findPresetByUuid("other").value());
    // Index 1 lies past the single program reported to the host and must act just like 0.
    for (const int program : {0, 1})
    {
        // The values are moved off their defaults again in each pass; otherwise the second program
        // choice would have nothing left to reset and would pass without doing anything.
        setPlain(ParameterIndex::bassGain, 1.5f);
        setPlain(ParameterIndex::amount, parameterRangeSpecs[ParameterIndex::amount].maximum);
        setPlain(ParameterIndex::outputGain, -6.0f);
        processor->setCurrentProgram(program);
        EXPECT_EQ(parameter(ParameterIndex::bassGain).getPlainValue(), -3.0f) << program;
        for (const unsigned index : {ParameterIndex::amount, ParameterIndex::outputGain})
            EXPECT_EQ(parameter(index).getPlainValue(), parameterSpecs[index].defaultValue) << index << " " << program;
    }
}

TEST_F(ProcessorConstruction, SelectingAPresetIsOneUndoStep)
{
    rebuildWithFavourite();
    auto& store = *processor->presetController;
    // value() throws if the uuid is not found, so a broken factory file fails here and not in a
    // later comparison.
    ASSERT_TRUE(store.selectPreset(store.findPresetByUuid("other").value(), 1, true));
    EXPECT_EQ(parameter(ParameterIndex::bassGain).getPlainValue(), -3.0f);
    processor->undoManager.undo();
    // A single undo has to take Bass Gain from -3 back to the 6 it got from the favourite at
    // start-up.
    EXPECT_EQ(parameter(ParameterIndex::bassGain).getPlainValue(), 6.0f);
}

TEST_F(ProcessorConstruction, FacesTheHostAsOneStereoEffectWithTwentyFourParameters)
{
    EXPECT_EQ(processor->getName(), "Tessaphon Studio");
    EXPECT_EQ(processor->getBusCount(true), 1);
    EXPECT_EQ(processor->getBusCount(false), 1);
    EXPECT_EQ(processor->getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(processor->getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor->getMainBusNumInputChannels(), 2);
    EXPECT_EQ(processor->getMainBusNumOutputChannels(), 2);
    const auto& hostParameters = processor->getParameters();
    ASSERT_EQ(hostParameters.size(), static_cast<int>(parameterCount));
    for (int index = 0; index < hostParameters.size(); ++index)
    {
        const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*>(hostParameters[index]);
        ASSERT_NE(withId, nullptr);
        // The ID is the index in decimal, so parameter 3 has the ID "3". Hosts tie automation and
        // saved sessions to these IDs, which makes reordering parameters a breaking change.
        EXPECT_EQ(withId->getParameterID(), juce::String(index));
    }
    EXPECT_FALSE(processor->hasEditor());
    EXPECT_EQ(processor->createEditor(), nullptr);
    EXPECT_TRUE(processor->acceptsMidi());
    EXPECT_FALSE(processor->producesMidi());
    EXPECT_EQ(processor->getTailLengthSeconds(), 0.0);
    EXPECT_EQ(processor->getNumPrograms(), 1);
    EXPECT_EQ(processor->getProgramName(0), "");
}

TEST_F(ProcessorConstruction, HasNoUnitUntilPrepared)
{
    // With no unit nothing has been published, and take() then gives a null pointer, which callers
    // must check for.
    EXPECT_EQ(processor->statusBuffer1.take(), nullptr);
    EXPECT_EQ(processor->statusBuffer2.take(), nullptr);
    EXPECT_EQ(processor->getLatencySamples(), 0);
    // Asking for a latency update without a unit must be harmless and leave the reported 0 in
    // place.
    processor->updateLatency();
    EXPECT_EQ(processor->getLatencySamples(), 0);
    // A block only runs the queued jobs and leaves the audio as it came.
    bool ran = false;
    // The job captures a local by reference, so it has to run before this test returns; the single
    // block below drains the ring.
    processor->processorRingA.push([&ran](juce::ZebAudioProcessor*) { ran = true; });
    const auto output = run(1, 64);
    EXPECT_TRUE(ran);
    // Exact comparison is possible because the 64 samples are passed through without any
    // arithmetic or delay.
    EXPECT_EQ(output, signal(0, 64));
}
} // namespace

}  // namespace processor_construction_tests
