/*
 * Loads the built plug-ins through a table with one row per format, whose functions create the
 * JUCE format, locate the plug-in and name its parameters. A row is picked by name; loading then
 * runs its make and locate functions in that order and creates an instance from the first
 * description found. JUCE starts before the first test and stops after the last, so messages can
 * be dispatched while a test polls for a condition.
 */
#include "HostedFormats.h"

#include "testing/Deadlines.h"
#include "tools/ZebOfflineHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace
{
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

// GoogleTest owns and deletes the environment. Registration happens during static initialisation,
// while JUCE itself starts only in SetUp.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new JuceEnvironment);
} // namespace

void settleUntil(const std::function<bool()>& condition)
{
    pollUntil([&] {
        settleMessages();
        return condition();
    });
}

const std::vector<HostedFormat>& hostedFormats()
{
    static const std::vector<HostedFormat> formats = {
        {"VST3", [] { return std::make_unique<juce::VST3PluginFormat>(); },
         [](juce::AudioPluginFormat&) { return juce::File(ZEB_VST3_BUNDLE).getFullPathName(); },
         // VST3 numbers a parameter by a hash of its id, kept positive.
         [](unsigned index) {
             // The mask clears the sign bit: a hash of -1 becomes 2147483647.
             return juce::String(static_cast<juce::uint32>(juce::String(index).hashCode()) & 0x7fffffffu);
         }},
        {"LV2", [] { return std::make_unique<juce::LV2PluginFormat>(); },
         [](juce::AudioPluginFormat& format) {
             // The scan comes first because the URI returned below names no path.
             format.searchPathsForPlugins(
                 juce::FileSearchPath(juce::File(ZEB_LV2_BUNDLE).getParentDirectory().getFullPathName()), false);
             return juce::String(lv2Uri);
         },
         // JUCE's LV2 host names a parameter "des:" and its URI: the plug-in's URI, ":" and its id.
         [](unsigned index) { return "des:" + juce::String(lv2Uri) + ":p" + juce::String(index).paddedLeft('0', 2); }},
    };
    return formats;
}

const HostedFormat& hostedFormat(const char* name)
{
    for (const HostedFormat& format : hostedFormats())
    {
        if (std::strcmp(format.name, name) == 0)
            return format;
    }
    throw std::invalid_argument(name);
}

std::unique_ptr<juce::AudioPluginInstance> loadHosted(const HostedFormat& hosted)
{
    const std::unique_ptr<juce::AudioPluginFormat> format = hosted.make();
    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile(found, hosted.locate(*format));
    // A wrong count fails the test without stopping here: two matches still load the first, none
    // returns null before found[0] is read.
    EXPECT_EQ(found.size(), 1);
    if (found.isEmpty())
        return {};
    juce::String error;
    auto instance = format->createInstanceFromDescription(*found[0], hostSampleRate, hostBlockSize, error);
    EXPECT_NE(instance, nullptr) << error;
    return instance;
}
