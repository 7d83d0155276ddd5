#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Running a processor offline the way a host runs it: stereo buses, preparation, the audio in
// blocks of the host's size, parameter changes and state through the processor's host interface.
// Used by the render tool, the tests and the benchmarks. Message thread.

struct ZebRenderSettings
{
    double sampleRate = 48000.0;
    int blockSize = 512;
};

// One parameter setting given as "name=value": the parameter's short id and a plain value in the
// parameter's unit (dB, Hz, ms, %, degrees, or the index of a choice).
struct ZebParameterSetting
{
    unsigned index = 0;
    float plainValue = 0.0f;
};

// Fails with std::runtime_error naming the problem: no "=", an unknown name, a value that is not
// a number or lies outside the parameter's range.
ZebParameterSetting parseParameterSetting(const std::string& text);

// The processor's parameter of an index, found by its name, so that it is found in every format,
// whatever the format adds and however it orders them. Fails with std::runtime_error.
juce::AudioProcessorParameter& findParameter(juce::AudioProcessor& processor, unsigned index);

// Sets each parameter as a host's automation does: one gesture, one value.
void applyParameterSettings(juce::AudioProcessor& processor, const std::vector<ZebParameterSetting>& settings);

// Runs every message waiting on the message thread, and those they post: a hosted plug-in tells
// its host of changes (its latency after preparation) through it. What a plug-in reports later,
// from a timer (an LV2 plug-in's parameter values), its caller waits for with a deadline.
void settleMessages();

// Runs a block of no samples, then settleMessages. It changes nothing in the processor's sound;
// hosted plug-ins report from the audio thread (an LV2 plug-in its latency and the values a
// restored state gave its parameters), and their host hears of it after a block.
void runEmptyBlock(juce::AudioProcessor& processor);

// Where a streamed render takes its input and puts its output, a block at a time.
struct ZebRenderStream
{
    // Frames of input, and so of output: more than an int holds (a WAV file has up to 2^32 - 1).
    std::int64_t length = 0;
    // Puts input frames [start, start + n) into both channels of `block` from its start (a mono
    // input on both sides).
    std::function<void(juce::AudioBuffer<float>& block, std::int64_t start, int n)> read;
    // Takes the next n frames of output from `block`, from its frame `offset` on.
    std::function<void(const juce::AudioBuffer<float>& block, int offset, int n)> write;
};

// Prepares the processor for stereo in and out and runs the stream's input through it in blocks
// of the settings' size, the last one shorter. The processor's reported latency is run out with
// silence and taken off the front, so the output lines up with the input and has its length.
// Preparation is followed by runEmptyBlock. Holds no more than a block. Fails with
// std::runtime_error when the processor refuses stereo, when it is this plug-in's processor and
// preparation left it without processing (the processor's reason in the message), and with what
// the stream throws.
void renderOfflineStreamed(juce::AudioProcessor& processor, const ZebRenderStream& stream,
                           const ZebRenderSettings& settings);

// A stream's read from `input` in memory (one or two channels; one is heard on both sides),
// which outlives the stream.
std::function<void(juce::AudioBuffer<float>& block, std::int64_t start, int n)>
readingFrom(const juce::AudioBuffer<float>& input);

// renderOfflineStreamed on `input` (one or two channels; one is heard on both sides), with the
// output in memory.
juce::AudioBuffer<float> renderOffline(juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                       const ZebRenderSettings& settings);
