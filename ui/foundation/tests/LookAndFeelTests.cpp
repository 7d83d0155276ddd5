// The shared look-and-feel: installation while held, themes, accent colour bytes, text-button
// fonts, tooltip placement, and drawing with the drawing layer into juce graphics.

#include "platform/gfx/Gfx.h"
#include "product/CanvasTypes.h"
#include "ui/foundation/ZebLookAndFeelWrapper.h"
#include "ui/foundation/ZebSkiaDrawing.h"
#include "ui/foundation/tests/support/GPUTestSupport.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <thread>

namespace look_and_feel_tests {

namespace
{
using juce::ZebLookAndFeel;
using juce::ZebLookAndFeelWrapper;

// The look-and-feel of ours that juce uses by default, or null.
const ZebLookAndFeel* installed()
{
    return dynamic_cast<const ZebLookAndFeel*>(&juce::Desktop::getInstance().getDefaultLookAndFeel());
}
} // namespace

// Two holders (two plug-in instances) share one look-and-feel, installed while either holds
// it; whichever lets go last uninstalls it before it is deleted.
TEST(LookAndFeel, InstalledWhileAnyHolderLivesWhateverTheReleaseOrder)
{
    JuceDesktop desktop;
    for (const bool firstGoesFirst : {true, false})
    {
        auto first = ZebLookAndFeelWrapper::getShared();
        auto second = ZebLookAndFeelWrapper::getShared();
        ASSERT_EQ(first, second);
        const juce::WeakReference<juce::LookAndFeel> object(&first->lookAndFeel());
        EXPECT_EQ(installed(), &first->lookAndFeel());

        (firstGoesFirst ? first : second).reset();
        EXPECT_EQ(installed(), object.get()) << firstGoesFirst;
        (firstGoesFirst ? second : first).reset();
        EXPECT_EQ(object.get(), nullptr) << firstGoesFirst;
        EXPECT_EQ(installed(), nullptr) << firstGoesFirst;
    }
}

// The last holder lets go on another thread while a new holder takes the look-and-feel on the
// message thread: the old one is deleted later on the message thread, and it leaves the new one
// installed.
TEST(LookAndFeel, ReleaseOffTheMessageThreadLeavesANewerInstanceInstalled)
{
    JuceDesktop desktop;
    auto old = ZebLookAndFeelWrapper::getShared();
    old->lookAndFeel().setDarkMode(1);
    old->lookAndFeel().uiScalePercent = 200;
    const juce::WeakReference<juce::LookAndFeel> oldObject(&old->lookAndFeel());
    std::thread([released = std::move(old)]() mutable { released.reset(); }).join();
    EXPECT_NE(oldObject.get(), nullptr);

    const auto fresh = ZebLookAndFeelWrapper::getShared();
    EXPECT_NE(&fresh->lookAndFeel(), oldObject.get());
    runMessagesUntil([&] { return oldObject.get() == nullptr; }, "the old look-and-feel's deletion");
    EXPECT_EQ(installed(), &fresh->lookAndFeel());
    EXPECT_EQ(fresh->lookAndFeel().theme.load(), 2);
    EXPECT_EQ(fresh->lookAndFeel().uiScalePercent.load(), 100);
}

// The theme's colours switch in the palette and in juce's colours; the base colours stay.
TEST(LookAndFeel, DarkModeSwitchesTheThemeColours)
{
    JuceDesktop desktop;
    const auto shared = ZebLookAndFeelWrapper::getShared();
    ZebLookAndFeel& lookAndFeel = shared->lookAndFeel();
    struct Case
    {
        int theme;
        std::uint32_t menuText;
    };
    // Menu text: black or white at alpha 0xD9.
    for (const Case& c : {Case{2, 0xD9000000u}, Case{1, 0xD9FFFFFFu}, Case{0, 0xD9000000u}})
    {
        lookAndFeel.setDarkMode(c.theme);
        EXPECT_EQ(lookAndFeel.palette.getColour(juce::PopupMenu::textColourId), c.menuText) << c.theme;
        EXPECT_EQ(lookAndFeel.findColour(juce::PopupMenu::textColourId).getARGB(), c.menuText) << c.theme;
        EXPECT_EQ(lookAndFeel.palette.getColour(0x3000001), 0xFF1E69B4u) << c.theme;
        EXPECT_EQ(lookAndFeel.theme.load(), c.theme);
    }
}

// Off and On as they say; Auto as the desktop says, and the test's X server says nothing.
TEST(LookAndFeel, DarkModePreferenceGivesTheTheme)
{
    JuceDesktop desktop;
    ASSERT_FALSE(juce::Desktop::getInstance().isDarkModeActive());
    EXPECT_EQ(juce::themeForDarkModePreference(0), 0);
    EXPECT_EQ(juce::themeForDarkModePreference(1), 1);
    EXPECT_EQ(juce::themeForDarkModePreference(2), 0);
}

// The accent colours of controls are checked with controls, in the control library's tests.
TEST(LookAndFeel, AccentColourChannelsBecomeOpaqueBytes)
{
    // 1.2 clamps to 255, 0.5 x 255 = 127.5 rounds to the even 128, -0.1 clamps to 0.
    EXPECT_EQ(juce::opaqueColour({1.2f, 0.5f, -0.1f}), 0xFFFF8000u);
}

TEST(LookAndFeel, TextButtonFontIsSevenTenthsOfTheButtonHeight)
{
    JuceDesktop desktop;
    const auto shared = ZebLookAndFeelWrapper::getShared();
    juce::TextButton button;
    EXPECT_FLOAT_EQ(shared->lookAndFeel().getTextButtonFont(button, 30).getHeight(), 21.0f);
}

// A 100 x 30 tooltip goes 8 right and 18 below the mouse, flips to the left of or above the mouse
// on the axis where it would leave the area, keeps the other axis, and follows the mouse clamped
// into the area. At window scale 200 the area (0, 0, 1001, 601) counts as (0, 0, 501, 301).
TEST(LookAndFeel, TooltipPlacementFlipsPerAxisInsideTheScaledArea)
{
    struct Case
    {
        const char* name;
        juce::Point<int> mouse;
        juce::Rectangle<int> area;
        int scalePercent;
        juce::Rectangle<int> expected;
    };
    const juce::Rectangle<int> area(0, 0, 400, 300);
    const juce::Rectangle<int> large(0, 0, 1001, 601);
    const std::array<Case, 8> cases = {{
        {"free", {100, 100}, area, 100, {108, 118, 100, 30}},
        {"near the right edge", {350, 100}, area, 100, {242, 118, 100, 30}},
        {"near the bottom edge", {100, 290}, area, 100, {108, 252, 100, 30}},
        {"in the corner", {390, 295}, area, 100, {282, 257, 100, 30}},
        {"outside, clamped", {500, -20}, area, 100, {292, 18, 100, 30}},
        {"scaled: fits left of 501", {393, 100}, large, 200, {401, 118, 100, 30}},
        {"scaled: past 501", {450, 100}, large, 200, {342, 118, 100, 30}},
        {"scaled: past 301", {100, 280}, large, 200, {108, 242, 100, 30}},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(juce::placeTooltip(100, 30, c.mouse, c.area, c.scalePercent), c.expected) << c.name;
}

// Drawn at pixel scale 2: the drawing's units are the area's, its pixels land 1:1 on the target.
TEST(SkiaIntoGraphics, DrawsAtThePhysicalPixelScale)
{
    juce::Image target(juce::Image::ARGB, 40, 30, true);
    {
        juce::Graphics g(target);
        g.addTransform(juce::AffineTransform::scale(2.0f));
        drawSkiaIntoGraphics(
            g, [](gfx::Canvas* canvas) { canvas->drawRect(gfx::Rect::MakeXYWH(2, 2, 6, 4), fill(0xFFFF0000u)); },
            {5.0f, 5.0f, 10.0f, 8.0f});
    }
    // Units (7, 7) to (13, 11) of g: pixels (14, 14) to (26, 22).
    EXPECT_EQ(target.getPixelAt(14, 14).getARGB(), 0xFFFF0000u);
    EXPECT_EQ(target.getPixelAt(25, 21).getARGB(), 0xFFFF0000u);
    EXPECT_EQ(target.getPixelAt(13, 14).getAlpha(), 0);
    EXPECT_EQ(target.getPixelAt(26, 22).getAlpha(), 0);
}

TEST(SkiaIntoGraphics, EmptyAreaDrawsNothingAndAnEmptyFunctionThrows)
{
    juce::Image target(juce::Image::ARGB, 10, 10, true);
    juce::Graphics g(target);
    bool called = false;
    drawSkiaIntoGraphics(g, [&](gfx::Canvas*) { called = true; }, {0.0f, 0.0f, 0.0f, 5.0f});
    EXPECT_FALSE(called);
    EXPECT_THROW(drawSkiaIntoGraphics(g, {}, {0.0f, 0.0f, 5.0f, 5.0f}), std::bad_function_call);
}

}  // namespace look_and_feel_tests
