#pragma once

// A processor on preset files in a temporary home folder, a play head the test sets, a window
// that records what its jobs do, and stereo test signals.

#include "TemporaryFolder.h"

#include "plugin/ZebAudioProcessor.h"
#include "product/ParameterMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace processortest
{
class TestPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return position; }

    juce::Optional<PositionInfo> position;
};

// Records the window jobs it runs; drains the rings as the window's timer and renderer do.
class TestWindow : public ZebProcessorWindow
{
public:
    explicit TestWindow(juce::ZebAudioProcessor& owner) : processor(owner)
    {
        processor.windowRingA.setConsumerActive(true);
        processor.windowRingB.setConsumerActive(true);
    }
    ~TestWindow() override
    {
        processor.windowRingA.setConsumerActive(false);
        processor.windowRingB.setConsumerActive(false);
    }

    void drain()
    {
        processor.windowRingA.drain(this);
        processor.windowRingB.drain(this);
    }

    ZebTempoRecord& getTempoRecord() override { return tempo; }
    void playbackStarted() override { events.push_back("started"); }
    void hostPositionChanged(double ppq, double bpm) override
    {
        events.push_back("position " + std::to_string(ppq) + " " + std::to_string(bpm));
    }
    void resetVisualisations() override { events.push_back("reset"); }

    juce::ZebAudioProcessor& processor;
    ZebTempoRecord tempo;
    std::vector<std::string> events;
};

// A stereo signal that differs between the channels, so crossfeed and channel swaps show.
inline void fillSignal(juce::AudioBuffer<float>& buffer, int firstSample)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const double t = static_cast<double>(firstSample + i);
        buffer.setSample(0, i, static_cast<float>(0.5 * std::sin(0.031 * t)));
        buffer.setSample(1, i, static_cast<float>(0.3 * std::sin(0.17 * t + 1.0)));
    }
}

class ProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = newTemporaryFolder("zeb-processor-home");
        processor = std::make_unique<juce::ZebAudioProcessor>(locations());
    }

    void TearDown() override
    {
        processor.reset();
        home.deleteRecursively();
    }

    // The user file in the home folder; the factory file in a bundle there, absent unless written.
    ZebPresetLocations locations() const
    {
        return {userPresetFileIn(home), home.getChildFile("Bundle.vst3/Contents/Resources/ZevPresets.json")};
    }

    juce::ZebAudioParameter& parameter(unsigned index) const { return *processor->getParameterArray()[index]; }
    void setPlain(unsigned index, float plain) const { parameter(index).setValue(normalisedValueFromPlain(index, plain)); }

    // Blocks of the given size with the test signal, as the host would send them; returns what came out.
    std::vector<std::vector<float>> run(int blocks, int blockSize, bool bypassed = false)
    {
        std::vector<std::vector<float>> output(2);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            juce::AudioBuffer<float> buffer(2, blockSize);
            fillSignal(buffer, sample);
            sample += blockSize;
            if (bypassed)
                processor->processBlockBypassed(buffer, midi);
            else
                processor->processBlock(buffer, midi);
            for (int c = 0; c < 2; ++c)
                output[static_cast<std::size_t>(c)].insert(output[static_cast<std::size_t>(c)].end(),
                                                           buffer.getReadPointer(c), buffer.getReadPointer(c) + blockSize);
        }
        return output;
    }

    // The test signal from sample first on, count samples per channel.
    static std::vector<std::vector<float>> signal(int first, int count)
    {
        juce::AudioBuffer<float> buffer(2, count);
        fillSignal(buffer, first);
        return {{buffer.getReadPointer(0), buffer.getReadPointer(0) + count},
                {buffer.getReadPointer(1), buffer.getReadPointer(1) + count}};
    }

    juce::File home;
    std::unique_ptr<juce::ZebAudioProcessor> processor;
    int sample = 0;
};
} // namespace processortest
