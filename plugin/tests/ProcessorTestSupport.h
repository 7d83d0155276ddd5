#pragma once

// A processor on preset files in a temporary home folder, a play head the test sets, a window
// that records what its jobs do, stereo test signals and a host's audio thread.

#include "plugin/ZebAudioProcessor.h"
#include "product/ParameterMapping.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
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
    void playbackStarted() override { events.emplace_back("started"); }
    void hostPositionChanged(double ppq, double bpm) override
    {
        events.emplace_back("position " + std::to_string(ppq) + " " + std::to_string(bpm));
    }
    void resetVisualisations() override { events.emplace_back("reset"); }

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

// A host's audio thread: stereo blocks of the test signal, one after another until it is stopped.
// What a block does with its buffer and an empty MIDI buffer is the test's.
class AudioThread
{
public:
    using Block = std::function<void(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int index)>;

    AudioThread(int blockSize, Block block)
        : thread([this, blockSize, block = std::move(block)] {
              juce::AudioBuffer<float> buffer(2, blockSize);
              juce::MidiBuffer midi;
              for (int index = 0; !stopping.load(); ++index)
              {
                  midi.clear();
                  fillSignal(buffer, index * blockSize);
                  block(buffer, midi, index);
                  count.fetch_add(1);
              }
          })
    {
    }
    ~AudioThread() { stop(); }

    void stop()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
    }
    int blocks() const { return count.load(); }

private:
    std::atomic<bool> stopping{false};
    std::atomic<int> count{0};
    std::thread thread;
};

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
    void setPlain(unsigned index, float plain) const
    {
        parameter(index).setValue(normalisedValueFromPlain(index, plain));
    }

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
                                                           buffer.getReadPointer(c),
                                                           buffer.getReadPointer(c) + blockSize);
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
