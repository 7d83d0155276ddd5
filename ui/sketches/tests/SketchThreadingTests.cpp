// The host used from two threads at once, as the window uses it: input, pending values and
// parameter values on the message thread while frames (and sketch replacements) run on the
// frame thread. Meant to be run under ThreadSanitizer too.

#include "testing/Deadlines.h"
#include "ui/sketches/tests/SketchTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace sketch_threading_tests {

TEST(SketchThreading, InputAndFramesOnTwoThreadsKeepEveryHandOver)
{
    SketchHostFixture fixture([](const std::shared_ptr<MeterMessaging>&) {
        auto widget = std::make_shared<ProbeWidget>(0, std::vector<gfx::Color>{0xff204060});
        widget->parameter = 1;
        return std::vector<std::shared_ptr<KRNSketch>>{widget};
    });
    ZebSketchPublic& host = fixture.host;
    host.metering.set(true);
    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};

    std::thread frameThread([&] {
        auto window = gfx::Surface::MakeRaster(736, 382);
        auto params = defaultSketchAudioParams();
        while (!stop.load())
        {
            // Now and then a new configuration replaces the sketch under the host's mutex.
            if (frames.load() % 8 == 0)
            {
                params.latency = frames.load() % 16;
                host.createSketch({}, params);
            }
            host.paintSketch(*window->getCanvas(), 1.0f);
            frames.fetch_add(1);
        }
    });

    constexpr int rounds = 400;
    // Frames keep coming while the message thread works; checked once the frame thread is joined.
    bool framesWentOn = true;
    for (int round = 1; round <= rounds && framesWentOn; ++round)
    {
        const juce::Point<float> from{200, 100};
        const juce::Point<float> to{200.0f + static_cast<float>(round % 50), 120};
        host.dispatchMouse(SketchMouse::move, fixture.mouse(from, from));
        host.dispatchMouse(SketchMouse::down, fixture.mouse(from, from));
        host.dispatchMouse(SketchMouse::drag, fixture.mouse(to, from));
        host.dispatchMouse(SketchMouse::up, fixture.mouse(to, from));
        host.language.set(round % 10);
        host.setSketchControlState(0, 5, round % 2 == 0);
        const float value = static_cast<float>(round) / rounds;
        host.setParameterValues(2, value, value);
        // Keep both threads interleaving.
        if (round % 50 == 0)
        {
            const int seen = frames.load();
            framesWentOn = pollUntil([&] { return frames.load() >= seen + 2; });
        }
    }
    const int seen = frames.load();
    framesWentOn = framesWentOn && pollUntil([&] { return frames.load() >= seen + 2; });
    stop = true;
    frameThread.join();
    ASSERT_TRUE(framesWentOn);

    // What the message thread handed over last is what the sketch has now.
    const std::lock_guard lock(host.mutex);
    ZebSketchAbstract& sketch = *host.getSketch();
    EXPECT_EQ(sketch.normalisedTargets[2], 1.0f);
    EXPECT_EQ(sketch.widgets[0]->language, rounds % 10);
    EXPECT_EQ(sketch.widgets[0]->controlState, rounds % 2 == 0);
    // Every drag opened one gesture and closed it.
    const HostListener& heard = fixture.processor.listener;
    EXPECT_EQ(heard.begins.size(), heard.ends.size());
    EXPECT_GT(fixture.sketchesMade, 1);
}

}  // namespace sketch_threading_tests
