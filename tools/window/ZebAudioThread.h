#pragma once

// The window host's audio thread: runs the processor's blocks one block period apart, as an audio
// device's callback does, with the test signal as input. Blocks that fall behind are not made up
// for (a device drops them too), so a slow window never makes the audio thread race.

#include "tools/window/ZebTestSignal.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <thread>

class ZebAudioThread
{
public:
    // The thread's name, as /proc shows it.
    static constexpr const char* audioThreadName = "host audio";

    // Starts at once; the processor must be prepared for the rate and block size.
    ZebAudioThread(juce::AudioProcessor& processor, double sampleRate, int blockSize, ZebTestSignal signal);
    // Stops after the block that runs.
    ~ZebAudioThread();
    ZebAudioThread(const ZebAudioThread&) = delete;
    ZebAudioThread& operator=(const ZebAudioThread&) = delete;

    std::uint64_t blocksRun() const { return blocks.load(); }
    // The signal of the blocks from the next one on, continuing the tone's phase.
    void setSignal(ZebTestSignal signal) { pendingSignal.store(signal); }
    // A short MIDI message (up to three bytes) at the start of a coming block, as a MIDI input
    // delivers it; false while the one sent before still waits for its block.
    bool sendMidi(const juce::MidiMessage& message);

private:
    void run();

    juce::AudioProcessor& processor;
    const double blockSeconds;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    ZebTestSignalGenerator generator;
    ZebTestSignal playing;
    std::atomic<ZebTestSignal> pendingSignal;
    // The waiting message's bytes with a fourth byte of 1; 0 while none waits.
    std::atomic<std::uint32_t> pendingMidi{0};
    std::atomic<bool> running{true};
    std::atomic<std::uint64_t> blocks{0};
    std::thread thread;
};
