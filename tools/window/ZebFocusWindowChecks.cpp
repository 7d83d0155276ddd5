// The window's keyboard focus and tooltips, driven through the X server: Tab and an arrow key on
// the Amount slider (parameter 1, 0 to 150 %, default 100 %, one step 1 %) with its focus ring, and
// the Undo item's tooltip (canvas rectangle (5, 330, 25, 30)).

#include "product/ParameterIndex.h"
#include "product/CanvasTypes.h"
#include "product/ParameterSpec.h"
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
// The ring overlay reaches 8 pixels past the control; its ring is drawn at 65 % opacity.
constexpr int ringMargin = 8;
constexpr float ringOpacity = 0.65f;

juce::ZebAudioProcessorEditor& window(ZebWindowCheckContext& check)
{
    return dynamic_cast<juce::ZebAudioProcessorEditor&>(check.editor());
}

// Pixels around the control whose colour changed to the accent colour laid at the ring's opacity
// over what was there before.
int ringPixels(const RGBAImage& before, const RGBAImage& after, juce::Rectangle<int> area, const ColourRGB& accent)
{
    const ColourBytes ink = colourBytes(accent);
    const float inkChannels[] = {static_cast<float>(ink.red), static_cast<float>(ink.green),
                                 static_cast<float>(ink.blue)};
    int count = 0;
    for (int y = std::max(area.getY(), 0); y < std::min(area.getBottom(), after.height); ++y)
        for (int x = std::max(area.getX(), 0); x < std::min(area.getRight(), after.width); ++x)
        {
            bool matches = true;
            bool changed = false;
            for (std::size_t c = 0; c < 3; ++c)
            {
                const float under = before.at(x, y)[c];
                const float expected = ringOpacity * inkChannels[c] + (1.0f - ringOpacity) * under;
                matches = matches && std::abs(after.at(x, y)[c] - expected) <= 12.0f;
                changed = changed || std::abs(after.at(x, y)[c] - under) > 24.0f;
            }
            count += matches && changed ? 1 : 0;
        }
    return count;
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
    const juce::Rectangle<float> onCanvas = editor.getRootPanel().getLocalArea(&control,
                                                                               control.getLocalBounds().toFloat());
    const float zoom = check.zoom();
    const auto area = (onCanvas.expanded(static_cast<float>(ringMargin)) * zoom).getSmallestIntegerContainer();
    const ColourRGB& accent = parameterSpecs.at(ParameterIndex::amount).lightColour;
    check.waitUntil([&] { return ringPixels(before, check.pixels(), area, accent) >= 20; },
                    "ring pixels in Amount's accent colour");
    check.screenshot("ring");

    check.input.tap(XK_Up);
    check.expectValue(ParameterIndex::amount, 101);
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
    };
    return checks;
}
