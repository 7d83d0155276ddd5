// Writes the seed corpus of every harness, from what the plug-in itself writes: host states,
// settings texts, preset files saved by the store, MIDI map texts, the parameters' own texts, WAV
// files and the preference files a first window writes.
// Usage: zeb_fuzz_seeds <folder> <factory preset file>; each harness gets <folder>/<harness>/.
#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebAudioProcessor.h"
#include "plugin/ZebMidiMap.h"
#include "product/ParameterIndex.h"
#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"
#include "tools/ZebAudioFiles.h"
#include "ui/editor/ZebSettingsText.h"
#include "ui/foundation/ZebPreferenceFile.h"
#include "ui/foundation/ZebUserPrefs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
using Type = juce::ZebMidiMessageType;

void writeSeed(const juce::File& folder, const std::string& harness, const std::string& name, const void* data,
               std::size_t size)
{
    const juce::File file = folder.getChildFile(harness).getChildFile(name);
    file.getParentDirectory().createDirectory();
    file.replaceWithData(data, size);
}

void writeSeed(const juce::File& folder, const std::string& harness, const std::string& name, const std::string& text)
{
    writeSeed(folder, harness, name, text.data(), text.size());
}

juce::ZebMidiMap exampleMap()
{
    return {{{Type::pitchBend, -1}, ParameterIndex::lrBalance},
            {{Type::controller, 7}, ParameterIndex::amount},
            {{Type::note, 60}, ParameterIndex::hqMode}};
}

// A default instance's state and one with changed values, locks and a MIDI map; then the user
// file of two saved presets and a favourite, as that instance's store writes it.
void writeProcessorSeeds(const juce::File& folder, const juce::File& home)
{
    juce::ZebAudioProcessor processor({userPresetFileIn(home), home.getChildFile("ZevPresets.json")});
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    writeSeed(folder, "host-state", "default", state.getData(), state.getSize());
    const std::string defaultSettings = juce::currentSettingsURL(processor).toStdString();
    writeSeed(folder, "settings-paste", "default", defaultSettings);
    writeSeed(folder, "settings-paste", "path-form", defaultSettings + "?amt:50/bf:300/sst:0");

    processor.getParameterArray()[ParameterIndex::amount]->setValue(0.25f);
    processor.getParameterArray()[ParameterIndex::hqMode]->setValue(1.0f);
    processor.pluginState.setMidiMap(exampleMap());
    juce::ZebPluginState::LockStates locks{};
    locks[ParameterIndex::angle] = true;
    processor.pluginState.setParameterLockStates(locks);
    processor.getStateInformation(state);
    writeSeed(folder, "host-state", "changed", state.getData(), state.getSize());
    writeSeed(folder, "settings-paste", "changed", juce::currentSettingsURL(processor).toStdString());

    ZebPresetController& store = *processor.presetController;
    ZebPresetController::PresetValues values{};
    for (unsigned index = 0; index < parameterCount; ++index)
        values[index] = processor.getParameterArray()[index]->getPlainValue();
    store.saveNewPreset("First", "a note", "https://example.org", values);
    values[ParameterIndex::amount] = 40.0f;
    store.saveNewPreset("Second", "", "", values);
    store.setFavoritePreset(0);
    const std::string userFile = userPresetFileIn(home).loadFileAsString().toStdString();
    writeSeed(folder, "user-presets", "saved", userFile);
    // Scripts of each operation on that file, and a save on no file.
    for (char operation = 0; operation < 8; ++operation)
        writeSeed(folder, "preset-operations", "operation-" + std::to_string(operation),
                  std::string{1, operation, 1} + userFile);
    writeSeed(folder, "preset-operations", "save-on-no-file", std::string{1, 0, 0});
}

void writeTextSeeds(const juce::File& folder)
{
    writeSeed(folder, "midi-map", "example", juce::midiMapToText(exampleMap()));
    writeSeed(folder, "midi-map", "empty", juce::midiMapToText({}));
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        const juce::ZebAudioParameter parameter(index, parameterSpecs[index].defaultValue);
        for (const float normalised : {0.0f, 0.5f, 1.0f})
        {
            const std::string text = static_cast<char>(index) + parameter.getText(normalised, 100).toStdString();
            writeSeed(folder, "parameter-text", std::to_string(index) + "-" + std::to_string(normalised), text);
        }
    }
}

void writeWavSeeds(const juce::File& folder)
{
    for (const int channels : {1, 2})
    {
        juce::AudioBuffer<float> samples(channels, 64);
        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < samples.getNumSamples(); ++i)
                samples.setSample(channel, i, static_cast<float>(0.5 * std::sin(0.1 * (i + 7 * channel))));
        writeWavFile(filePath(folder.getChildFile("wav").getChildFile(std::to_string(channels) + "-channels.wav")),
                     samples, 48000.0);
    }
}
// The two files a first window writes, as files, as a linked file and with a key of another
// product; and the things other than a file that may stand at their place.
void writePreferenceSeeds(const juce::File& folder, const juce::File& home)
{
    ::setenv("XDG_CONFIG_HOME", home.getFullPathName().toRawUTF8(), 1);
    const juce::ZebUserPrefs prefs;
    for (const bool product : {false, true})
    {
        const std::string domain = makePreferencesDomain(product ? std::string(productPreferencesSuffix) : "");
        const std::string text = juce::File(preferenceFile(domain).string()).loadFileAsString().toStdString();
        const char domainBit = product ? 8 : 0;
        const std::string name = product ? "product" : "maker";
        writeSeed(folder, "preferences", name + "-file", std::string(1, domainBit) + text);
        writeSeed(folder, "preferences", name + "-linked-file",
                  std::string(1, static_cast<char>(domainBit | 1)) + text);
        writeSeed(folder, "preferences", name + "-other-key",
                  std::string(1, domainBit) + R"({"Other": {"list": [1, 2.5, "three"]}, "UIScale": 120})");
    }
    for (const char place : {2, 3, 4})
        writeSeed(folder, "preferences", "place-" + std::to_string(place), std::string(1, place));
    ::unsetenv("XDG_CONFIG_HOME");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: zeb_fuzz_seeds <folder> <factory preset file>\n");
        return 2;
    }
    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    const juce::File home = folder.getChildFile("home");
    home.deleteRecursively();
    writeProcessorSeeds(folder, home);
    home.deleteRecursively();
    writePreferenceSeeds(folder, home);
    home.deleteRecursively();
    juce::MemoryBlock factory;
    if (!juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]).loadFileAsData(factory))
        return 1;
    writeSeed(folder, "factory-presets", "shipped", factory.getData(), factory.getSize());
    writeTextSeeds(folder);
    writeWavSeeds(folder);
    return 0;
}
