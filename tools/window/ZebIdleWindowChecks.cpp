// The window at rest: with nothing changing, or with metering off while a tone plays, it draws no
// frames and asks nothing of the X server on either road, and the first change after such a quiet
// spell is on screen by the first frame drawn after it; the road the window takes on Mesa's
// software rasteriser, as the diagnostics name it.

#include "product/ParameterIndex.h"
#include "tools/ZebOfflineHost.h"
#include "tools/window/ZebMenuChecks.h"
#include "tools/window/ZebWindowChecks.h"
#include "ui/foundation/ZebUserPrefs.h"
#include "ui/foundation/tests/support/XRequestRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace
{
// The Amount slider on the canvas.
const juce::Rectangle<float> amountSlider{0, 36, 60, 129};
// Frames that show a tone keeps the window drawing: more than the few a change draws.
constexpr std::uint64_t tonesFrames = 30;
// A spell without a frame long enough to show that none are drawn: a second of 60 Hz ticks.
constexpr auto quietSpell = std::chrono::seconds(1);
// The meters take the test signal's silence for 2.7 s before they rest, and their bars and
// scopes fall for some seconds more; Mesa's software rasteriser on a loaded machine is slow.
constexpr auto restDeadline = std::chrono::seconds(30);

// Waits until the window has drawn no frame for a quiet spell; fails when it goes on drawing.
void waitForQuiet(ZebWindowCheckContext& check)
{
    std::uint64_t frames = check.editor().getFramesDrawn();
    auto since = std::chrono::steady_clock::now();
    check.waitUntil(
        [&] {
            const std::uint64_t now = check.editor().getFramesDrawn();
            if (now != frames)
            {
                frames = now;
                since = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - since >= quietSpell;
        },
        "the window to stop drawing frames while nothing changes", restDeadline);
}

// A window at rest asks the X server nothing on its ticks: over a quiet spell its client sends
// fewer requests of any kind than the window has ticks (juce's tooltip window still asks where the
// pointer is a few times a second, and juce's watch over top-level windows now and then whether
// the host's window is minimised).
void aWindowAtRestAsksTheServerNothingOnItsTicks(ZebWindowCheckContext& check)
{
    waitForQuiet(check);
    XRequestRecorder recorder(reinterpret_cast<XWindowHandle>(check.host.getWindow().getPeer()->getNativeHandle()));
    const std::uint64_t ticksBefore = check.editor().getTicks();
    waitForQuiet(check);
    const std::uint64_t ticks = check.editor().getTicks() - ticksBefore;
    int total = 0;
    std::string sent;
    for (const auto& [name, count] : recorder.stop())
    {
        total += count;
        sent += " " + name + " x" + std::to_string(count);
    }
    ASSERT_GT(ticks, 0U);
    EXPECT_LT(static_cast<std::uint64_t>(total), ticks) << "the window at rest sent in " << ticks << " ticks:" << sent;
}

// With metering off a tone moves nothing on the screen: the window that drew the tone's frames
// comes to rest and asks the server nothing on its ticks while the tone plays on.
void aWindowWithMeteringOffRestsWhileATonePlays(ZebWindowCheckContext& check)
{
    const std::uint64_t frames = check.editor().getFramesDrawn();
    check.waitUntil([&] { return check.editor().getFramesDrawn() >= frames + tonesFrames; },
                    "the tone to move the meters and scopes");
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
        {"AWindowWithMeteringOffRestsWhileATonePlaysOnOpenGL",
         aWindowWithMeteringOffRestsWhileATonePlays,
         {},
         {.signal = ZebTestSignal::panned}},
        {"AWindowWithMeteringOffRestsWhileATonePlaysInSoftware",
         aWindowWithMeteringOffRestsWhileATonePlays,
         {},
         {.signal = ZebTestSignal::panned, .road = ZebWindowRoad::software}},
        {"ASoftwareRasteriserTakesTheSoftwareRoad",
         aSoftwareRasteriserTakesTheSoftwareRoad,
         {},
         {.road = ZebWindowRoad::chosen}},
        {"TheDiagnosticsNameTheOpenGLRoad", theDiagnosticsNameTheOpenGLRoad},
    };
    return checks;
}
