// Where the preset files are looked for: the user file under the home folder, the factory file in
// the resources of the bundle the module was loaded from.
#include "plugin/ZebPresetLocations.h"

#include <gtest/gtest.h>

namespace preset_location_tests {

namespace
{
// The module is the path a plug-in would be loaded from, and the factory file is the full path
// expected for it.
struct ModuleCase
{
    const char* module;
    const char* factoryFile;
};

TEST(PresetLocations, FactoryFileFromTheLoadedModule)
{
    // A module in an architecture folder under a .vst3 bundle's Contents gets the Resources folder
    // beside that folder. The other rows expect the file next to the module itself. The last row
    // shows that a parent folder called Contents is not enough to lead to Resources.
    const ModuleCase cases[] = {
        {"/usr/lib/vst3/Tessaphon Studio.vst3/Contents/x86_64-linux/Tessaphon Studio.so",
         "/usr/lib/vst3/Tessaphon Studio.vst3/Contents/Resources/ZevPresets.json"},
        {"/home/u/.vst3/T.vst3/Contents/aarch64-linux/T.so", "/home/u/.vst3/T.vst3/Contents/Resources/ZevPresets.json"},
        {"/usr/lib/lv2/Tessaphon Studio.lv2/libTessaphon Studio.so",
         "/usr/lib/lv2/Tessaphon Studio.lv2/ZevPresets.json"},
        {"/opt/Tessaphon Studio/Tessaphon Studio", "/opt/Tessaphon Studio/ZevPresets.json"},
        {"/opt/Contents/lib/T.so", "/opt/Contents/lib/ZevPresets.json"},
    };
    for (const ModuleCase& c : cases)
        EXPECT_EQ(factoryPresetFileFor(juce::File(c.module)).getFullPathName(), c.factoryFile) << c.module;
}

TEST(PresetLocations, UserFileUnderTheHomeFolder)
{
    EXPECT_EQ(userPresetFileIn(juce::File("/home/someone")).getFullPathName(),
              "/home/someone/Music/Kernwald/KrnUserPresets.json");
    const ZebPresetLocations standard = ZebPresetLocations::standard();
    EXPECT_EQ(standard.userFile, userPresetFileIn(juce::File::getSpecialLocation(juce::File::userHomeDirectory)));
}

TEST(PresetLocations, TheLoadedModuleIsThisProgram)
{
    // Linux makes /proc/self/exe a link to the running executable, and the code under test is
    // linked into this test program.
    EXPECT_EQ(loadedModuleFile(), juce::File("/proc/self/exe").getLinkedTarget());
    // The test program is in no bundle, so its own folder is expected.
    EXPECT_EQ(ZebPresetLocations::standard().factoryFile, loadedModuleFile().getSiblingFile("ZevPresets.json"));
}
} // namespace

}  // namespace preset_location_tests
