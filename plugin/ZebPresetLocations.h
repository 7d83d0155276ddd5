#pragma once

#include <juce_core/juce_core.h>

// Where the two preset files live. The user file is "Music/Kernwald/KrnUserPresets.json" in the
// user's home folder; the factory file "ZevPresets.json" ships in the plug-in's bundle resources.
struct ZebPresetLocations
{
    juce::File userFile;
    juce::File factoryFile;

    // The user file under the user's home folder and the factory file beside the loaded module.
    static ZebPresetLocations standard();
    // The user file under homeFolder, the factory file for moduleFile.
    static ZebPresetLocations forFolders(const juce::File& homeFolder, const juce::File& moduleFile);
};

juce::File userPresetFileIn(const juce::File& homeFolder);

// The factory file of the plug-in whose binary is moduleFile: "ZevPresets.json" in its bundle
// (bundledFilePath in product/BundledFiles.h).
juce::File factoryPresetFileFor(const juce::File& moduleFile);

// The shared object or executable this code was loaded from.
juce::File loadedModuleFile();
