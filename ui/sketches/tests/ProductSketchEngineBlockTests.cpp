// The product sketch's stores against the real engine: whatever block the host plays, the engine's
// pushes stay within the messages the sketch registered (guard words after every message's
// samples), and the meters get the engine's blocks.

#include "plugin/ZebAudioProcessor.h"
#include "product/ParameterIndex.h"
#include "product/ParameterMapping.h"
#include "testing/TemporaryFolder.h"
#include "ui/sketches/KRN0001ZebSketch.h"
#include "ui/sketches/tests/GuardedAllocations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace product_sketch_engine_block_tests {

namespace
{
constexpr int announcedBlock = 512;

struct Case
{
    std::string name;
    bool highQuality;
    // The blocks the host plays after announcing 512.
    int playedBlock;
};

// The processor as a host prepares it, with its presets in a folder of the test's own.
struct PreparedProcessor
{
    explicit PreparedProcessor(bool highQuality)
    {
        processor.getParameterArray()[ParameterIndex::hqMode]->setValue(highQuality ? 1.0f : 0.0f);
        processor.prepareToPlay(48000.0, announcedBlock);
    }
    ~PreparedProcessor() { home.deleteRecursively(); }

    // Plays blocks of a sine; the last status the processor published meanwhile, if any.
    std::shared_ptr<const ZebAudioParamsForUI> play(int blocks, int size)
    {
        std::shared_ptr<const ZebAudioParamsForUI> latest;
        juce::AudioBuffer<float> buffer(2, size);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < size; ++i)
                    buffer.setSample(c, i, std::sin(0.1f * static_cast<float>(b * size + i)));
            processor.processBlock(buffer, midi);
            if (auto status = processor.statusBuffer1.take())
                latest = std::move(status);
        }
        return latest;
    }

    juce::File home = newTemporaryFolder("zeb-sketch-engine");
    juce::ZebAudioProcessor processor{ZebPresetLocations{
        userPresetFileIn(home), home.getChildFile("Bundle.vst3/Contents/Resources/ZevPresets.json")}};
};

// Every message of the stream's store: its samples' guard words are intact.
void expectGuardsIntact(const MeterMessaging& hub, unsigned stream, const std::string& when)
{
    const MeterMessaging::Fifo& fifo = *hub.fifo(stream);
    for (unsigned i = 0; i < fifo.capacity(); ++i)
        ASSERT_TRUE(GuardedAllocations::guardsIntact((*fifo.item(i).samples)[0]))
            << "stream " << stream << ", message " << i << ", " << when;
}
} // namespace

TEST(ProductSketchEngineBlocks, PushesStayWithinTheRegisteredMessages)
{
    const std::vector<Case> cases{
        {"a high-quality engine", true, announcedBlock},
        {"a host block larger than announced, high quality", true, 3 * announcedBlock + 17},
        {"a host block larger than announced", false, 2 * announcedBlock + 5},
    };
    // The high-quality engine shows in the latency it reports.
    const int normalLatency = PreparedProcessor(false).processor.getLatencySamples();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PreparedProcessor prepared(c.highQuality);
        std::shared_ptr<const ZebAudioParamsForUI> status;
        for (int attempt = 0;
             attempt < 100 && (status == nullptr || (status->latency != normalLatency) != c.highQuality); ++attempt)
            if (auto published = prepared.play(1, announcedBlock))
                status = std::move(published);
        ASSERT_NE(status, nullptr);
        ASSERT_EQ(status->latency != normalLatency, c.highQuality);
        const std::shared_ptr<MeterMessaging> hub = status->meterHub.lock();
        ASSERT_NE(hub, nullptr);

        std::unique_ptr<KRN0001ZebSketch> sketch;
        {
            const GuardedAllocations guarded;
            sketch = std::make_unique<KRN0001ZebSketch>(ZebSketchAbstract::Settings{}, *status, hub.get());
        }
        hub->reopen();
        for (const unsigned stream : {0u, 1u, 2u})
            expectGuardsIntact(*hub, stream, "before playing");

        for (int round = 0; round < 20; ++round)
        {
            prepared.play(2, c.playedBlock);
            hub->deliverToListeners();
        }
        for (const unsigned stream : {0u, 1u, 2u})
        {
            expectGuardsIntact(*hub, stream, "after playing");
            const MeterMessaging::Fifo& fifo = *hub->fifo(stream);
            for (unsigned i = 0; i < fifo.capacity(); ++i)
                EXPECT_LE(fifo.item(i).numFrames, static_cast<unsigned>(status->innerBlockSize));
        }
        // The meter left its rest: it got the engine's blocks.
        EXPECT_GT(sketch->levelMeter->targetLevel, sketch->levelMeter->rangeLow);
    }
}

}  // namespace product_sketch_engine_block_tests
