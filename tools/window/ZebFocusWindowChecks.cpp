// The window's keyboard focus and tooltips, driven through the X server: Tab and an arrow key on
// the Amount slider (parameter 1, 0 to 150 %, default 100 %, one step 1 %) with its focus ring, and
// the Undo item's tooltip (canvas rectangle (5, 330, 25, 30)).

#include "product/ParameterIndex.h"
#include "product/CanvasTypes.h"
#include "product/ParameterSpec.h"
#include "tools/window/ZebMenuChecks.h"
#include "tools/window/ZebWindowChecks.h"
#include "ui/editor/ZebAudioProcessorEditor.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace
{
juce::ZebAudioProcessorEditor& window(ZebWindowCheckContext& check)
{
    return dynamic_cast<juce::ZebAudioProcessorEditor&>(check.editor());
}

// Tab from the window's background reaches the first row, Amount; Up raises it by one step, and the ring in
// Amount's accent colour appears around it.
void tabThenUpStepsAmountWithARing(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = window(check);
    juce::ZebControl& control = *editor.getControls().at(ParameterIndex::amount);
    check.setPlainValue(ParameterIndex::amount, 100);
    check.handled();
    const RGBAImage before = check.pixels();

    check.clickIntoTheWindow();
    check.input.tap(XK_Tab);
    check.waitUntil([&control] { return control.hasKeyboardFocus(false); }, "Amount's keyboard focus");
    check.waitUntil([&] { return check.focusRingPixels(before, ParameterIndex::amount) >= 20; },
                    "ring pixels in Amount's accent colour");
    check.screenshot("ring");

    check.input.tap(XK_Up);
    check.expectValue(ParameterIndex::amount, 101);
}

// The middle of a control's value area: where a slider at its middle value shows its value box.
juce::Point<float> valueBox(unsigned index)
{
    const ParameterSpec& spec = parameterSpecs.at(index);
    return {spec.bounds.x + spec.valueArea.x + spec.valueArea.width / 2,
            spec.bounds.y + spec.valueArea.y + spec.valueArea.height / 2};
}

// A value typed into a box and cancelled sets nothing, and the box shows the value's text again
// as before the entry: Escape on Treble in single-click entry, and in double-click entry a click
// on Treble's box while Bass holds a typed "-4" (both at 0 dB, their boxes in the middle, where a
// click changes no value).
void aCancelledEntryShowsTheValueAgain(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = window(check);
    struct Case
    {
        unsigned index;
        bool doubleClickEntry;
    };
    for (const Case& c : {Case{ParameterIndex::trebleGain, false}, Case{ParameterIndex::bassGain, true}})
    {
        const std::string name = juce::String(parameterSpecs.at(c.index).displayName).toStdString();
        juce::ZebControl& control = *editor.getControls().at(c.index);
        if (c.doubleClickEntry)
            chooseFromMenu(check, preferencesItem, {"Keyboard Focus", "Double-Click"});
        check.setPlainValue(c.index, 0.0f);
        check.moveTo(barePanel());
        const RGBAImage before = check.settledPixels();

        check.click(valueBox(c.index));
        if (c.doubleClickEntry)
            check.click(valueBox(c.index));
        check.waitUntil([&] { return control.hasKeyboardFocus(false); }, name + "'s keyboard focus");
        check.input.type("-4");
        check.waitUntil([&] { return control.getEntryText() == "-4"; }, name + "'s typed text");
        const juce::Rectangle<float> box = canvasRect(parameterSpecs.at(c.index).bounds);
        check.waitUntil([&] { return check.changedPixels(before, check.pixels(), box) > 0; }, name + "'s entry drawn");
        check.screenshot(name + " typed");
        if (c.doubleClickEntry)
            check.click(valueBox(ParameterIndex::trebleGain));
        else
            check.input.tap(XK_Escape);
        check.waitUntil([&] { return !control.hasKeyboardFocus(false); }, name + " to lose the keyboard focus");
        check.moveTo(barePanel());
        // At rest every change is drawn.
        EXPECT_EQ(check.changedPixels(before, check.settledPixels(), box), 0) << name;
        check.screenshot(name + " cancelled");
        EXPECT_EQ(check.plainValue(c.index), 0.0f) << name;
    }
}

// Hovering the Undo item, once there is a step to undo, opens the tooltip window after 700 ms.
void hoveringUndoOpensItsTooltip(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = window(check);
    check.setPlainValue(ParameterIndex::amount, 50);
    check.waitUntil([&editor] { return editor.getMainToolbar().items.at(4)->getSelectedIndex() == 1; },
                    "Undo to be available");
    juce::TooltipWindow& tooltip = editor.getTooltipWindow();
    ASSERT_FALSE(tooltip.isVisible());

    const auto hovered = std::chrono::steady_clock::now();
    check.moveTo({17.5f, 345.0f});
    check.waitUntil([&tooltip] { return tooltip.isVisible(); }, "the tooltip window");
    EXPECT_GE(std::chrono::steady_clock::now() - hovered, std::chrono::milliseconds(700));
    EXPECT_EQ(tooltip.getTipFor(*editor.getMainToolbar().items.at(4)), juce::String("Undo"));
}
} // namespace

const std::vector<ZebWindowCheck>& focusWindowChecks()
{
    static const std::vector<ZebWindowCheck> checks = {
        {"TabThenUpStepsAmountWithARing", tabThenUpStepsAmountWithARing},
        {"HoveringUndoOpensItsTooltip", hoveringUndoOpensItsTooltip},
        {"ACancelledEntryShowsTheValueAgain", aCancelledEntryShowsTheValueAgain},
    };
    return checks;
}
