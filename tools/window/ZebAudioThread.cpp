/*
 * Runs a processor in real time, paced by the steady clock: a thread fills a stereo buffer with a
 * test signal, has the processor work on it and sleeps until the next block is due. Signal changes
 * and MIDI messages wait in atomics that the loop reads once per block, so no lock is taken.
 */
#include "tools/window/ZebAudioThread.h"

#include <algorithm>
#include <chrono>

ZebAudioThread::ZebAudioThread(juce::AudioProcessor& processor_, double sampleRate, int blockSize, ZebTestSignal signal)
    : processor(processor_), blockSeconds(blockSize / sampleRate), buffer(2, blockSize), generator(signal, sampleRate),
      playing(signal), pendingSignal(signal), thread([this] { run(); })
{
    // Room for a message before the thread runs, so that it never allocates.
    midi.ensureSize(16);
}

ZebAudioThread::~ZebAudioThread()
{
    // Must come before the join, which waits for the loop to see it after its current block.
    running.store(false);
    thread.join();
}

bool ZebAudioThread::sendMidi(const juce::MidiMessage& message)
{
    const juce::uint8* bytes = message.getRawData();
    // Bit 24 marks the slot as full, since zero means empty: 90 3C 64 (hex) packs to 0x01643C90.
    std::uint32_t packed = 1u << 24;
    for (int i = 0; i < std::min(message.getRawDataSize(), 3); ++i)
        packed |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    std::uint32_t none = 0;
    // Fails, leaving the earlier message in place, while the loop has not yet taken it.
    return pendingMidi.compare_exchange_strong(none, packed);
}

void ZebAudioThread::run()
{
    // Named for the window's benchmark, which tells this thread's time from the window's.
    juce::Thread::setCurrentThreadName(audioThreadName);
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(blockSeconds));
    auto next = Clock::now();
    while (running.load())
    {
        const juce::ScopedNoDenormals noDenormals;
        if (const ZebTestSignal next = pendingSignal.load(); next != playing)
        {
            generator.setSignal(next);
            playing = next;
        }
        generator.fill(buffer);
        midi.clear();
        if (const std::uint32_t packed = pendingMidi.exchange(0); packed != 0)
        {
            const juce::uint8 bytes[] = {static_cast<juce::uint8>(packed), static_cast<juce::uint8>(packed >> 8),
                                         static_cast<juce::uint8>(packed >> 16)};
            // The length comes from the status byte, so a two-byte message goes without its
            // padding zero.
            midi.addEvent(bytes, juce::MidiMessage::getMessageLengthFromFirstByte(bytes[0]), 0);
        }
        processor.processBlock(buffer, midi);
        blocks.fetch_add(1);
        // Counted from the last deadline, not from now, so that lateness does not add up.
        next += period;
        const auto now = Clock::now();
        // More than a few periods late: start counting again from now.
        if (now > next + 4 * period)
            next = now;
        std::this_thread::sleep_until(next);
    }
}
