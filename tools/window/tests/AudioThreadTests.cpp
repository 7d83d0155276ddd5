// The host's audio thread: it plays the test signal through the processor block after block, and
// no faster than the audio device it stands for would ask (a block per block period).

#include "testing/Deadlines.h"
#include "testing/StandInProcessor.h"
#include "tools/window/ZebAudioThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace audio_thread_tests {

namespace
{
// Keeps the peak of the left input it saw.
class PeakProcessor : public StandInProcessor
{
public:
    PeakProcessor() : StandInProcessor(BusesProperties()) {}
    const juce::String getName() const override { return "peak"; }
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        peak.store(std::max(peak.load(), buffer.getMagnitude(0, 0, buffer.getNumSamples())));
    }

    std::atomic<float> peak{0.0f};
};
} // namespace

TEST(AudioThread, PlaysTheSignalAtTheBlockRate)
{
    PeakProcessor processor;
    // 4800 samples at 48 kHz: a block every 100 ms.
    const auto start = std::chrono::steady_clock::now();
    {
        ZebAudioThread audio(processor, 48000.0, 4800, ZebTestSignal::sine);
        ASSERT_TRUE(pollUntil([&] { return audio.blocksRun() >= 4; }));
        const auto run = static_cast<double>(audio.blocksRun());
        const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The first block runs at once, every further one a period later: never more.
        EXPECT_LE(run, 1.0 + elapsed / 0.1);
    }
    EXPECT_FLOAT_EQ(processor.peak.load(), 1.0f);
}

}  // namespace audio_thread_tests
