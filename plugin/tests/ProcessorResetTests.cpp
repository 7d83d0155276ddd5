// A host may reset the processor from another thread while a block runs, as a VST3 host does
// when it stops processing: the reset waits for the block, a block that arrives meanwhile is
// skipped instead of waiting, and processing goes on once the reset is done.
#include "plugin/tests/ProcessorTestSupport.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace processor_reset_tests {

namespace
{
using namespace processortest;

using ProcessorReset = ProcessorTest;

TEST_F(ProcessorReset, ResetsWhileBlocksRunOnAnotherThread)
{
    constexpr int blockSize = 256;
    processor->prepareToPlay(48000.0, blockSize);
    TestWindow window(*processor);
    AudioThread audio(blockSize, [&](juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int) {
        processor->processBlock(buffer, midi);
    });

    constexpr int resets = 300;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; i < resets; ++i)
    {
        processor->reset();
        // The window takes the reset's job; some blocks run before the next reset.
        window.drain();
        const int before = audio.blocks();
        while (audio.blocks() < before + 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    audio.stop();

    EXPECT_EQ(std::count(window.events.begin(), window.events.end(), "reset"), resets);
    // Blocks are processed again, not skipped: a skipped block is silent.
    const auto output = run(4, blockSize);
    EXPECT_GT(*std::max_element(output[0].begin(), output[0].end()), 0.1f);
}
} // namespace

}  // namespace processor_reset_tests
