// The window's own checks: its size as the preference says, the Amount slider (parameter 1, 0 to
// 150 %, default 100 %; canvas rectangle (0, 36, 60, 129), its value running over the 78 pixels
// from canvas y 54 down), the Safe Gain toggle (parameter 17, "Off" and "On" side by side in the
// advanced pane), painting in software, and closing in the middle of a drag.

#include "product/ParameterIndex.h"
#include "product/WindowRects.h"
#include "tools/window/ZebWindowChecks.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace
{
constexpr unsigned safeGain = 17;
constexpr float sliderTop = 36.0f;
constexpr float sliderCentreX = 30.0f;
// The slider's thumb eases to a new value within 100 ms; inputs further apart find it there.
constexpr auto thumbSettles = std::chrono::milliseconds(200);
// Safe Gain's "Off" and "On" on the canvas.
const juce::Rectangle<float> safeGainOff{538, 307, 33, 22};
const juce::Rectangle<float> safeGainOn{577, 307, 33, 22};

juce::Point<float> onSlider(float y)
{
    return {sliderCentreX, sliderTop + y};
}

// 520 x 382 without the advanced pane, 736 x 382 with it, at 100 %.
void sizeFollowsThePanePreference(ZebWindowCheckContext& check)
{
    const bool open = check.editor().isAdvancedPaneOpen();
    EXPECT_EQ(check.editor().getWidth(), open ? 736 : 520);
    EXPECT_EQ(check.editor().getHeight(), 382);
    EXPECT_EQ(check.pixels().width, check.editor().getWidth());
}

void openByPreference(ZebWindowCheckContext& check)
{
    EXPECT_TRUE(check.editor().isAdvancedPaneOpen());
    sizeFollowsThePanePreference(check);
}

void closedByPreference(ZebWindowCheckContext& check)
{
    EXPECT_FALSE(check.editor().isAdvancedPaneOpen());
    sizeFollowsThePanePreference(check);
}

// A click off the thumb jumps to the value of the zone it lands in.
void clicksJumpToTheirZones(ZebWindowCheckContext& check)
{
    struct Click
    {
        float y;
        float value;
    };
    for (const Click click : {Click{70, 50}, Click{18, 150}, Click{40, 100}, Click{96, 0}})
    {
        check.click(onSlider(click.y));
        check.expectValue(ParameterIndex::amount, click.value);
        check.letTimePass(thumbSettles);
    }
}

// A press on the thumb drags it: 39 pixels are half the 78-pixel value run, 75 %.
void dragsFollowThePointer(ZebWindowCheckContext& check)
{
    check.setPlainValue(ParameterIndex::amount, 100);
    check.letTimePass(thumbSettles);
    check.press(onSlider(44));
    check.moveTo(onSlider(44 + 20));
    check.moveTo(onSlider(44 + 39));
    check.release();
    check.expectValue(ParameterIndex::amount, 25);
    check.letTimePass(thumbSettles);
    check.screenshot("dragged");
    // With Ctrl held a drag moves in fine steps: one pixel is not enough for one.
    check.press(onSlider(44 + 39), {XK_Control_L});
    check.moveTo(onSlider(44 + 40));
    check.release({XK_Control_L});
    check.handled();
    EXPECT_EQ(check.plainValue(ParameterIndex::amount), 25.0f);
}

// Alt-click on a changed slider gives the default back.
void altClickRestoresTheDefault(ZebWindowCheckContext& check)
{
    check.click(onSlider(70));
    check.expectValue(ParameterIndex::amount, 50);
    check.letTimePass(thumbSettles);
    check.click(onSlider(70), {XK_Alt_L});
    check.expectValue(ParameterIndex::amount, 100);
}

// A click on "On" switches Safe Gain on, and the highlight moves there from "Off".
void safeGainOnMovesTheHighlight(ZebWindowCheckContext& check)
{
    ASSERT_EQ(check.plainValue(safeGain), 0.0f);
    const RGBAImage off = check.settledPixels();
    check.click(safeGainOn.getCentre());
    check.expectValue(safeGain, 1);
    // The highlight's outline runs at least along the top and the bottom of the rectangle it is
    // in: it left one and came to the other.
    const int outline = static_cast<int>(2 * safeGainOn.getWidth());
    check.waitUntil(
        [&] {
            const RGBAImage on = check.pixels();
            return check.changedPixels(off, on, safeGainOn) > outline &&
                   check.changedPixels(off, on, safeGainOff) > outline;
        },
        "the highlight to move from \"Off\" to \"On\"");
}

// Painting in software shows the panels and the controls, and the window takes clicks as before.
void softwarePaintingShowsTheWindow(ZebWindowCheckContext& check)
{
    EXPECT_EQ(check.editor().getRenderMode(), juce::ZebAudioProcessorEditor::software);
    const RGBAImage before = check.settledPixels();
    check.click(onSlider(70));
    check.expectValue(ParameterIndex::amount, 50);
    // The thumb leaves its place: the slider's pixels change.
    const juce::Rectangle<float> slider{0, sliderTop, 60, 129};
    check.waitUntil([&] { return check.changedPixels(before, check.pixels(), slider) > 100; },
                    "the thumb to move in the software painting");
}

// Closing the window in the middle of a drag ends the drag's gesture for the host; the window
// opened again works.
void closingEndsEveryGesture(ZebWindowCheckContext& check)
{
    check.setPlainValue(ParameterIndex::amount, 100);
    check.letTimePass(thumbSettles);
    check.press(onSlider(44));
    check.moveTo(onSlider(54));
    check.waitUntil([&check] { return check.gestures.open() == 1; }, "the drag's gesture to begin");
    check.host.closeEditor();
    EXPECT_EQ(check.gestures.open(), 0);
    check.release();
    check.host.openEditor();
    check.input.focus(check.host.getWindow());
    check.waitForFirstFrame();
    check.click(onSlider(70));
    check.expectValue(ParameterIndex::amount, 50);
    EXPECT_EQ(check.gestures.open(), 0);
}
} // namespace

const std::vector<ZebWindowCheck>& editorWindowChecks()
{
    constexpr ZebWindowPreferences paneOpen{100, true};
    static const std::vector<ZebWindowCheck> checks{
        {"PaneClosedByPreference", closedByPreference},
        {"PaneOpenByPreference", openByPreference, paneOpen},
        {"AmountClicksJumpToTheirZones", clicksJumpToTheirZones},
        {"AmountDragsFollowThePointer", dragsFollowThePointer},
        {"AltClickRestoresTheDefault", altClickRestoresTheDefault},
        {"SafeGainOnMovesTheHighlight", safeGainOnMovesTheHighlight, paneOpen},
        {"SoftwarePaintingShowsTheWindow", softwarePaintingShowsTheWindow, {}, {.road = ZebWindowRoad::software}},
        {"ClosingEndsEveryGesture", closingEndsEveryGesture},
    };
    return checks;
}
