// The shipped factory presets: every preset valid for the parameter ranges and steps, distinct
// from the others, the default preset the favourite that holds the table defaults, and a user's
// choice of another factory preset as the default honoured.
#include "testing/PresetTestSupport.h"

#include "product/ParameterMapping.h"
#include "product/ProductConstants.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace factory_preset_tests {

namespace
{
using namespace presettest;

class FactoryPresets : public PresetTest
{
protected:
    static juce::File shippedFile() { return juce::File(ZEB_FACTORY_PRESETS_FILE); }

    ZebPresetController& loadShipped()
    {
        store = std::make_unique<ZebPresetController>(host, ZebPresetLocations{userFile(), shippedFile()});
        store->presetRecorded.connect(&FakePresetHost::setLastPresetRecorded, &host);
        store->initialise();
        return *store;
    }
};

TEST_F(FactoryPresets, EveryPresetIsListedValidAndDistinct)
{
    const json document = readJson(shippedFile());
    const json& product = document.at(std::string(productKey));
    std::size_t entries = 0;
    const std::string versionPath = std::string("/tessaphon-studio/").append(productVersion);
    std::set<std::string> uuids;
    std::set<std::string> names;
    std::set<std::map<std::string, double>> valueSets;
    for (const json& section : product.at("sections"))
    {
        EXPECT_FALSE(section.at("about").get<std::string>().empty()) << section.at("section");
        for (const json& preset : section.at("presets"))
        {
            ++entries;
            const std::string name = preset.at("name");
            EXPECT_FALSE(name.empty());
            EXPECT_FALSE(preset.at("note").get<std::string>().empty()) << name;
            EXPECT_NE(preset.at("url").get<std::string>().find(versionPath), std::string::npos) << name;
            const std::string uuid = preset.at("uuid");
            EXPECT_TRUE(isDashedUuid(uuid)) << name;
            EXPECT_TRUE(uuids.insert(uuid).second) << name;
            EXPECT_TRUE(names.insert(name).second) << name;
            std::map<std::string, double> values;
            for (const auto& [key, value] : preset.at("values").items())
            {
                const unsigned index = static_cast<unsigned>(std::stoul(key));
                ASSERT_LT(index, parameterCount) << name;
                const float plain = value.get<float>();
                EXPECT_GE(plain, parameterSpecs[index].minimum) << name << " " << key;
                EXPECT_LE(plain, parameterSpecs[index].maximum) << name << " " << key;
                // On the parameter's step grid, so that the preset reads back exactly as stored.
                EXPECT_EQ(plainValueFromNormalised(index, normalisedValueFromPlain(index, plain)), plain)
                    << name << " " << key;
                values[key] = value.get<double>();
            }
            EXPECT_TRUE(valueSets.insert(values).second) << name << " repeats another preset's values";
        }
    }
    EXPECT_GE(product.at("sections").size(), 3u);
    EXPECT_GE(entries, 10u);

    // Every entry reaches the list, in a section of its own file.
    const ZebPresetController& presets = loadShipped();
    EXPECT_EQ(presets.presets.size(), entries);
    EXPECT_EQ(presets.sections.size(), product.at("sections").size());
    for (const PresetSection& section : presets.sections)
        EXPECT_EQ(section.kind, factoryPresetKind);
}

TEST_F(FactoryPresets, TheDefaultPresetIsTheFavouriteAndHoldsTheTableDefaults)
{
    const ZebPresetController& presets = loadShipped();
    const PresetRecord& favourite = presets.presets.at(presets.favoriteIndex);
    EXPECT_EQ(favourite.uuid, juce::String(std::string(defaultPresetUuid)));
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        if (favourite.values[index].isValid())
        {
            EXPECT_EQ(plainValueFromNormalised(index, favourite.values[index].value()),
                      parameterSpecs[index].defaultValue)
                << index;
        }
    }
    // A new instance starts on it, unmodified.
    EXPECT_EQ(presets.currentPreset.value(), presets.favoriteIndex);
    EXPECT_FALSE(presets.modified);
    EXPECT_EQ(host.lastPresetRecorded, juce::String(std::string(defaultPresetUuid)));
}

TEST_F(FactoryPresets, AFactoryPresetTheUserMakesTheDefaultStaysTheDefault)
{
    // The shipped file names no favourite of its own: its first preset is the default only until
    // the user picks another one, factory presets included.
    ZebPresetController& presets = loadShipped();
    ASSERT_EQ(presets.favoriteIndex, 0u);
    const juce::String chosen = presets.presets.at(3).uuid;
    presets.setFavoritePreset(3);
    EXPECT_EQ(presets.presets.at(presets.favoriteIndex).uuid, chosen);
    presets.loadPresets();
    EXPECT_EQ(presets.presets.at(presets.favoriteIndex).uuid, chosen);
}
} // namespace

}  // namespace factory_preset_tests
