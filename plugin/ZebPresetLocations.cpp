/*
 * Builds the paths of the two preset files from two starting points, the home folder and the
 * plug-in's binary. standard() asks the system for both and passes them to forFolders(), which
 * accepts any pair.
 */
#include "plugin/ZebPresetLocations.h"

#include "product/BundledFiles.h"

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
    // The order must match the struct's members: both are juce::File, so swapped paths would still
    // compile.
    return {userPresetFileIn(homeFolder), factoryPresetFileFor(moduleFile)};
}

juce::File userPresetFileIn(const juce::File& homeFolder)
{
    return homeFolder.getChildFile("Music").getChildFile("Kernwald").getChildFile("KrnUserPresets.json");
}

juce::File factoryPresetFileFor(const juce::File& moduleFile)
{
    return juce::File(bundledFilePath(moduleFile.getFullPathName().toStdString(), factoryFileName).string());
}

juce::File loadedModuleFile()
{
    // JUCE is linked into the module, so its executable file is the module that holds this code.
    return juce::File::getSpecialLocation(juce::File::currentExecutableFile);
}
