// Meter messages from the hub to the widgets' listeners, as the host delivers them each frame.

#include "ui/sketches/tests/SketchTestSupport.h"

#include <gtest/gtest.h>

namespace meter_intake_tests {

namespace
{
constexpr unsigned frames = 64;

// A sketch whose widget listens to streams 0 and 1 and records the first sample of every
// message, per stream.
struct MeteredHost
{
    MeteredHost()
        : fixture([this](const std::shared_ptr<MeterMessaging>& hub) {
              for (unsigned stream : {0u, 1u})
                  hub->addListener(
                      stream,
                      [this, stream](const MeterData& data) {
                          const auto& message = dynamic_cast<const MeterMessaging::Message&>(data);
                          delivered[stream].push_back((*message.samples)[0][0]);
                      },
                      2, frames);
              return std::vector<std::shared_ptr<KRNSketch>>{
                  std::make_shared<ProbeWidget>(0, std::vector<gfx::Color>{})};
          })
    {
        auto record = std::make_shared<ZevSketchAudioParams>(defaultSketchAudioParams());
        record->meterHub = hub;
        fixture.host.takeAudioConfiguration(record);
    }

    void push(unsigned stream, float first)
    {
        block[0][0] = first;
        hub->push(stream, block, frames);
    }

    std::shared_ptr<MeterMessaging> hub = std::make_shared<MeterMessaging>(3);
    std::vector<float> delivered[2];
    SketchHostFixture fixture;
    KRNArrayM<float> block{2, frames};
};
} // namespace

TEST(SketchMeterIntake, WithoutOverflowAllMessagesArriveInOrder)
{
    MeteredHost metered;
    for (int i = 1; i <= 5; ++i)
        metered.push(1, static_cast<float>(i));
    metered.fixture.host.deliverMeters();
    EXPECT_EQ(metered.delivered[1], (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(metered.delivered[0].empty());
}

TEST(SketchMeterIntake, AfterOverflowOnlyNewestMessageOfEachStreamArrives)
{
    MeteredHost metered;
    // Stream 0 overflows: more blocks than its store holds.
    for (unsigned i = 0; i <= MeterMessaging::fifoCapacity; ++i)
        metered.push(0, static_cast<float>(100 + i));
    for (int i = 1; i <= 5; ++i)
        metered.push(1, static_cast<float>(i));
    ASSERT_TRUE(metered.hub->hasOverflowed());

    metered.fixture.host.deliverMeters();
    EXPECT_EQ(metered.delivered[1], (std::vector<float>{5}));
    ASSERT_EQ(metered.delivered[0].size(), 1u);
    EXPECT_FALSE(metered.hub->hasOverflowed());

    // The next frame delivers normally again.
    metered.push(1, 6.0f);
    metered.push(1, 7.0f);
    metered.fixture.host.deliverMeters();
    EXPECT_EQ(metered.delivered[1], (std::vector<float>{5, 6, 7}));
}

TEST(SketchMeterIntake, StreamWithoutListenersIsLeftEmpty)
{
    MeteredHost metered;
    metered.push(2, 1.0f);
    metered.push(1, 1.0f);
    metered.fixture.host.deliverMeters();
    const auto* fifo = metered.hub->fifo(2);
    EXPECT_TRUE(fifo == nullptr || fifo->isEmpty());
    EXPECT_TRUE(metered.hub->fifo(1)->isEmpty());
}

TEST(SketchMeterIntake, ClosingTheContextStopsDeliveryUntilTheSketchIsRebuilt)
{
    MeteredHost metered;
    metered.fixture.host.releaseGLResources();
    metered.push(1, 1.0f);
    metered.fixture.host.deliverMeters();
    EXPECT_TRUE(metered.delivered[1].empty());

    // A new context: the frame passes the last record again.
    metered.fixture.host.openGLContextCreated();
    metered.fixture.host.takeAudioConfiguration(nullptr);
    metered.push(1, 2.0f);
    metered.fixture.host.deliverMeters();
    EXPECT_EQ(metered.delivered[1], (std::vector<float>{2}));
}

// With metering off the meters show nothing: blocks the processor keeps pushing ask for no frame
// on the software road and reach no listener; metering on again, they do both.
TEST(SketchMeterIntake, WithMeteringOffBlocksAskForNoFrameAndReachNoListener)
{
    MeteredHost metered;
    ZebSketchPublic& host = metered.fixture.host;
    auto window = gfx::Surface::MakeRaster(736, 382);
    // Ticks until the host repaints nothing, each repaint painted as the window paints it.
    const auto settle = [&] {
        for (int tick = 0; tick < 10 && host.softwareTick(nullptr); ++tick)
            host.paintSketch(*window->getCanvas(), 1.0f);
        return !host.softwareTick(nullptr);
    };

    host.metering.set(false);
    ASSERT_TRUE(settle());
    metered.push(1, 1.0f);
    EXPECT_FALSE(host.hasPendingWork());
    EXPECT_FALSE(host.softwareTick(nullptr));
    EXPECT_TRUE(metered.delivered[1].empty());

    host.metering.set(true);
    ASSERT_TRUE(settle());
    metered.push(1, 2.0f);
    EXPECT_TRUE(host.hasPendingWork());
    EXPECT_TRUE(host.softwareTick(nullptr));
    EXPECT_EQ(metered.delivered[1].back(), 2.0f);
}

}  // namespace meter_intake_tests
