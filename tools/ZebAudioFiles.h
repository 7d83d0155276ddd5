#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

// WAV files for the render tool and its tests.

struct ZebAudioFile
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

// A mono or stereo WAV file (RIFF); only its format and data chunks are read, its metadata is
// ignored. Fails with std::runtime_error naming the file when it cannot be opened, is not a WAV
// file, has more than two channels, or declares more samples than its bytes can hold.
ZebAudioFile readWavFile(const juce::File& file);

// Writes 32-bit float samples, replacing the file; the folder is created when missing. Fails with
// std::runtime_error naming the file when it cannot be written.
void writeWavFile(const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate);
