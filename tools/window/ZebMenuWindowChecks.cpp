// The window's task buttons and toolbar items and the menus they open, driven through the X
// server: the Advanced Controls button (canvas (469, 260, 40, 40)), the window-size items
// (406, 360, 24, 22) and (430, 360, 24, 22) (also in a host that keeps its window's size, and the size
// hints they leave), and the MIDI Learn item.

#include "tools/window/ZebMenuChecks.h"
#include "tools/window/ZebWindowChecks.h"
#include "ui/controls/SketchTransition.h"
#include "ui/editor/ZebAudioProcessorEditor.h"
#include "ui/foundation/ZebDrawableCustomComponent.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr juce::Point<float> advancedButton{489.0f, 280.0f};
constexpr juce::Point<float> zoomInItem{442.0f, 371.0f};
constexpr juce::Point<float> zoomOutItem{418.0f, 371.0f};
// The middle of Crossfeed Realism's value area (control (520, 0), value area (17, 17, 182, 26)).
constexpr juce::Point<float> realismValue{628.0f, 30.0f};

void awaitSize(ZebWindowCheckContext& check, int width, int height)
{
    check.waitUntil([&] { return check.editor().getWidth() == width && check.editor().getHeight() == height; },
                    "a window of " + std::to_string(width) + " x " + std::to_string(height));
}

// The Advanced Controls button opens and closes the pane; a window opened again keeps it.
void advancedButtonTogglesThePane(ZebWindowCheckContext& check)
{
    ASSERT_EQ(check.editor().getWidth(), 520);
    check.click(advancedButton);
    awaitSize(check, 736, 382);
    check.screenshot("open");

    check.host.closeEditor();
    check.host.openEditor();
    check.input.focus(check.host.getWindow());
    check.waitForFirstFrame();
    EXPECT_EQ(check.editor().getWidth(), 736);
    check.click(advancedButton);
    awaitSize(check, 520, 382);
}

// The window-size items: a click steps to the next offered size, Alt-click returns to 100 %,
// Ctrl-click goes to the smallest or the largest size. The pane is closed (design 520 x 382).
void zoomItemsStepTheWindowSize(ZebWindowCheckContext& check)
{
    ASSERT_EQ(check.editor().getWidth(), 520);
    struct Step
    {
        juce::Point<float> item;
        // Held during the click; 0 for none.
        KeySym modifier;
        int percent, width, height;
    };
    // Sizes: floor(520 x percent / 100) by floor(382 x the width / 520).
    // clang-format off
    const Step steps[] = {
        {zoomInItem,  0,            120, 623,  457},
        {zoomInItem,  XK_Control_L, 200, 1040, 764},
        {zoomOutItem, XK_Alt_L,     100, 520,  382},
        {zoomOutItem, XK_Control_L, 80,  415,  304},
        {zoomInItem,  XK_Alt_L,     100, 520,  382},
        {zoomOutItem, 0,            80,  415,  304},
    };
    // clang-format on
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.percent);
        if (step.modifier != 0)
            check.click(step.item, {step.modifier});
        else
            check.click(step.item);
        awaitSize(check, step.width, step.height);
        EXPECT_EQ(check.editor().getPreferences().uiScale.value, step.percent);
        if (step.percent == 200)
        {
            // The whole window drawn at twice the design: sharp text, nothing cut off.
            check.settledPixels();
            check.screenshot("200-percent");
        }
    }
}

// A host that keeps its window's size (jalv does, and gives the plug-in's window its whole area)
// leaves the window larger than the content after Alt-click on the smaller item takes it from
// 200 % to 100 %: beyond the content (520 x 382 at the top left) the window shows one plain
// colour, no part of the advanced pane's backdrop.
void areaBeyondTheContentIsPlainBackground(ZebWindowCheckContext& check)
{
    ASSERT_EQ(check.editor().getWidth(), 1040);
    check.click(zoomOutItem, {XK_Alt_L});
    awaitSize(check, 520, 382);
    check.settledPixels();
    check.editor().setSize(1040, 764);
    const RGBAImage image = check.settledPixels();
    ASSERT_EQ(image.width, 1040);
    const RGBAImage::Pixel background = image.at(image.width - 1, image.height - 1);
    EXPECT_TRUE(background[0] == background[1] && background[1] == background[2]) << "a grey";
    int otherPixels = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = y < 382 ? 520 : 0; x < image.width; ++x)
            otherPixels += image.at(x, y) != background ? 1 : 0;
    EXPECT_EQ(otherPixels, 0);
}

// Whether the window's size hints, read on a connection of the check's own, hold the size as the
// smallest, the largest and the base size.
bool hintsHoldSize(::Window window, int width, int height)
{
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XSizeHints hints{};
    long supplied = 0;
    const bool read = XGetWMNormalHints(display, window, &hints, &supplied) != 0;
    XCloseDisplay(display);
    constexpr long sizes = PMinSize | PMaxSize | PBaseSize;
    return read && (hints.flags & sizes) == sizes && hints.min_width == width && hints.max_width == width &&
           hints.base_width == width && hints.min_height == height && hints.max_height == height &&
           hints.base_height == height;
}

// Writes the hints as juce does when it sizes the window: the size alone.
void writeSizeAlone(::Window window, int width, int height)
{
    ::Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSizeHints hints{};
    hints.flags = USSize | USPosition;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display, window, &hints);
    XCloseDisplay(display);
}

// A host that embeds the window through X (suil's wrapper, in jalv) sizes its own window by the
// window's size hints: the smallest size, and the base size as the size it prefers. After Alt-click
// on the smaller item takes the window from 200 % to 100 %, they hold the new size, and they come
// back when juce writes the size alone over them, as it does when it repaints after a pause.
void sizeHintsFollowTheWindowSize(ZebWindowCheckContext& check)
{
    ASSERT_EQ(check.editor().getWidth(), 1040);
    const auto window = reinterpret_cast<::Window>(check.editor().getPeer()->getNativeHandle());
    check.click(zoomOutItem, {XK_Alt_L});
    awaitSize(check, 520, 382);
    check.waitUntil([&] { return hintsHoldSize(window, 520, 382); }, "size hints of 520 x 382");
    writeSizeAlone(window, 520, 382);
    check.waitUntil([&] { return hintsHoldSize(window, 520, 382); }, "size hints of 520 x 382 again");
    check.settledPixels();
    check.screenshot();
}

// Whether the pixel is tinted by the learn glow's pink (255, 20, 147): red above blue above green,
// with red well clear of green. Neither the light panel nor the dark strip is so.
bool isPink(const RGBAImage::Pixel& p)
{
    return p[0] > p[2] && p[2] > p[1] && p[0] - p[1] > 40;
}

int pinkEdgePixels(const RGBAImage& image)
{
    int count = 0;
    for (int y = 20; y < image.height - 20; y += 4)
        count += (isPink(image.at(1, y)) ? 1 : 0) + (isPink(image.at(image.width - 2, y)) ? 1 : 0);
    return count;
}

// The MIDI Learn item's menu switches learn on: a pink glow along the window's edges and a
// pulsing item; chosen again, the glow goes.
void midiLearnGlowsAtTheEdges(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = check.editor();
    const RGBAImage before = check.settledPixels();
    ASSERT_EQ(pinkEdgePixels(before), 0);
    const auto chooseLearn = [&] { chooseFromMenu(check, midiLearnItem, {"MIDI Learn\u2026"}); };
    chooseLearn();
    check.waitUntil([&] { return editor.isMidiLearnOn(); }, "learn mode");
    check.waitUntil([&] { return pinkEdgePixels(check.pixels()) > 40; }, "the pink glow at the edges");
    const SketchTransition& pulse =
        editor.getBannerToolbar().items.at(19)->painter->animations[juce::ZebTextButton::pulse];
    EXPECT_TRUE(pulse.running.load());
    check.screenshot("learning");

    chooseLearn();
    check.waitUntil([&] { return !editor.isMidiLearnOn(); }, "learn mode off");
    check.waitUntil([&] { return pinkEdgePixels(check.pixels()) == 0; }, "the glow to go");
}
// The drawn items of the open menus, top to bottom on the screen.
std::vector<juce::Component*> drawnMenuItems(juce::Component& parent)
{
    std::vector<juce::Component*> items;
    for (juce::Component* child : parent.getChildren())
    {
        if (dynamic_cast<juce::ZebDrawableCustomComponent*>(child) != nullptr && child->isShowing())
            items.push_back(child);
        const std::vector<juce::Component*> below = drawnMenuItems(*child);
        items.insert(items.end(), below.begin(), below.end());
    }
    return items;
}

std::vector<juce::Component*> drawnMenuItems()
{
    std::vector<juce::Component*> items;
    juce::Desktop& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        const std::vector<juce::Component*> found = drawnMenuItems(*desktop.getComponent(i));
        items.insert(items.end(), found.begin(), found.end());
    }
    std::sort(items.begin(), items.end(),
              [](const juce::Component* a, const juce::Component* b) { return a->getScreenY() < b->getScreenY(); });
    return items;
}

// A click on Crossfeed Realism's value opens its menu: one column of its three drawn choices, each
// 22 units high, in a menu at least as wide as the value area, one under the other, all on the screen.
void realismMenuIsOneColumnOfFullRows(ZebWindowCheckContext& check)
{
    check.click(realismValue);
    awaitMenu(check, true);
    std::vector<juce::Component*> items;
    check.waitUntil([&] { return (items = drawnMenuItems()).size() == 3; }, "the three drawn choices");
    const juce::Rectangle<int> screen = juce::Desktop::getInstance().getDisplays().getTotalBounds(false);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->getHeight(), 22);
        EXPECT_GE(items[i]->getTopLevelComponent()->getWidth(), 182) << "the menu";
        const juce::Rectangle<int> placed = items[i]->getScreenBounds();
        EXPECT_TRUE(screen.contains(placed)) << placed.toString();
        if (i > 0)
        {
            const juce::Rectangle<int> above = items[i - 1]->getScreenBounds();
            EXPECT_EQ(placed.getX(), above.getX()) << "one column";
            EXPECT_GE(placed.getY(), above.getBottom()) << "rows overlap";
        }
    }
    menuScreenshot(check, "menu");
    check.input.tap(XK_Escape);
    awaitMenu(check, false);
}
} // namespace

const std::vector<ZebWindowCheck>& menuWindowChecks()
{
    static const std::vector<ZebWindowCheck> checks{
        {"AdvancedButtonTogglesThePane", advancedButtonTogglesThePane},
        {"ZoomItemsStepTheWindowSize", zoomItemsStepTheWindowSize},
        {"AreaBeyondTheContentIsPlainBackground", areaBeyondTheContentIsPlainBackground, {200}},
        {"AreaBeyondTheContentIsPlainBackgroundInSoftware",
         areaBeyondTheContentIsPlainBackground,
         {200},
         {.road = ZebWindowRoad::software}},
        {"SizeHintsFollowTheWindowSize", sizeHintsFollowTheWindowSize, {200}},
        {"MidiLearnGlowsAtTheEdges", midiLearnGlowsAtTheEdges},
        {"RealismMenuIsOneColumnOfFullRows", realismMenuIsOneColumnOfFullRows, {100, true}},
        {"RealismMenuIsOneColumnOfFullRowsAt200Percent", realismMenuIsOneColumnOfFullRows, {200, true}},
    };
    return checks;
}
