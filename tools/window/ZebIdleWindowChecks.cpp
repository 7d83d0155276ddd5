// The window at rest: with nothing changing, or with metering off while a tone plays, it draws no
// frames and asks nothing of the X server on either road, and the first change after such a quiet
// spell is on screen by the first frame drawn after it; the road the window takes on Mesa's
// software rasteriser, as the diagnostics name it.

#include "product/ParameterIndex.h"
#include "testing/Deadlines.h"
#include "tools/ZebOfflineHost.h"
#include "tools/window/ZebMenuChecks.h"
#include "tools/window/ZebWindowChecks.h"
#include "ui/foundation/ZebUserPrefs.h"
#include "ui/foundation/tests/support/XRequestRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace
{
// The Amount slider on the canvas.
const juce::Rectangle<float> amountSlider{0, 36, 60, 129};
// Ticks in a row at rest without a frame that show that none are drawn: a second's worth at 60
// Hz. Counted, not timed: a starved window runs fewer ticks in a second, and a second without a
// frame would pass for rest while its meters still fall.
constexpr std::uint64_t quietTicks = 60;
// The span over which the requests at rest are read: two seconds' worth of ticks.
constexpr std::uint64_t recordedTicks = 120;
// The meters take the test signal's silence for 2.7 s before they rest, and their bars and
// scopes fall for some seconds more; Mesa's software rasteriser on a loaded machine is slow.
constexpr auto restDeadline = 3 * testDeadline;

// Waits until the window has run quietTicks ticks in a row at rest without drawing a frame; fails
// when it goes on drawing.
void waitForQuiet(ZebWindowCheckContext& check)
{
    std::uint64_t frames = check.editor().getFramesDrawn();
    std::uint64_t since = check.editor().getTicks();
    check.waitUntil(
        [&] {
            const std::uint64_t now = check.editor().getFramesDrawn();
            const std::uint64_t ticks = check.editor().getTicks();
            if (now != frames || !check.editor().isAtRest())
            {
                frames = now;
                since = ticks;
            }
            return ticks - since >= quietTicks;
        },
        "the window to stop drawing frames while nothing changes", restDeadline);
}

// A window at rest asks the X server nothing on its ticks: over a span of ticks at rest it draws
// no frame and its client sends no kind of request as many times as the window ticked (juce's
// tooltip window still asks where the pointer is a few times a second, and juce's watch over
// top-level windows now and then whether the host's window is minimised; their requests follow
// the clock, the ticks' would follow the ticks).
void aWindowAtRestAsksTheServerNothingOnItsTicks(ZebWindowCheckContext& check)
{
    waitForQuiet(check);
    XRequestRecorder recorder(reinterpret_cast<XWindowHandle>(check.host.getWindow().getPeer()->getNativeHandle()));
    const std::uint64_t ticksBefore = check.editor().getTicks();
    const std::uint64_t framesBefore = check.editor().getFramesDrawn();
    check.waitUntil([&] { return check.editor().getTicks() - ticksBefore >= recordedTicks; }, "ticks at rest",
                    restDeadline);
    const std::uint64_t ticks = check.editor().getTicks() - ticksBefore;
    const std::uint64_t frames = check.editor().getFramesDrawn() - framesBefore;
    const std::map<std::string, int> sent = recorder.stop();
    std::string sentText;
    for (const auto& [name, count] : sent)
        sentText += " " + name + " x" + std::to_string(count);
    EXPECT_EQ(frames, 0U) << "frames drawn at rest";
    for (const auto& [name, count] : sent)
        EXPECT_LT(static_cast<std::uint64_t>(count), ticks)
            << name << ": the window at rest sent in " << ticks << " ticks:" << sentText;
}

// With metering off a tone moves nothing on the screen: after the tone has reached the stereo
// field, the window comes to rest and asks the server nothing on its ticks while it plays on.
void aWindowWithMeteringOffRestsWhileATonePlays(ZebWindowCheckContext& check)
{
    const RGBAImage silent = check.settledPixels();
    check.host.getAudio().setSignal(ZebTestSignal::panned);
    // Forty pixels at 100 %: more than a focus ring's or a caret's change.
    check.waitUntil(
        [&] {
            return static_cast<float>(check.changedPixels(silent, check.pixels(), stereoField)) >
                   40.0f * check.zoom() * check.zoom();
        },
        "the tone in the stereo field");
    chooseFromMenu(check, preferencesItem, {"Enable Metering"});
    check.waitUntil(
        [&] { return check.editor().getPreferences().metering.value == juce::ZebUserPrefs::Metering::Disabled; },
        "metering off in the preferences");
    aWindowAtRestAsksTheServerNothingOnItsTicks(check);
}

// The host's automation moves Amount after a quiet spell: the slider's pixels change by the first
// frame drawn after it. One frame is counted, not timed: once a second frame has been drawn the
// first is on screen, however slow the machine.
void aChangeAfterAQuietSpellShowsInOneFrame(ZebWindowCheckContext& check)
{
    ASSERT_EQ(check.plainValue(ParameterIndex::amount), 100.0f);
    waitForQuiet(check);
    const RGBAImage before = check.pixels();
    const std::uint64_t quietFrames = check.editor().getFramesDrawn();
    applyParameterSettings(check.host.getProcessor(), {{ParameterIndex::amount, 50.0f}});
    bool shown = false;
    check.waitUntil(
        [&] {
            const std::uint64_t frames = check.editor().getFramesDrawn();
            shown = check.changedPixels(before, check.pixels(), amountSlider) > 0;
            return shown || frames >= quietFrames + 2;
        },
        "a frame after the change");
    EXPECT_TRUE(shown) << "the change was not on screen by the first frame after it";
    check.expectValue(ParameterIndex::amount, 50);
}

void aSoftwareRasteriserTakesTheSoftwareRoad(ZebWindowCheckContext& check)
{
    EXPECT_EQ(check.editor().getRenderMode(), juce::ZebAudioProcessorEditor::software);
    EXPECT_EQ(check.editor().diagnosticsInfo(true).at("rendering").toStdString(), "Software");
}

void theDiagnosticsNameTheOpenGLRoad(ZebWindowCheckContext& check)
{
    EXPECT_EQ(check.editor().getRenderMode(), juce::ZebAudioProcessorEditor::openGL);
    EXPECT_EQ(check.editor().diagnosticsInfo(true).at("rendering").toStdString(), "OpenGL");
}
} // namespace

const std::vector<ZebWindowCheck>& idleWindowChecks()
{
    constexpr ZebWindowPreferences paneOpenAt200{200, true};
    static const std::vector<ZebWindowCheck> checks{
        {"AChangeAfterAQuietSpellShowsInOneFrameOnOpenGL", aChangeAfterAQuietSpellShowsInOneFrame},
        {"AChangeAfterAQuietSpellShowsInOneFrameAt200", aChangeAfterAQuietSpellShowsInOneFrame, paneOpenAt200},
        {"AChangeAfterAQuietSpellShowsInOneFrameInSoftware",
         aChangeAfterAQuietSpellShowsInOneFrame,
         {},
         {.road = ZebWindowRoad::software}},
        {"AWindowAtRestAsksTheServerNothingOnItsTicksOnOpenGL", aWindowAtRestAsksTheServerNothingOnItsTicks,
         paneOpenAt200},
        {"AWindowAtRestAsksTheServerNothingOnItsTicksInSoftware",
         aWindowAtRestAsksTheServerNothingOnItsTicks,
         {},
         {.road = ZebWindowRoad::software}},
        {"AWindowWithMeteringOffRestsWhileATonePlaysOnOpenGL", aWindowWithMeteringOffRestsWhileATonePlays},
        {"AWindowWithMeteringOffRestsWhileATonePlaysInSoftware",
         aWindowWithMeteringOffRestsWhileATonePlays,
         {},
         {.road = ZebWindowRoad::software}},
        {"ASoftwareRasteriserTakesTheSoftwareRoad",
         aSoftwareRasteriserTakesTheSoftwareRoad,
         {},
         {.road = ZebWindowRoad::chosen}},
        {"TheDiagnosticsNameTheOpenGLRoad", theDiagnosticsNameTheOpenGLRoad},
    };
    return checks;
}
