#include "tools/window/ZebAudioThread.h"

#include <chrono>

ZebAudioThread::ZebAudioThread(juce::AudioProcessor& processor_, double sampleRate, int blockSize, ZebTestSignal signal)
    : processor(processor_), blockSeconds(blockSize / sampleRate), buffer(2, blockSize), generator(signal, sampleRate),
      playing(signal), pendingSignal(signal), thread([this] { run(); })
{
}

ZebAudioThread::~ZebAudioThread()
{
    running.store(false);
    thread.join();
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
        processor.processBlock(buffer, midi);
        blocks.fetch_add(1);
        next += period;
        const auto now = Clock::now();
        // More than a few periods late: start counting again from now.
        if (now > next + 4 * period)
            next = now;
        std::this_thread::sleep_until(next);
    }
}
