// Every built format carries the factory presets where its preset store looks for them: beside the
// binary that the host loads, as the file the project ships.
#include "plugin/ZebPresetLocations.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

namespace
{
struct BuiltFormat
{
    friend void PrintTo(const BuiltFormat& format, std::ostream* out) { *out << format.name; }

    const char* name;
    // The file the host loads: the plug-in's shared object, or the standalone program.
    juce::File binary;
};

const juce::File vst3Bundle(ZEB_VST3_BUNDLE);
const juce::File lv2Bundle(ZEB_LV2_BUNDLE);

class BundledPresets : public ::testing::TestWithParam<BuiltFormat>
{
};

TEST_P(BundledPresets, TheStoreFindsTheShippedFactoryFile)
{
    const juce::File binary = GetParam().binary;
    ASSERT_TRUE(binary.existsAsFile()) << binary.getFullPathName();
    const juce::File found = factoryPresetFileFor(binary);
    ASSERT_TRUE(found.existsAsFile()) << found.getFullPathName();
    EXPECT_TRUE(found.hasIdenticalContentTo(juce::File(ZEB_FACTORY_PRESETS_FILE))) << found.getFullPathName();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BundledPresets,
    ::testing::Values(
        BuiltFormat{"VST3", vst3Bundle.getChildFile("Contents/x86_64-linux/Tessaphon Studio.so")},
        BuiltFormat{"LV2", lv2Bundle.getChildFile("libTessaphon Studio.so")},
        BuiltFormat{"Standalone", juce::File(ZEB_STANDALONE_PROGRAM)}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
