// The built VST3 and LV2 plug-ins loaded through JUCE's own hosting classes, as a host loads them:
// their parameters, buses and latency, the audio they make compared with the processor called
// directly, and state saved by one instance restored in another.
#include "plugin/ZebAudioProcessor.h"
#include "product/ParameterIndex.h"
#include "product/ParameterSpec.h"
#include "tools/ZebDemoSignal.h"
#include "tools/ZebOfflineHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr const char* lv2Uri = "https://kernwald.example/plugins/tessaphon-studio";

// JUCE's message thread for the whole program: hosting and the plug-ins' wrappers need one.
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new JuceEnvironment);

struct Format
{
    friend void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

    const char* name;
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> make;
    // Finds the built plug-in and gives the identifier the format loads it by.
    std::function<juce::String(juce::AudioPluginFormat&)> locate;
    // The id under which the host sees parameter `index`.
    std::function<juce::String(unsigned index)> parameterId;
};

const std::vector<Format> formats = {
    {"VST3", [] { return std::make_unique<juce::VST3PluginFormat>(); },
     [](juce::AudioPluginFormat&) { return juce::File(ZEB_VST3_BUNDLE).getFullPathName(); },
     // VST3 numbers a parameter by a hash of its id, kept positive.
     [](unsigned index) { return juce::String(static_cast<juce::uint32>(juce::String(index).hashCode()) & 0x7fffffffu); }},
    {"LV2", [] { return std::make_unique<juce::LV2PluginFormat>(); },
     [](juce::AudioPluginFormat& format) {
         format.searchPathsForPlugins(juce::FileSearchPath(juce::File(ZEB_LV2_BUNDLE).getParentDirectory().getFullPathName()),
                                      false);
         return juce::String(lv2Uri);
     },
     // JUCE's LV2 host names a parameter "des:" and its URI: the plug-in's URI, ":" and its id.
     [](unsigned index) { return "des:" + juce::String(lv2Uri) + ":p" + juce::String(index); }},
};

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

class HostedPlugin : public ::testing::TestWithParam<Format>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile(found, identifier);
        EXPECT_EQ(found.size(), 1);
        if (found.isEmpty())
            return {};
        juce::String error;
        auto instance = format->createInstanceFromDescription(*found[0], sampleRate, blockSize, error);
        EXPECT_NE(instance, nullptr) << error;
        return instance;
    }

    std::unique_ptr<juce::AudioPluginFormat> format = GetParam().make();
    juce::String identifier = GetParam().locate(*format);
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
    direct.setRateAndBufferSizeDetails(sampleRate, blockSize);
    direct.prepareToPlay(sampleRate, blockSize);
    ASSERT_GT(direct.getLatencySamples(), 0);

    applyParameterSettings(*instance, highQuality);
    juce::AudioBuffer<float> silence(2, blockSize);
    silence.clear();
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    while (instance->getLatencySamples() != direct.getLatencySamples() && juce::Time::getMillisecondCounter() < deadline)
    {
        renderOffline(*instance, silence, {sampleRate, blockSize});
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

    juce::AudioBuffer<float> input = demoSignal(sampleRate);
    input.setSize(2, 48000, true);
    const juce::AudioBuffer<float> hosted = renderOffline(*instance, input, {sampleRate, blockSize});
    const juce::AudioBuffer<float> expected = renderOffline(direct, input, {sampleRate, blockSize});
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
    first->prepareToPlay(sampleRate, blockSize);
    runEmptyBlock(*first);
    juce::MemoryBlock state;
    first->getStateInformation(state);
    second->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    second->prepareToPlay(sampleRate, blockSize);
    runEmptyBlock(*second);
    for (unsigned index = 0; index < parameterCount; ++index)
        EXPECT_FLOAT_EQ(findParameter(*second, index).getValue(), findParameter(*first, index).getValue()) << index;
    EXPECT_EQ(findParameter(*second, ParameterIndex::mono).getValue(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedPlugin, ::testing::ValuesIn(formats),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
