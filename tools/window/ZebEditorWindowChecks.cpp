// The window's own checks, on the Amount slider (parameter 1, 0 to 150 %, default 100 %):
// canvas rectangle (0, 36, 60, 129), its value running over the 78 pixels from canvas y 54 down;
// and on the stand-in window's text field.

#include "tools/window/ZebStandInEditor.h"
#include "tools/window/ZebWindowChecks.h"
#include "ui/foundation/tests/support/XClipboard.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace
{
constexpr unsigned amount = 1;
constexpr float sliderTop = 36.0f;
constexpr float sliderCentreX = 30.0f;
// The slider's thumb eases to a new value within 100 ms; inputs further apart find it there.
constexpr auto thumbSettles = std::chrono::milliseconds(200);

juce::Point<float> onSlider(float y)
{
    return {sliderCentreX, sliderTop + y};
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
        check.expectValue(amount, click.value);
        check.letTimePass(thumbSettles);
    }
}

// A press on the thumb drags it: 39 pixels are half the 78-pixel value run, 75 %.
void dragsFollowThePointer(ZebWindowCheckContext& check)
{
    check.setPlainValue(amount, 100);
    check.letTimePass(thumbSettles);
    check.press(onSlider(44));
    check.moveTo(onSlider(44 + 20));
    check.moveTo(onSlider(44 + 39));
    check.release();
    check.expectValue(amount, 25);
    check.screenshot("dragged");
    check.letTimePass(thumbSettles);
    // With Ctrl held a drag moves in fine steps: one pixel is not enough for one.
    check.press(onSlider(44 + 39), {XK_Control_L});
    check.moveTo(onSlider(44 + 40));
    check.release({XK_Control_L});
    check.handled();
    EXPECT_EQ(check.plainValue(amount), 25.0f);
}

// Alt-click anywhere on the slider gives the default back.
void altClickRestoresTheDefault(ZebWindowCheckContext& check)
{
    check.click(onSlider(70));
    check.expectValue(amount, 50);
    check.letTimePass(thumbSettles);
    check.click(onSlider(70), {XK_Alt_L});
    check.expectValue(amount, 100);
}

// Closing the window in the middle of a drag ends the drag's gesture for the host; the window
// opened again works.
void closingEndsEveryGesture(ZebWindowCheckContext& check)
{
    check.setPlainValue(amount, 100);
    check.letTimePass(thumbSettles);
    check.press(onSlider(44));
    check.moveTo(onSlider(54));
    check.waitUntil([&check] { return check.gestures.open() == 1; }, "the drag's gesture to begin");
    check.host.closeEditor();
    EXPECT_EQ(check.gestures.open(), 0);
    check.release();
    check.host.openEditor();
    check.input.focus(check.host.getWindow());
    check.waitUntil([&check] { return check.editor().isShowing(); }, "the new window to show");
    check.click(onSlider(70));
    check.expectValue(amount, 50);
    EXPECT_EQ(check.gestures.open(), 0);
}
// Keys typed into a field the pointer gave the focus reach it, and what it copies is on the X
// clipboard.
void typedTextIsCopied(ZebWindowCheckContext& check)
{
    check.click(
        {standInFieldBounds.x + standInFieldBounds.width / 2, standInFieldBounds.y + standInFieldBounds.height / 2});
    check.input.type("Tessaphon");
    check.input.tap(XK_a, {XK_Control_L});
    check.input.tap(XK_c, {XK_Control_L});
    waitForClipboard("Tessaphon");
}
} // namespace

const std::vector<ZebWindowCheck>& editorWindowChecks()
{
    static const std::vector<ZebWindowCheck> checks{
        {"AmountClicksJumpToTheirZones", clicksJumpToTheirZones},
        {"AmountDragsFollowThePointer", dragsFollowThePointer},
        {"AltClickRestoresTheDefault", altClickRestoresTheDefault},
        {"ClosingEndsEveryGesture", closingEndsEveryGesture},
        {"TypedTextIsCopied", typedTextIsCopied},
    };
    return checks;
}
