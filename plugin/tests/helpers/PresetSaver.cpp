// A second process for the preset file lock tests.
//
//   zeb_preset_saver save <home folder> <name prefix> <count>
//     Waits until its standard input ends, then saves count presets named "<prefix> <n>" into the
//     user file under the home folder, one after the other through its own preset store. Exits
//     with 1 when a save fails.
//   zeb_preset_saver hold <file>
//     Takes the lock of file, writes "locked" and a line feed, then holds the lock until its
//     standard input ends or it is killed.
#include "testing/FakePresetHost.h"

#include "plugin/ZebPresetController.h"
#include "plugin/ZebPresetFileLock.h"

#include <cstdio>
#include <exception>
#include <string>
#include <unistd.h>

namespace
{
void waitForEndOfInput()
{
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) > 0)
    {
    }
}

int save(const juce::File& home, const std::string& prefix, int count)
{
    presettest::FakePresetHost host;
    ZebPresetController store(host, ZebPresetLocations::forFolders(home, home.getChildFile("none/none")));
    store.initialise();
    waitForEndOfInput();
    ZebPresetController::PresetValues values{};
    for (unsigned index = 0; index < parameterCount; ++index)
        values[index] = parameterSpecs[index].defaultValue;
    for (int number = 0; number < count; ++number)
        store.saveNewPreset(prefix + " " + std::to_string(number), "", "", values);
    return 0;
}

int hold(const juce::File& file)
{
    const ZebPresetFileLock lock(file);
    std::puts("locked");
    std::fflush(stdout);
    waitForEndOfInput();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "save" && argc == 5)
            return save(juce::File(argv[2]), argv[3], std::stoi(argv[4]));
        if (mode == "hold" && argc == 3)
            return hold(juce::File(argv[2]));
        std::fputs("usage: zeb_preset_saver save <home> <prefix> <count> | hold <file>\n", stderr);
        return 2;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
