#pragma once

// The built VST3 and LV2 plug-ins as a host finds and loads them, through JUCE's own hosting
// classes. The test program runs JUCE's message thread for its whole run: hosting and the
// plug-ins' wrappers need one.

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

inline constexpr const char* lv2Uri = "https://kernwald.example/plugins/tessaphon-studio";
inline constexpr double hostSampleRate = 48000.0;
inline constexpr int hostBlockSize = 512;

struct HostedFormat
{
    friend void PrintTo(const HostedFormat& format, std::ostream* out) { *out << format.name; }

    const char* name;
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> make;
    // Finds the built plug-in and gives the identifier the format loads it by.
    std::function<juce::String(juce::AudioPluginFormat&)> locate;
    // The id under which the host sees parameter `index`.
    std::function<juce::String(unsigned index)> parameterId;
};

// Runs the message thread's messages until `condition` holds or the test's deadline has passed;
// the caller checks what it waited for afterwards. A hosted LV2 plug-in's parameter values reach
// its host from a timer.
void settleUntil(const std::function<bool()>& condition);

const std::vector<HostedFormat>& hostedFormats();
const HostedFormat& hostedFormat(const char* name);

// A new instance of the built plug-in in the format, for the host's rate and block size; fails
// the test and gives null when the format does not find exactly one plug-in or cannot load it.
std::unique_ptr<juce::AudioPluginInstance> loadHosted(const HostedFormat& format);
