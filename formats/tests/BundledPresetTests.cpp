// Every built format carries the factory presets where its preset store looks for them: beside the
// binary that the host loads, as the file the project ships; loaded by a host, the plug-in starts
// from the factory's first preset. The translation overlay ships beside them, as the build wrote it.
#include "HostedDocuments.h"
#include "HostedFormats.h"

#include "plugin/ZebPresetLocations.h"
#include "product/BundledFiles.h"
#include "product/SharedFiles.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace bundled_preset_tests {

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

// A plug-in copied into place without the shared files still has its labels in every language.
TEST_P(BundledPresets, TheTranslationOverlayShipsInTheBundle)
{
    const juce::File binary = GetParam().binary;
    const juce::File found(bundledFilePath(binary.getFullPathName().toStdString(), i18nArchiveName).string());
    ASSERT_TRUE(found.existsAsFile()) << found.getFullPathName();
    EXPECT_TRUE(found.hasIdenticalContentTo(juce::File(ZEB_I18N_GZ))) << found.getFullPathName();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BundledPresets,
    ::testing::Values(BuiltFormat{"VST3", vst3Bundle.getChildFile("Contents/x86_64-linux/Tessaphon Studio.so")},
                      BuiltFormat{"LV2", lv2Bundle.getChildFile("libTessaphon Studio.so")},
                      BuiltFormat{"Standalone", juce::File(ZEB_STANDALONE_PROGRAM)}),
    [](const auto& info) { return std::string(info.param.name); });

// The first preset of the shipped file, read with JUCE's own JSON parser.
juce::String firstFactoryPresetUuid()
{
    const juce::var file = juce::JSON::parse(juce::File(ZEB_FACTORY_PRESETS_FILE));
    return file["TPHN"]["sections"][0]["presets"][0]["uuid"].toString();
}

using HostedStateDocument = StateDocument (*)(juce::AudioProcessor&);

class HostedFactoryPresets : public ::testing::TestWithParam<std::pair<const char*, HostedStateDocument>>
{
};

// With no user presets, a store that found the factory file starts from its first preset and records
// it in the state; one that found no presets records nothing.
TEST_P(HostedFactoryPresets, AFreshInstanceStartsFromTheFirstFactoryPreset)
{
    const juce::File home = newTemporaryFolder("zeb-bundled-presets");
    ASSERT_EQ(::setenv("HOME", home.getFullPathName().toRawUTF8(), 1), 0);
    const juce::String expected = firstFactoryPresetUuid();
    ASSERT_TRUE(expected.isNotEmpty());

    auto instance = loadHosted(hostedFormat(GetParam().first));
    ASSERT_NE(instance, nullptr);
    const StateDocument document = GetParam().second(*instance);
    ASSERT_NE(document, nullptr);
    const juce::XmlElement* pluginState = document->getChildByName("PluginState");
    ASSERT_NE(pluginState, nullptr);
    EXPECT_EQ(pluginState->getStringAttribute("LastPresetRecorded"), expected);
    instance.reset();
    home.deleteRecursively();
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedFactoryPresets,
                         ::testing::Values(std::pair{"VST3", &documentInVst3}, std::pair{"LV2", &documentInLv2}),
                         [](const auto& info) { return std::string(info.param.first); });
} // namespace

}  // namespace bundled_preset_tests
