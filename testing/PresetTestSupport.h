#pragma once

// A processor stand-in for the preset store, a temporary home folder with the two preset files,
// a log of the store's signals and small builders for preset documents.

#include "testing/FakePresetHost.h"

#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebPresetController.h"
#include "product/ParameterSpec.h"
#include "product/ProductConstants.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace presettest
{
using nlohmann::json;

// Every signal of the store as one line of text, in emission order.
class SignalLog : public ZebSignals::Trackable
{
public:
    void watch(ZebPresetController& store)
    {
        store.favoriteChanged.connect(&SignalLog::favoriteChanged, this);
        store.modifiedChanged.connect(&SignalLog::modifiedChanged, this);
        store.presetNameChanged.connect(&SignalLog::presetNameChanged, this);
        store.presetRecorded.connect(&SignalLog::presetRecorded, this);
        store.beforePresetChange.connect(&SignalLog::beforePresetChange, this);
        store.presetSelected.connect(&SignalLog::presetSelected, this);
        store.sectionOpened.connect(&SignalLog::sectionOpened, this);
        store.afterPresetChange.connect(&SignalLog::afterPresetChange, this);
        store.presetsReloaded.connect(&SignalLog::presetsReloaded, this);
    }

    std::vector<std::string> events;

private:
    void add(const std::string& name, const juce::String& argument = {})
    {
        events.push_back(argument.isEmpty() ? name : name + " " + argument.toStdString());
    }
    void favoriteChanged() { add("favorite"); }
    void modifiedChanged(bool modified) { add("modified", modified ? "1" : "0"); }
    void presetNameChanged(const juce::String& name, bool fromSelection)
    {
        add(fromSelection ? "name" : "name-restored", name);
    }
    void presetRecorded(const juce::String& uuid) { add("recorded", uuid); }
    void beforePresetChange(const juce::String& uuid) { add("before", uuid); }
    void presetSelected(unsigned index) { add("selected", juce::String(index)); }
    void sectionOpened(unsigned index) { add("opened", juce::String(index)); }
    void afterPresetChange(const juce::String& uuid) { add("after", uuid); }
    void presetsReloaded() { add("reloaded"); }
};

// A preset entry with the given plain values by parameter key.
inline json presetJson(const std::string& name, const std::string& uuid, json values = json::object())
{
    return {{"name", name}, {"note", name + " note"}, {"url", "u"}, {"uuid", uuid}, {"values", std::move(values)}};
}

inline json sectionJson(const std::string& name, json presets)
{
    return {{"section", name}, {"presets", std::move(presets)}};
}

// A document with the sections under the product key and, when given, a favourite.
inline json documentJson(json sections, const std::string& favorite = {})
{
    json product = {{"sections", std::move(sections)}};
    if (!favorite.empty())
        product["favorite"] = favorite;
    return {{std::string(productKey), std::move(product)}};
}

// The table defaults as the plain values a preset form hands to the writers.
inline ZebPresetController::PresetValues tableDefaults()
{
    ZebPresetController::PresetValues values{};
    for (unsigned index = 0; index < parameterCount; ++index)
        values[index] = parameterSpecs[index].defaultValue;
    return values;
}

// 36 characters: lowercase hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by "-".
inline bool isDashedUuid(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// The text of the std::runtime_error that action throws; "none" when it throws nothing.
template <typename Action>
std::string runtimeErrorOf(Action&& action)
{
    try
    {
        action();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "none";
}

// An input that once broke the preset store, as the fuzzing harnesses keep it, for example
// "user-presets/number-overflow.json".
inline std::string regressionInput(const std::string& name)
{
    juce::MemoryBlock bytes;
    if (!juce::File(ZEB_FUZZ_REGRESSIONS).getChildFile(name).loadFileAsData(bytes))
        throw std::runtime_error("missing regression input " + name);
    return std::string(static_cast<const char*>(bytes.getData()), bytes.getSize());
}

// Test folders live in a new temporary home folder, removed afterwards; the factory file sits in
// a bundle folder inside it.
class PresetTest : public ::testing::Test
{
protected:
    void SetUp() override { home = newTemporaryFolder("zeb-preset-home"); }

    void TearDown() override
    {
        store.reset();
        home.deleteRecursively();
    }

    juce::File userFile() const { return userPresetFileIn(home); }
    juce::File factoryFile() const { return home.getChildFile("Bundle.vst3/Contents/Resources/ZevPresets.json"); }

    static void writeText(const juce::File& file, const std::string& text)
    {
        ASSERT_TRUE(file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE(file.replaceWithData(text.data(), text.size()));
    }
    static std::string readText(const juce::File& file)
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE(file.loadFileAsData(bytes)) << file.getFullPathName();
        // The bytes as they are, also where they are no valid UTF-8.
        return std::string(static_cast<const char*>(bytes.getData()), bytes.getSize());
    }
    static json readJson(const juce::File& file) { return json::parse(readText(file)); }

    void writeUser(const json& document) { writeText(userFile(), document.dump(4)); }
    void writeFactory(const json& document) { writeText(factoryFile(), document.dump(4)); }

    // A new store on the two files, wired as the processor wires it, loaded.
    ZebPresetController& load()
    {
        store = std::make_unique<ZebPresetController>(host, ZebPresetLocations{userFile(), factoryFile()});
        store->presetRecorded.connect(&FakePresetHost::setLastPresetRecorded, &host);
        log.watch(*store);
        store->initialise();
        return *store;
    }

    // The names of the listed presets, in list order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> listed;
        for (const PresetRecord& preset : store->presets)
            listed.push_back(preset.name.toStdString());
        return listed;
    }

    unsigned indexOf(const std::string& uuid) const { return store->findPresetByUuid(juce::String(uuid)).value(); }

    juce::File home;
    FakePresetHost host;
    SignalLog log;
    std::unique_ptr<ZebPresetController> store;
};
} // namespace presettest
