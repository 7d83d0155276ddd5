#include "plugin/ZebPresetLocations.h"

namespace
{
constexpr const char* factoryFileName = "ZevPresets.json";
} // namespace

ZebPresetLocations ZebPresetLocations::standard()
{
    return forFolders(juce::File::getSpecialLocation(juce::File::userHomeDirectory), loadedModuleFile());
}

ZebPresetLocations ZebPresetLocations::forFolders(const juce::File& homeFolder, const juce::File& moduleFile)
{
    return {userPresetFileIn(homeFolder), factoryPresetFileFor(moduleFile)};
}

juce::File userPresetFileIn(const juce::File& homeFolder)
{
    return homeFolder.getChildFile("Music").getChildFile("Kernwald").getChildFile("KrnUserPresets.json");
}

juce::File factoryPresetFileFor(const juce::File& moduleFile)
{
    const juce::File binaryFolder = moduleFile.getParentDirectory();
    const juce::File contents = binaryFolder.getParentDirectory();
    // A VST3 bundle keeps its binaries in a folder per architecture beside "Resources".
    if (binaryFolder.getFileName().endsWith("-linux") && contents.getFileName() == "Contents")
        return contents.getChildFile("Resources").getChildFile(factoryFileName);
    return binaryFolder.getChildFile(factoryFileName);
}

juce::File loadedModuleFile()
{
    // JUCE is linked into the module, so its executable file is the module that holds this code.
    return juce::File::getSpecialLocation(juce::File::currentExecutableFile);
}
