/*
 * Writes the input to disk, reads it back through readWavFile and checks the audio that comes out;
 * a file refused with std::runtime_error breaks no rule.
 */
#include "fuzz/ZebInputChecks.h"

#include "fuzz/ZebBrokenRules.h"
#include "tools/ZebAudioFiles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

std::string checkWavFile(const juce::File& folder, const juce::MemoryBlock& input)
{
    ZebBrokenRules rules;
    folder.createDirectory();
    const juce::File file = folder.getChildFile("input.wav");
    // Replaces the previous input's file, so one folder serves call after call, but checks running
    // at the same time need separate folders.
    file.replaceWithData(input.getData(), input.getSize());
    try
    {
        const ZebAudioFile read = readWavFile(filePath(file));
        const int channels = read.samples.getNumChannels();
        rules.require(channels == 1 || channels == 2, "the file gave " + std::to_string(channels) + " channels");
        // Counts samples over all channels at no less than one byte each: 100 stereo frames are
        // 200 samples and need at least 200 input bytes. Both factors are widened first so that
        // the product cannot overflow int.
        rules.require(static_cast<std::size_t>(read.samples.getNumSamples()) * static_cast<std::size_t>(channels) <=
                          input.getSize(),
                      "the file gave more samples than it has bytes");
        rules.require(lowestWavSampleRate <= read.sampleRate && read.sampleRate <= highestWavSampleRate,
                      "the file gave a sample rate of " + std::to_string(read.sampleRate) + " Hz");
        for (int channel = 0; channel < channels; ++channel)
        {
            const float* samples = read.samples.getReadPointer(channel);
            rules.require(std::all_of(samples, samples + read.samples.getNumSamples(),
                                      [](float sample) { return std::isfinite(sample); }),
                          "the file gave a sample that is not finite");
        }
    }
    catch (const std::runtime_error&)
    {
        // The reader's way of refusing a file.
    }
    catch (const std::exception& error)
    {
        // This handler has to come second: std::runtime_error is itself a std::exception, so a
        // refusal would otherwise land here.
        rules.require(false,
                      std::string("reading let out an exception other than std::runtime_error: ") + error.what());
    }
    return rules.text;
}
