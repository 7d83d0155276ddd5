// The sketch host in a real OpenGL window (Xvfb, Mesa's software rasteriser), driven the way the
// editor's renderer drives it: a new context, frames and the context's closing.

#include "testing/Deadlines.h"
#include "ui/foundation/tests/support/GLTestWindow.h"
#include "ui/foundation/tests/support/TestDisplay.h"
#include "ui/sketches/tests/SketchTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace sketch_gl_tests
{

using namespace juce::gl;

namespace
{
constexpr int windowWidth = 736;
constexpr int windowHeight = 382;
constexpr auto meterDeadline = std::chrono::seconds(2);

// A window whose renderer runs the host's frame steps in the editor's order.
class SketchWindow : private juce::OpenGLRenderer
{
public:
    SketchWindow(ZebSketchPublic& sketchHost, std::shared_ptr<const ZevSketchAudioParams> record)
        : host(sketchHost), pendingRecord(std::move(record))
    {
        window.setOpaque(true);
        window.setBounds(0, 0, windowWidth, windowHeight);
        window.addToDesktop(0);
        window.setVisible(true);
        context.setOpenGLVersionRequired(juce::OpenGLContext::openGL3_2);
        context.setComponentPaintingEnabled(false);
        context.setContinuousRepainting(true);
        context.setRenderer(this);
        attach();
    }

    ~SketchWindow() override { context.detach(); }

    void attach()
    {
        created = false;
        context.attachTo(window);
        runMessagesUntil([this] { return created.load() && frames.load() > 0; }, "the first sketch frame");
    }

    void detach() { context.detach(); }

    // Waits for frames rendered after this call.
    void waitForFrames(int count)
    {
        const int target = frames.load() + count;
        runMessagesUntil([&] { return frames.load() >= target; }, "sketch frames");
    }

    // The framebuffer of the next frame.
    RGBAImage capture()
    {
        captured = false;
        captureRequested = true;
        runMessagesUntil([this] { return captured.load(); }, "a captured frame");
        return lastFrame;
    }

    std::atomic<int> frames{0};

private:
    void newOpenGLContextCreated() override
    {
        host.openGLContextCreated();
        frames = 0;
        created = true;
        wakeMessageLoop();
    }

    void renderOpenGL() override
    {
        // The processor publishes its record once; the host keeps passing the latest it got.
        host.takeAudioConfiguration(std::exchange(pendingRecord, nullptr));
        host.deliverMeters();
        glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (frames.load() == 0)
            host.surfacesNeedResize = true;
        host.renderSketch(context, 1.0f);
        host.compositeSketch(context);
        if (captureRequested.exchange(false))
        {
            lastFrame = GLTestWindow::readPixels(0, 0, windowWidth, windowHeight);
            captured = true;
        }
        frames.fetch_add(1);
        wakeMessageLoop();
    }

    void openGLContextClosing() override { host.releaseGLResources(); }

    RGBAImage lastFrame;
    std::atomic<bool> captureRequested{false};
    std::atomic<bool> captured{false};

    ZebSketchPublic& host;
    std::shared_ptr<const ZevSketchAudioParams> pendingRecord;
    juce::Component window;
    juce::OpenGLContext context;
    std::atomic<bool> created{false};
};

// Blocks of a steady low level pushed into the hub's stream 1 from a thread of its own, as the audio
// thread does. Not silence: the hub takes no more of that once a listener has had 2.7 s of it, which
// a fast feed pushes in a few milliseconds, and the stream would go quiet before the test looks.
class MeterFeed
{
public:
    explicit MeterFeed(std::shared_ptr<MeterMessaging> meters) : hub(std::move(meters))
    {
        thread = std::thread([this] {
            KRNArrayM<float> block(2, 64);
            for (unsigned int c = 0; c < block.numChannels(); ++c)
                std::fill(block[c], block[c] + block.numFrames(), 0.1f);
            while (!stop.load())
            {
                hub->push(1, block, 64);
                std::this_thread::yield();
            }
        });
    }
    ~MeterFeed()
    {
        stop = true;
        thread.join();
    }

private:
    std::shared_ptr<MeterMessaging> hub;
    std::atomic<bool> stop{false};
    std::thread thread;
};

std::shared_ptr<const ZevSketchAudioParams> recordWith(const std::shared_ptr<MeterMessaging>& hub)
{
    auto record = std::make_shared<ZevSketchAudioParams>(defaultSketchAudioParams());
    record->meterHub = hub;
    return record;
}
} // namespace

TEST(SketchGLWindow, MetersFlowAgainAfterTheContextIsRebuilt)
{
    testDisplay();
    const auto hub = std::make_shared<MeterMessaging>(3);
    std::atomic<int> messages{0};
    SketchHostFixture fixture([&](const std::shared_ptr<MeterMessaging>& meters) {
        meters->addListener(
            1, [&](const MeterData&) { messages.fetch_add(1); }, 2, 64);
        return std::vector<std::shared_ptr<KRNSketch>>{
            std::make_shared<ProbeWidget>(0, std::vector<gfx::Color>{0xff3060c0})};
    });
    fixture.host.metering.set(true);
    const MeterFeed feed(hub);
    SketchWindow window(fixture.host, recordWith(hub));

    runMessagesUntil([&] { return messages.load() > 0; }, "meter messages", meterDeadline);
    window.detach();
    window.attach();
    const int beforeRebuild = messages.load();
    runMessagesUntil([&] { return messages.load() > beforeRebuild; }, "meter messages after the rebuild",
                     meterDeadline);
    EXPECT_EQ(fixture.sketchesMade, 2);

    window.waitForFrames(2);
    const RGBAImage frame = window.capture();
    saveTestImage(frame);
    // The widget's area shows its layer (Stereo Field at 120, 0).
    const auto& inside = frame.at(200, 100);
    EXPECT_EQ(inside[0], 0x30);
    EXPECT_EQ(inside[1], 0x60);
    EXPECT_EQ(inside[2], 0xc0);
}

TEST(SketchGLWindow, WidgetThatThrowsOnRasterRoadIsLeftOutAndFramesGoOn)
{
    testDisplay();
    auto failing = std::make_shared<ProbeWidget>(0, std::vector<gfx::Color>{0xffff0000});
    auto working = std::make_shared<ProbeWidget>(2, std::vector<gfx::Color>{0xff00ff00});
    failing->failing = true;
    // The raster road: the "Reduced" acceleration setting.
    SketchHostFixture fixture(
        [&](const std::shared_ptr<MeterMessaging>&) {
            return std::vector<std::shared_ptr<KRNSketch>>{failing, working};
        },
        false);
    fixture.host.metering.set(true);
    SketchWindow window(fixture.host, recordWith(nullptr));
    window.waitForFrames(3);

    const RGBAImage frame = window.capture();
    saveTestImage(frame);
    EXPECT_TRUE(fixture.host.getSketch()->failedWidgets.contains(0));
    const auto& sidebar = frame.at(480, 80);
    EXPECT_EQ(sidebar[1], 0xff);
    EXPECT_EQ(sidebar[0], 0x00);
    // The failed widget's area shows the cleared window.
    const auto& stereoField = frame.at(200, 100);
    EXPECT_EQ(stereoField[0], 0x33);
    EXPECT_EQ(stereoField[1], 0x33);
}

} // namespace sketch_gl_tests
