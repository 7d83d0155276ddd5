// The built VST3 and LV2 plug-ins loaded through JUCE's own hosting classes, as a host loads them:
// their parameters, buses and latency, the audio they make compared with the processor called
// directly, and state saved by one instance restored in another.
#include "HostedFormats.h"

#include "plugin/ZebAudioProcessor.h"
#include "product/ParameterIndex.h"
#include "product/ParameterSpec.h"
#include "tools/ZebDemoSignal.h"
#include "tools/ZebOfflineHost.h"

#include <gtest/gtest.h>

#include <set>
#include <memory>
#include <string>
#include <vector>

namespace hosted_format_tests {

namespace
{
class HostedPlugin : public ::testing::TestWithParam<HostedFormat>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load() { return loadHosted(GetParam()); }
};

TEST_P(HostedPlugin, ParametersBusesAndLatency)
{
    const auto instance = load();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->getName(), "Tessaphon Studio");

    // Ours, found by name; the formats add a bypass and VST3 its MIDI controllers, none automatable
    // but the bypass.
    std::set<juce::AudioProcessorParameter*> ours;
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        auto* parameter = dynamic_cast<juce::HostedAudioProcessorParameter*>(&findParameter(*instance, index));
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(parameter->getParameterID(), GetParam().parameterId(index)) << index;
        ours.insert(parameter);
    }
    for (auto* parameter : instance->getParameters())
    {
        if (ours.count(parameter) == 0)
        {
            EXPECT_TRUE(!parameter->isAutomatable() || parameter->getName(100) == "Bypass") << parameter->getName(100);
        }
    }

    EXPECT_EQ(instance->getBusCount(true), 1);
    EXPECT_EQ(instance->getBusCount(false), 1);
    EXPECT_EQ(instance->getMainBusNumInputChannels(), 2);
    EXPECT_EQ(instance->getMainBusNumOutputChannels(), 2);
    EXPECT_TRUE(instance->acceptsMidi());
    EXPECT_FALSE(instance->producesMidi());

    // High quality has latency. A hosted plug-in hears of the switch with its first block, builds
    // the new engine on its work thread, swaps it in while it processes and tells its host of the
    // new latency afterwards, as it would in a host.
    const std::vector<ZebParameterSetting> highQuality = {parseParameterSetting("hq=1")};
    juce::ZebAudioProcessor direct;
    applyParameterSettings(direct, highQuality);
    direct.setRateAndBufferSizeDetails(hostSampleRate, hostBlockSize);
    direct.prepareToPlay(hostSampleRate, hostBlockSize);
    ASSERT_GT(direct.getLatencySamples(), 0);

    applyParameterSettings(*instance, highQuality);
    juce::AudioBuffer<float> silence(2, hostBlockSize);
    silence.clear();
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    while (instance->getLatencySamples() != direct.getLatencySamples() &&
           juce::Time::getMillisecondCounter() < deadline)
    {
        renderOffline(*instance, silence, {hostSampleRate, hostBlockSize});
        runEmptyBlock(*instance);
    }
    EXPECT_EQ(instance->getLatencySamples(), direct.getLatencySamples());
    instance->releaseResources();
}

TEST_P(HostedPlugin, ProcessesLikeTheProcessorCalledDirectly)
{
    const auto instance = load();
    ASSERT_NE(instance, nullptr);
    juce::ZebAudioProcessor direct;
    const std::vector<ZebParameterSetting> settings = {
        parseParameterSetting("amt=120"), parseParameterSetting("bg=4.5"), parseParameterSetting("bal=-20")};
    applyParameterSettings(*instance, settings);
    applyParameterSettings(direct, settings);

    juce::AudioBuffer<float> input = demoSignal(hostSampleRate);
    input.setSize(2, 48000, true);
    const juce::AudioBuffer<float> hosted = renderOffline(*instance, input, {hostSampleRate, hostBlockSize});
    const juce::AudioBuffer<float> expected = renderOffline(direct, input, {hostSampleRate, hostBlockSize});
    ASSERT_EQ(hosted.getNumSamples(), expected.getNumSamples());
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ(hosted.getSample(channel, i), expected.getSample(channel, i)) << channel << " " << i;
}

TEST_P(HostedPlugin, StateSavedByOneInstanceRestoresInAnother)
{
    const auto first = load();
    const auto second = load();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    applyParameterSettings(*first, {parseParameterSetting("amt=35"), parseParameterSetting("mno=1"),
                                    parseParameterSetting("tf=5000"), parseParameterSetting("ppog=-6.5")});
    // A host hands parameter changes to the plug-in with its next block.
    first->prepareToPlay(hostSampleRate, hostBlockSize);
    runEmptyBlock(*first);
    juce::MemoryBlock state;
    first->getStateInformation(state);
    second->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    second->prepareToPlay(hostSampleRate, hostBlockSize);
    runEmptyBlock(*second);
    settleUntil([&] {
        for (unsigned index = 0; index < parameterCount; ++index)
            if (findParameter(*second, index).getValue() != findParameter(*first, index).getValue())
                return false;
        return true;
    });
    for (unsigned index = 0; index < parameterCount; ++index)
        EXPECT_FLOAT_EQ(findParameter(*second, index).getValue(), findParameter(*first, index).getValue()) << index;
    EXPECT_EQ(findParameter(*second, ParameterIndex::mono).getValue(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedPlugin, ::testing::ValuesIn(hostedFormats()),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

}  // namespace hosted_format_tests
