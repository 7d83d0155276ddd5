// What a host reads from the parameters of the built VST3 and LV2, loaded through JUCE's hosting
// classes: the values it wrote, and after it restores a state, the values it saved, also where a
// stepped parameter was left between its steps.
//
// JUCE's LV2 host talks to the plug-in's parameters through patch messages only while it runs a
// block: a value it sets reaches the plug-in with the next block, and after restoring a state it
// keeps reading its own last values until the plug-in reports the restored ones in the next block.
// So the LV2 plug-in is run for a block before its state is saved or its values are read.
#include "product/ParameterIndex.h"
#include "product/ParameterSpec.h"
#include "tools/ZebOfflineHost.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Values = std::array<float, parameterCount>;

struct HostedFormat
{
    friend void PrintTo(const HostedFormat& format, std::ostream* out) { *out << format.name; }

    const char* name;
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> make;
    // Makes the built plug-in known to the format; gives the identifier it is found by.
    std::function<juce::String(juce::AudioPluginFormat&)> find;
    // The host reads restored values at once, without a block in between.
    bool readsRestoredValuesAtOnce;
};

const HostedFormat hostedFormats[] = {
    {"VST3", [] { return std::make_unique<juce::VST3PluginFormat>(); },
     [](juce::AudioPluginFormat&) { return juce::File(ZEB_VST3_BUNDLE).getFullPathName(); }, true},
    {"LV2", [] { return std::make_unique<juce::LV2PluginFormat>(); },
     [](juce::AudioPluginFormat& format) {
         const juce::File bundle(ZEB_LV2_BUNDLE);
         format.searchPathsForPlugins(juce::FileSearchPath(bundle.getParentDirectory().getFullPathName()), false);
         return juce::String("https://kernwald.example/plugins/tessaphon-studio");
     },
     false},
};

// Values between the steps of stepped parameters, as pluginval's random values leave them.
struct SteppedValue
{
    unsigned index;
    float value;
};
constexpr SteppedValue betweenSteps[] = {
    {ParameterIndex::masterOnOff, 0.5645f},
    {ParameterIndex::mono, 0.4f},
    {ParameterIndex::crossfeedRealism, 0.3f},
    {ParameterIndex::hqMode, 0.7f},
};

class HostedParameters : public ::testing::TestWithParam<HostedFormat>
{
protected:
    void SetUp() override
    {
        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile(found, GetParam().find(*format));
        ASSERT_EQ(found.size(), 1);
        juce::String error;
        instance = format->createInstanceFromDescription(*found[0], 48000.0, 512, error);
        ASSERT_NE(instance, nullptr) << error;
        instance->prepareToPlay(48000.0, 512);
        runEmptyBlock(*instance);
    }

    void TearDown() override
    {
        if (instance != nullptr)
            instance->releaseResources();
    }

    // Random values in 0..1, with the stepped parameters between their steps.
    Values randomValues()
    {
        Values values{};
        for (float& value : values)
            value = random.nextFloat();
        for (const SteppedValue& stepped : betweenSteps)
            values[stepped.index] = stepped.value;
        return values;
    }

    // Writes each value as a host's automation does and checks that the host reads it back at once.
    void write(const Values& values)
    {
        for (unsigned index = 0; index < parameterCount; ++index)
        {
            juce::AudioProcessorParameter& parameter = findParameter(*instance, index);
            parameter.setValue(values[index]);
            EXPECT_EQ(parameter.getValue(), values[index]) << index;
        }
    }

    Values read() const
    {
        Values values{};
        for (unsigned index = 0; index < parameterCount; ++index)
            values[index] = findParameter(*instance, index).getValue();
        return values;
    }

    // Scoped per test on top of the program's own, so this file stands alone.
    const juce::ScopedJuceInitialiser_GUI juceRunning;
    std::unique_ptr<juce::AudioPluginFormat> format = GetParam().make();
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::Random random{20240611};
};

TEST_P(HostedParameters, HostReadsBackWhatItWroteBeforeAndAfterABlock)
{
    const Values written = randomValues();
    write(written);
    runEmptyBlock(*instance);
    EXPECT_EQ(read(), written);
}

TEST_P(HostedParameters, RestoredStateGivesTheHostTheValuesItSaved)
{
    const Values saved = randomValues();
    write(saved);
    // A host hands its changes to the plug-in with the next block.
    runEmptyBlock(*instance);
    juce::MemoryBlock state;
    instance->getStateInformation(state);

    Values other = randomValues();
    for (const SteppedValue& stepped : betweenSteps)
        other[stepped.index] = 1.0f - stepped.value;
    write(other);
    runEmptyBlock(*instance);
    ASSERT_EQ(read(), other);

    instance->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    if (GetParam().readsRestoredValuesAtOnce)
    {
        EXPECT_EQ(read(), saved);
    }
    runEmptyBlock(*instance);
    EXPECT_EQ(read(), saved);
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedParameters, ::testing::ValuesIn(hostedFormats),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
