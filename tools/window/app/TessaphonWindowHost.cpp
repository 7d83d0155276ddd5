// The window test host: the plug-in's processor played by an audio thread of its own and its
// window on screen, as a host runs them.
//
//   tessaphon-window-host [--rate <Hz>] [--block <samples>] [--signal <name>] [--software | --opengl]
//   tessaphon-window-host --checks [test framework options]
//
// The second form runs the window checks on an X server of the program's own.

#include "tools/window/ZebWindowChecks.h"
#include "tools/window/ZebWindowHost.h"

#include <juce_events/juce_events.h>

#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace
{
bool wantsChecks(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--checks") == 0 || std::strncmp(argv[i], "--gtest_", 8) == 0)
            return true;
    return false;
}

std::optional<ZebWindowHostOptions> parseOptions(int argc, char** argv)
{
    // As an instance in a host draws, unless told.
    ZebWindowHostOptions options{.road = ZebWindowRoad::chosen};
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        if (name == "--software" || name == "--opengl")
        {
            options.road = name == "--software" ? ZebWindowRoad::software : ZebWindowRoad::openGL;
            continue;
        }
        if (i + 1 == argc)
            return std::nullopt;
        const std::string value = argv[++i];
        if (name == "--rate")
            options.sampleRate = std::stod(value);
        else if (name == "--block")
            options.blockSize = std::stoi(value);
        else if (name == "--signal" && parseTestSignal(value))
            options.signal = *parseTestSignal(value);
        else
            return std::nullopt;
    }
    if (options.sampleRate < 8000.0 || options.blockSize < 1)
        return std::nullopt;
    return options;
}
} // namespace

int main(int argc, char** argv)
{
    if (wantsChecks(argc, argv))
    {
        std::vector<char*> arguments;
        for (int i = 0; i < argc; ++i)
            if (std::strcmp(argv[i], "--checks") != 0)
                arguments.push_back(argv[i]);
        int count = static_cast<int>(arguments.size());
        // An argument vector ends with a null pointer; the test framework's flag parser moves it too.
        arguments.push_back(nullptr);
        try
        {
            return runWindowChecks(count, arguments.data());
        }
        catch (const std::exception& failure)
        {
            // No X server could be started: the checks fail, they are never skipped.
            std::cerr << failure.what() << "\n";
            return 1;
        }
    }

    std::optional<ZebWindowHostOptions> options;
    try
    {
        options = parseOptions(argc, argv);
    }
    catch (const std::exception&)
    {
    }
    if (!options)
    {
        std::cerr << "usage: tessaphon-window-host [--rate <Hz>] [--block <samples>] [--signal <name>] "
                     "[--software | --opengl]\n"
                     "       tessaphon-window-host --checks [test framework options]\n"
                     "signals: "
                  << testSignalNames() << "\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    ZebWindowHost host(*options, ZebPresetLocations::standard());
    host.onCloseButton = [] { juce::MessageManager::getInstance()->stopDispatchLoop(); };
    juce::MessageManager::getInstance()->runDispatchLoop();
    return 0;
}
