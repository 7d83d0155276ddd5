#pragma once

// The test signals the window host plays through the processor: a 1 kHz tone from a 0 dBFS
// source, placed on the two channels by an equal-power pan law (or silence).

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <string>

enum class ZebTestSignal
{
    silence,
    // Full scale on both channels.
    sine,
    // Panned hard left: the right channel is silent.
    leftOnly,
    // The centre: both channels alike at -3 dB.
    mono,
    // Both channels at -3 dB, the right one inverted (L = -R).
    antiphase,
    // Halfway to the right.
    panned,
};

// The names on the host's command line: "silence", "sine", "left", "mono", "antiphase", "panned".
std::optional<ZebTestSignal> parseTestSignal(const std::string& name);
std::string testSignalNames();

// Writes the signal into the first two channels of blocks, continuing where the last block ended.
// No allocation: runs on the audio thread.
class ZebTestSignalGenerator
{
public:
    ZebTestSignalGenerator(ZebTestSignal signal, double sampleRate);

    void fill(juce::AudioBuffer<float>& block);
    // The channels' gains of another signal; the tone goes on where it was.
    void setSignal(ZebTestSignal signal);

    static constexpr double frequency = 1000.0;

private:
    float leftGain;
    float rightGain;
    double phaseStep;
    double phase = 0.0;
};
