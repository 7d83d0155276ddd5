// What a host reads from the parameters of the built VST3 and LV2, loaded through JUCE's hosting
// classes: the values it wrote, and after it restores a state, the values it saved, also where a
// stepped parameter was left between its steps.
//
// JUCE's LV2 host talks to the plug-in's parameters through patch messages only while it runs a
// block: a value it sets reaches the plug-in with the next block, and after restoring a state it
// keeps reading its own last values until the plug-in reports the restored ones in the next block.
// So the LV2 plug-in is run for a block before its state is saved or its values are read.
#include "HostedFormats.h"

#include "product/ParameterIndex.h"
#include "product/ParameterSpec.h"
#include "tools/ZebOfflineHost.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hosted_parameter_tests {

namespace
{
using Values = std::array<float, parameterCount>;

// How a format's host reads parameter values after it restored a state.
struct RestoreReading
{
    friend void PrintTo(const RestoreReading& format, std::ostream* out) { *out << format.name; }

    const char* name;
    // The host reads restored values at once, without a block in between.
    bool readsRestoredValuesAtOnce;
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

class HostedParameters : public ::testing::TestWithParam<RestoreReading>
{
protected:
    void SetUp() override
    {
        instance = loadHosted(hostedFormat(GetParam().name));
        ASSERT_NE(instance, nullptr);
        instance->prepareToPlay(hostSampleRate, hostBlockSize);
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

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::Random random{20240611};
};

TEST_P(HostedParameters, HostReadsBackWhatItWroteBeforeAndAfterABlock)
{
    const Values written = randomValues();
    write(written);
    runEmptyBlock(*instance);
    settleUntil([&] { return read() == written; });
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
    settleUntil([&] { return read() == other; });
    ASSERT_EQ(read(), other);

    instance->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    if (GetParam().readsRestoredValuesAtOnce)
    {
        EXPECT_EQ(read(), saved);
    }
    runEmptyBlock(*instance);
    settleUntil([&] { return read() == saved; });
    EXPECT_EQ(read(), saved);
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedParameters,
                         ::testing::Values(RestoreReading{"VST3", true}, RestoreReading{"LV2", false}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

}  // namespace hosted_parameter_tests
