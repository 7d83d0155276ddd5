#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Pixels read back by a test: 8-bit R, G, B, A, top row first.
struct RGBAImage
{
    using Pixel = std::array<std::uint8_t, 4>;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    const Pixel& at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// The build's test-output/<area>, area being the running program's folder under the build folder
// with '/' as '-' (test-output/ui-controls for build/ui/controls/...).
juce::File testOutputFolder();

// Writes the image as "<running test's name>[-suffix].png" into testOutputFolder() and returns
// its path.
std::string saveTestImage(const RGBAImage& image, const std::string& suffix = {});

// Runs JUCE's message loop until done() holds; throws std::runtime_error naming what was awaited
// once the deadline has passed. Whoever makes done() true from another thread wakes the loop with
// wakeMessageLoop().
void runMessagesUntil(const std::function<bool()>& done, const std::string& what,
                      std::chrono::seconds deadline = std::chrono::seconds(60));
void wakeMessageLoop();
