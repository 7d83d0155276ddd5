// The product sketch's widgets and meter streams: the drawing order, the channel counts and frames
// each stream's store is built with, which widget each stream feeds, and how many messages a
// store holds before the hub drops blocks.

#include "ui/sketches/KRN0001ZebSketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace product_sketch_tests {

namespace
{
// Mono in, stereo out, an oversampled engine: each count and size tells which field it came from.
ZevSketchAudioParams monoToStereo()
{
    ZevSketchAudioParams params = defaultSketchAudioParams();
    params.inputChannels = 1;
    params.outputChannels = 2;
    params.outerBlockSize = 256;
    params.innerBlockSize = 1024;
    params.outerSampleRate = 48000.0;
    params.innerSampleRate = 192000.0;
    return params;
}

KRNArrayM<float> constantBlock(std::vector<float> channelValues, unsigned frames)
{
    KRNArrayM<float> block(static_cast<unsigned>(channelValues.size()), frames);
    for (unsigned c = 0; c < channelValues.size(); ++c)
        for (unsigned i = 0; i < frames; ++i)
            block[c][i] = channelValues[c];
    return block;
}

struct ProductSketch
{
    MeterMessaging hub{3};
    KRN0001ZebSketch sketch{{}, monoToStereo(), &hub};
};

// Frames of the sketch on a 1 kHz tone at half scale: each takes four engine blocks (a 60th of a
// second at 192 kHz) on every stream, delivered as the host delivers them, then prepares the
// widgets as a frame does.
void playTone(ProductSketch& product, int frames)
{
    constexpr unsigned n = 1024;
    KRNArrayM<float> block(2, n);
    for (int f = 0; f < frames; ++f)
    {
        for (int b = 0; b < 4; ++b)
        {
            const int first = (f * 4 + b) * static_cast<int>(n);
            for (unsigned i = 0; i < n; ++i)
            {
                const float s = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 1000.0f *
                                                static_cast<float>(first + static_cast<int>(i)) / 192000.0f);
                block[0][i] = s;
                block[1][i] = 0.5f * s;
            }
            for (const unsigned stream : {0u, 1u, 2u})
                product.hub.push(stream, block, n);
        }
        product.hub.deliverToListeners();
        product.sketch.prepareSoftwareFrame(1.0f, true);
    }
}

void setMetering(ProductSketch& product, bool on)
{
    if (on)
        product.sketch.resetMeters();
    for (const auto& widget : product.sketch.widgets)
        widget->metering = on;
}

float loudestBin(const KRNStereoscope& stereoscope)
{
    return *std::max_element(stereoscope.levelState.data(),
                             stereoscope.levelState.data() + stereoscope.levelState.size());
}
} // namespace

TEST(ProductSketch, WidgetsCompositeBackgroundFirstAndTheResponseViewOverTheGoniometer)
{
    ProductSketch product;
    const KRN0001ZebSketch& sketch = product.sketch;
    const std::vector<KRNSketch*> expected{sketch.levelMeter.get(),       sketch.stereoscopeBackground.get(),
                                           sketch.crossfeedDiagram.get(), sketch.stereoscope.get(),
                                           sketch.goniometer.get(),       sketch.frequencyResponse.get()};
    std::vector<KRNSketch*> order;
    for (const auto& widget : sketch.widgets)
        order.push_back(widget.get());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(sketch.levelMeter->sketchId, 1);
    EXPECT_EQ(sketch.crossfeedDiagram->sketchId, 0);
    EXPECT_EQ(sketch.stereoscope->sketchId, 0);
    EXPECT_EQ(sketch.stereoscopeBackground->sketchId, 0);
    EXPECT_EQ(sketch.goniometer->sketchId, 2);
    EXPECT_EQ(sketch.frequencyResponse->sketchId, 2);
    // The Sidebar starts with the goniometer; its response view has the grid.
    for (const auto& layer : sketch.frequencyResponse->layers)
        EXPECT_TRUE(layer.hidden);
    for (const auto& layer : sketch.goniometer->layers)
        EXPECT_FALSE(layer.hidden);
    EXPECT_TRUE(sketch.frequencyResponse->showGrid);
}

TEST(ProductSketch, EachMeterStreamGetsAStoreOfEngineBlocksWithItsChannelCount)
{
    ProductSketch product;
    struct Case
    {
        unsigned stream;
        unsigned channels;
    };
    // The level on the input count, the stereoscope and the goniometer on the output count.
    for (const Case c : {Case{0, 2}, Case{1, 1}, Case{2, 2}})
    {
        const MeterMessaging::Fifo* fifo = product.hub.fifo(c.stream);
        ASSERT_NE(fifo, nullptr) << c.stream;
        EXPECT_EQ(fifo->capacity(), 46u) << c.stream;
        for (unsigned i = 0; i < fifo->capacity(); ++i)
        {
            ASSERT_EQ(fifo->item(i).samples->numChannels(), c.channels) << c.stream;
            ASSERT_EQ(fifo->item(i).samples->numFrames(), 1024u) << c.stream;
        }
    }
    for (const unsigned stream : {0u, 1u, 2u})
        EXPECT_TRUE(product.hub.isSlotInUse(stream, 0)) << stream;
}

TEST(ProductSketch, EachStreamFeedsItsWidget)
{
    ProductSketch product;
    product.hub.reopen();
    product.hub.push(0, constantBlock({0.75f, -0.0625f}, 1024), 1024);
    product.hub.push(1, constantBlock({0.5f}, 1024), 1024);
    product.hub.push(2, constantBlock({0.25f, -0.125f}, 1024), 1024);
    product.hub.deliverToListeners();

    EXPECT_NEAR(product.sketch.levelMeter->targetLevel, 20.0f * std::log10(0.5f), 1e-4f);
    const KRNGoniometer& goniometer = *product.sketch.goniometer;
    const unsigned newest = goniometer.windowSize - 1;
    EXPECT_EQ(goniometer.sampleWindow.read(0)[newest], 0.25f);
    EXPECT_EQ(goniometer.sampleWindow.read(1)[newest], -0.125f);
    const KRNStereoscope& stereoscope = *product.sketch.stereoscope;
    const unsigned latest = stereoscope.sampleWindow.fillCount() - 1;
    EXPECT_EQ(stereoscope.sampleWindow.read(0)[latest], 0.75f);
    EXPECT_EQ(stereoscope.sampleWindow.read(1)[latest], -0.0625f);
}

TEST(ProductSketch, AStoreHoldsFortyFiveBlocksAndCountsThemAcrossTheWrap)
{
    ProductSketch product;
    product.hub.reopen();
    const KRNArrayM<float> block = constantBlock({0.5f}, 1024);
    for (int i = 0; i < 45; ++i)
        product.hub.push(1, block, 1024);
    const MeterMessaging::Fifo& fifo = *product.hub.fifo(1);
    EXPECT_EQ(fifo.size(), 45u);
    EXPECT_FALSE(product.hub.hasOverflowed());
    product.hub.push(1, block, 1024);
    EXPECT_EQ(fifo.size(), 45u);
    EXPECT_TRUE(product.hub.hasOverflowed());

    product.hub.deliverToListeners();
    EXPECT_TRUE(fifo.isEmpty());
    // Read and write now stand at 45 of 46: three more blocks take the write index past the end.
    for (int i = 0; i < 3; ++i)
        product.hub.push(1, block, 1024);
    EXPECT_EQ(fifo.size(), 3u);
    product.hub.deliverToListeners();
    EXPECT_TRUE(fifo.isEmpty());
}

// With metering off none of the meters' layers is drawn, and the meters analyse nothing of a
// tone that reaches them: the stereoscope's levels stay at the floor with no dots, the goniometer
// traces no points and the level bar stays at the bottom of its range. Metering on again, the same
// tone moves all three.
TEST(ProductSketch, WithMeteringOffTheMetersAnalyseNothing)
{
    ProductSketch product;
    product.hub.reopen();
    const KRN0001ZebSketch& sketch = product.sketch;
    const float floor = loudestBin(*sketch.stereoscope);
    const float lowest = sketch.levelMeter->rangeLow;

    setMetering(product, false);
    playTone(product, 30);
    EXPECT_EQ(loudestBin(*sketch.stereoscope), floor);
    EXPECT_EQ(sketch.stereoscope->dotCount, 0u);
    EXPECT_EQ(sketch.goniometer->pointCount, 0u);
    EXPECT_EQ(sketch.levelMeter->currentLevel, lowest);

    setMetering(product, true);
    playTone(product, 30);
    EXPECT_GT(loudestBin(*sketch.stereoscope), -20.0f);
    EXPECT_GT(sketch.goniometer->pointCount, 0u);
    EXPECT_GT(sketch.levelMeter->currentLevel, -10.0f);
}

}  // namespace product_sketch_tests
