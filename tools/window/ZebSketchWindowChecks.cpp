// The window's visualisations driven through the X server: the output level bar (canvas x 410 to
// 418, y 138 to 237) under a full-scale sine, silence and the Preferences menu's Enable Metering
// item (the Preferences item at (86, 360, 19, 22)); the Sidebar (462, 64, 54, 54) switching to the
// equalisation curve when Bass Gain takes the keyboard focus; the crossfeed diagram over the stereo
// field (120, 0, 250, 250) when Amount takes it; the meters after the window was hidden and
// shown again, which gives the visualisations a new OpenGL context; the visualisations at rest
// under a preset form; and the meter, the stereoscope and the goniometer following a tone on each
// road the window draws on, among them the one it takes by itself on Mesa's software rasteriser
// and on X servers where no OpenGL context can be had.

#include "product/ParameterIndex.h"
#include "tools/window/ZebMenuChecks.h"
#include "tools/window/ZebWindowChecks.h"
#include "ui/editor/ZebAudioProcessorEditor.h"
#include "ui/editor/ZebEditorTestSwitches.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

namespace
{
const juce::Rectangle<float> levelBar{410.0f, 138.0f, 8.0f, 100.0f};
// The part of the bar a level above 0 dB fills.
const juce::Rectangle<float> lowerBar{410.0f, 188.0f, 8.0f, 50.0f};
const juce::Rectangle<float> sidebar{462.0f, 64.0f, 54.0f, 54.0f};
// The bar falls by frames, a quarter of a second's worth of them per e-fold at 60 frames per second:
// from 0 dB to the last visible row under 0.2 units takes about 1.5 s, and Mesa's software
// rasteriser draws far fewer frames per second than that.
constexpr auto fallDeadline = testDeadline;

// Pixels of a canvas area tinted red: red well above green and blue.
int redPixels(ZebWindowCheckContext& check, const RGBAImage& image, juce::Rectangle<float> canvasArea)
{
    const juce::Rectangle<int> area = (canvasArea * check.zoom()).toNearestInt();
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const RGBAImage::Pixel& p = image.at(x, y);
            count += p[0] - p[1] > 40 && p[0] - p[2] > 40 ? 1 : 0;
        }
    return count;
}

float pixelArea(ZebWindowCheckContext& check, juce::Rectangle<float> canvasArea)
{
    return canvasArea.getWidth() * canvasArea.getHeight() * check.zoom() * check.zoom();
}

// The crossfeed takes 2 dB off the full-scale tone on both channels: the output gain makes up for
// it, so that the meter sees the peak reach 0 dB.
void raiseTheOutputToFullScale(ZebWindowCheckContext& check)
{
    check.setPlainValue(ParameterIndex::outputGain, 3.0f);
}

// The bar lit above half its height, tinted red by the peak (the slider's track, two units wide,
// lies over its middle).
void awaitRedBar(ZebWindowCheckContext& check)
{
    check.waitUntil([&] { return redPixels(check, check.pixels(), lowerBar) > 0.6f * pixelArea(check, lowerBar); },
                    "the level bar lit and tinted red");
}

// Silence lets the bar fall: the red leaves the lower half of the area it lit, by frames.
void awaitFallenBar(ZebWindowCheckContext& check, const RGBAImage& lit, const std::string& what)
{
    check.waitUntil(
        [&] {
            const RGBAImage now = check.pixels();
            return redPixels(check, now, lowerBar) == 0 &&
                   check.changedPixels(lit, now, lowerBar) > 0.6f * pixelArea(check, lowerBar);
        },
        what, fallDeadline);
}

// A 0 dBFS sine lights the bar red; with metering off it is gone; silence clears it.
void levelBarFollowsTheSignalAndTheMeteringPreference(ZebWindowCheckContext& check)
{
    raiseTheOutputToFullScale(check);
    awaitRedBar(check);
    const RGBAImage lit = check.pixels();
    check.screenshot("sine");

    chooseFromMenu(check, preferencesItem, {"Enable Metering"});
    check.waitUntil(
        [&] { return check.editor().getPreferences().metering.value == juce::ZebUserPrefs::Metering::Disabled; },
        "metering off in the preferences");
    awaitFallenBar(check, lit, "metering off to hide the bar while the sine plays");
    // The sine plays on, and the window rests.
    const RGBAImage hidden = check.settledPixels();
    EXPECT_EQ(redPixels(check, hidden, levelBar), 0);
    check.screenshot("metering-off");

    chooseFromMenu(check, preferencesItem, {"Enable Metering"});
    awaitRedBar(check);
    check.host.getAudio().setSignal(ZebTestSignal::silence);
    check.waitUntil([&] { return check.changedPixels(hidden, check.pixels(), levelBar) == 0; },
                    "silence to clear the bar", fallDeadline);
}

// Bass and Treble at 0 dB: the curve is a line across the Sidebar at half its height, drawn where
// the goniometer was, over four in five of its columns.
bool flatCurveAcross(ZebWindowCheckContext& check, const RGBAImage& goniometer)
{
    std::set<int> columns;
    for (const juce::Point<float> p : check.changedPoints(goniometer, check.pixels(), sidebar))
        if (std::abs(p.y - sidebar.getCentreY()) <= 1.5f)
            columns.insert(static_cast<int>(p.x));
    return static_cast<float>(columns.size()) >= 0.8f * sidebar.getWidth();
}

int focusedParameter(ZebWindowCheckContext& check)
{
    return check.editor().getSketchHost().focusedControl.peek();
}

// Tab three times reaches Bass Gain: the Sidebar's goniometer gives way to the flat equalisation
// curve. Back on Amount, the goniometer returns and the crossfeed diagram fades in over the stereo
// field.
void focusSwitchesTheSidebarAndHighlightsTheCrossfeed(ZebWindowCheckContext& check)
{
    check.clickIntoTheWindow();
    const RGBAImage goniometer = check.settledPixels();

    for (int i = 0; i < 3; ++i)
        check.input.tap(XK_Tab);
    check.waitUntil([&] { return focusedParameter(check) == static_cast<int>(ParameterIndex::bassGain); },
                    "Bass Gain's keyboard focus");
    check.waitUntil([&] { return flatCurveAcross(check, goniometer); },
                    "the flat equalisation curve across the Sidebar");
    check.screenshot("equalisation");

    // The focus ring animates; the stereo field beside it holds still.
    const RGBAImage curve = check.pixels();
    check.input.tap(XK_Tab, {XK_Shift_L});
    check.input.tap(XK_Tab, {XK_Shift_L});
    check.waitUntil([&] { return focusedParameter(check) == static_cast<int>(ParameterIndex::amount); },
                    "Amount's keyboard focus");
    check.waitUntil([&] { return check.changedPixels(curve, check.pixels(), stereoField) > 400; },
                    "the crossfeed diagram over the stereo field");
    check.waitUntil([&] { return check.changedPixels(goniometer, check.pixels(), sidebar) == 0; },
                    "the goniometer back in the Sidebar");
}

// Hidden and shown again, the window's visualisations start over on a new OpenGL context: the bar
// still follows the signal.
void metersRunOnAfterTheWindowWasHiddenAndShown(ZebWindowCheckContext& check)
{
    raiseTheOutputToFullScale(check);
    awaitRedBar(check);
    juce::Component& window = check.host.getWindow();
    window.setVisible(false);
    check.waitUntil([&] { return !check.editor().isShowing(); }, "the window to hide");
    window.setVisible(true);
    check.input.focus(window);
    check.waitForFirstFrame();
    awaitRedBar(check);
    const RGBAImage lit = check.pixels();
    check.host.getAudio().setSignal(ZebTestSignal::silence);
    awaitFallenBar(check, lit, "silence to let the bar fall after the window came back");
    check.host.getAudio().setSignal(ZebTestSignal::sine);
    awaitRedBar(check);
}

// A tone after silence: the level bar, the stereoscope and the goniometer each change on screen. On
// Mesa's software rasteriser the window draws through OpenGL only when told to. The time the last
// of them took is recorded.
void visualisationsFollowATone(ZebWindowCheckContext& check)
{
    EXPECT_EQ(check.editor().getRenderMode(), editorTestSwitches().openGLOnSoftwareRasteriser
                                                  ? juce::ZebAudioProcessorEditor::openGL
                                                  : juce::ZebAudioProcessorEditor::software);
    const RGBAImage silent = check.settledPixels();
    const auto started = std::chrono::steady_clock::now();
    check.host.getAudio().setSignal(ZebTestSignal::panned);
    // Forty pixels of an area at 100 %: more than a focus ring's or a caret's change.
    const auto changed = [&](const RGBAImage& now, juce::Rectangle<float> area) {
        return static_cast<float>(check.changedPixels(silent, now, area)) > 40.0f * check.zoom() * check.zoom();
    };
    check.waitUntil(
        [&] {
            const RGBAImage now = check.pixels();
            return changed(now, levelBar) && changed(now, stereoField) && changed(now, sidebar);
        },
        "the level bar, the stereoscope and the goniometer to follow the tone");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    ::testing::Test::RecordProperty("visualisationsChangedAfterMs", static_cast<int>(took.count()));
    check.screenshot("tone");
}

// Runs the message loop until the name field's caret has gone on or off the given number of
// times (33 of the window's frames each), and returns the window's pixels at the last of them.
RGBAImage afterCaretBlinks(ZebWindowCheckContext& check, const juce::ZebTextEditor& field, int changes)
{
    const juce::Rectangle<float> fieldArea = (field.getScreenBounds() - check.editor().getScreenPosition()).toFloat() /
                                             check.zoom();
    RGBAImage shown = check.pixels();
    int seen = 0;
    check.waitUntil(
        [&] {
            RGBAImage now = check.pixels();
            if (check.changedPixels(shown, now, fieldArea) > 0)
            {
                ++seen;
                shown = std::move(now);
            }
            return seen >= changes;
        },
        "the caret to blink", windowStartDeadline);
    return shown;
}

// Under a preset form the visualisations rest: with silence after the full-scale sine the level
// bar and the goniometer would fall and fade, but nothing outside the form changes, not even
// faintly through the backdrop, over two blinks of the name field's caret.
void visualisationsRestUnderAForm(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = check.editor();
    raiseTheOutputToFullScale(check);
    awaitRedBar(check);
    const RGBAImage beforeForm = check.pixels();
    chooseFromMenu(check, barePanel(), {"Create New Preset"}, {}, 3);
    check.waitUntil([&] { return editor.getModalViewer().showing.load() && editor.getModalViewer().isShowing(); },
                    "the Create form");
    check.moveTo(barePanel());
    auto& form = dynamic_cast<juce::ZebPresetSaveModal&>(*editor.getModalViewer().getForm());
    const juce::ZebTextEditor& field = *form.nameRow->editor;
    check.waitUntil([&] { return field.hasKeyboardFocus(false); }, "the name field's keyboard focus");
    check.host.getAudio().setSignal(ZebTestSignal::silence);
    // The form reaches the screen a frame or more after the window put it up: the caret's blinks
    // count from when the backdrop covers the bare panel there (before, the visualisations leaving
    // the screen would pass for a blink).
    const juce::Rectangle<float> bare = juce::Rectangle<float>(10, 10).withCentre(barePanel());
    check.waitUntil(
        [&] {
            return check.changedPixels(beforeForm, check.pixels(), bare) ==
                   static_cast<int>(bare.getWidth() * bare.getHeight() * check.zoom() * check.zoom());
        },
        "the form's backdrop on the screen");

    // From the first blink on, when the controls have dimmed under the form.
    const RGBAImage first = afterCaretBlinks(check, field, 1);
    const RGBAImage last = afterCaretBlinks(check, field, 4);
    // The form's elements and the Dismiss button, in window pixels; the backdrop between them shows
    // what lies below.
    juce::RectangleList<int> covered;
    for (const auto& element : form.elements)
        covered.addWithoutMerging(
            (element->getBounds().toFloat().transformedBy(element->getTransform()).expanded(6) * check.zoom())
                .toNearestInt());
    covered.addWithoutMerging(
        (editor.getModalViewer().getDismissButton().getScreenBounds() - editor.getScreenPosition()).expanded(2));
    // Faint: a few steps in any channel.
    int changed = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            if (!covered.containsPoint({x, y}))
                for (std::size_t channel = 0; channel < 3; ++channel)
                    changed += std::abs(first.at(x, y)[channel] - last.at(x, y)[channel]) > 3 ? 1 : 0;
    EXPECT_EQ(changed, 0);
}
} // namespace

const std::vector<ZebWindowCheck>& sketchWindowChecks()
{
    const ZebWindowHostOptions sine{.signal = ZebTestSignal::sine};
    static const std::vector<ZebWindowCheck> checks{
        {"LevelBarFollowsTheSignalAndTheMeteringPreference",
         levelBarFollowsTheSignalAndTheMeteringPreference,
         {},
         sine},
        {"FocusSwitchesTheSidebarAndHighlightsTheCrossfeed", focusSwitchesTheSidebarAndHighlightsTheCrossfeed},
        {"MetersRunOnAfterTheWindowWasHiddenAndShown", metersRunOnAfterTheWindowWasHiddenAndShown, {}, sine},
        {"VisualisationsRestUnderAForm", visualisationsRestUnderAForm, {}, sine},
        // No switch: Mesa's software rasteriser turns the window from OpenGL to software.
        {"VisualisationsFollowAToneOnTheChosenRoad", visualisationsFollowATone, {}, {.road = ZebWindowRoad::chosen}},
        {"VisualisationsFollowAToneInSoftware", visualisationsFollowATone, {}, {.road = ZebWindowRoad::software}},
        {"VisualisationsFollowAToneOnOpenGL", visualisationsFollowATone, {}, {.road = ZebWindowRoad::openGL}},
        // Where no OpenGL context can be made at all, the window paints in software from the start.
        {"VisualisationsFollowAToneWithoutGLX",
         visualisationsFollowATone,
         {},
         {.road = ZebWindowRoad::chosen},
         TestServerGL::withoutGLX},
        {"VisualisationsFollowAToneWithoutAGLDriver",
         visualisationsFollowATone,
         {},
         {.road = ZebWindowRoad::chosen},
         TestServerGL::withoutGLDriver},
    };
    return checks;
}
