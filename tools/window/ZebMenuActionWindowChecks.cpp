// What the window's menus and main-toolbar items do, driven through the X server and read back
// as a user sees it: the settings text through the clipboard, the values through the processor,
// the palette and the items' look through the window's pixels; a link opened without a browser
// through the log, the window's bubble and the process's children.

#include "product/ParameterIndex.h"
#include "product/ParameterSpec.h"
#include "product/ProductConstants.h"
#include "product/ToolbarItems.h"
#include "product/WindowRects.h"
#include "testing/CapturedLog.h"
#include "testing/ChildProcesses.h"
#include "testing/TemporaryFolder.h"
#include "tools/window/ZebMenuChecks.h"
#include "tools/window/ZebWindowChecks.h"
#include "ui/controls/ZevTaskButtonId.h"
#include "ui/editor/ZebAudioProcessorEditor.h"
#include "ui/editor/ZebEditorTestSwitches.h"
#include "ui/editor/ZebPopupMenuItems.h"
#include "ui/foundation/tests/support/TestDisplay.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <regex>

namespace
{
// Canvas points: the Undo item (5, 330, 25, 30), the two A/B items (398, 333, 21, 24) and
// (433, 333, 21, 24) and the Diagnostics item (105, 360, 19, 22).
const juce::Rectangle<float> undoItem{5.0f, 330.0f, 25.0f, 30.0f};
constexpr juce::Point<float> abLeftItem{409.0f, 345.0f};
constexpr juce::Point<float> abRightItem{444.0f, 345.0f};
constexpr juce::Point<float> diagnosticsItem{114.0f, 371.0f};
constexpr unsigned angle = 2;
// How long a window may take to paint what a closed menu uncovered: far longer than a paint takes.
constexpr auto closedMenuDeadline = 2 * testDeadline;

// The panel menu's entries from its top, header rows skipped: "Copy as URL to Clipboard", then
// "Paste From Clipboard" when the clipboard holds a settings text, then "Reset All to Defaults".
constexpr int rightButton = 3;

juce::String settingsAddress()
{
    return juce::String(productPageUrl.data(), productPageUrl.size()) + "/" +
           juce::String(productVersion.data(), productVersion.size());
}

// A text on the clipboard that is no settings text, so that "Paste" is disabled and a copy shows.
const juce::String placeholder = "placeholder";

// The panel menu's "Reset All to Defaults" brings every parameter to its default, and "Copy as
// URL" then gives the bare address: no parameter to list, no "?".
void resetAllThenCopyGivesTheBareAddress(ZebWindowCheckContext& check)
{
    check.setPlainValue(ParameterIndex::amount, 50.0f);
    check.setPlainValue(angle, 30.0f);
    juce::SystemClipboard::copyTextToClipboard(placeholder);
    chooseFromMenu(check, barePanel(), rightButton, {XK_Down, XK_Down}, "reset-all");
    check.expectValue(ParameterIndex::amount, parameterSpecs[ParameterIndex::amount].defaultValue);
    check.expectValue(angle, parameterSpecs[angle].defaultValue);

    chooseFromMenu(check, barePanel(), rightButton, {XK_Down}, "copy");
    const juce::String copied = awaitClipboardChange(check, placeholder);
    EXPECT_EQ(copied, settingsAddress());
    EXPECT_FALSE(copied.contains("?"));
}

// The spread of brightness over a canvas area of the image: how strongly an item's icon stands
// out from its background.
int contrastIn(ZebWindowCheckContext& check, const RGBAImage& image, juce::Rectangle<float> canvas)
{
    const juce::Rectangle<int> area = (canvas * check.zoom()).toNearestInt();
    int darkest = 3 * 255;
    int brightest = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const RGBAImage::Pixel& p = image.at(x, y);
            const int sum = p[0] + p[1] + p[2];
            darkest = std::min(darkest, sum);
            brightest = std::max(brightest, sum);
        }
    return (brightest - darkest) / 3;
}

// A settings text pasted from the clipboard sets the values it names, and copying gives the same
// text back; Undo restores the values before it. The Undo item is bright while there is a step
// to undo and dimmed again once it is undone.
void pastedSettingsAreUndone(ZebWindowCheckContext& check)
{
    const float amountBefore = check.plainValue(ParameterIndex::amount);
    const float angleBefore = check.plainValue(angle);
    const int dimmed = contrastIn(check, check.settledPixels(), undoItem);
    const juce::String pasted = settingsAddress() + "?amt=50&ang=30";
    juce::SystemClipboard::copyTextToClipboard(pasted);
    chooseFromMenu(check, barePanel(), rightButton, {XK_Down, XK_Down}, "paste");
    check.expectValue(ParameterIndex::amount, 50.0f);
    check.expectValue(angle, 30.0f);
    int bright = 0;
    check.waitUntil(
        [&] {
            bright = contrastIn(check, check.pixels(), undoItem);
            return bright > dimmed + 40;
        },
        "the Undo item to brighten");
    check.screenshot("pasted");

    juce::SystemClipboard::copyTextToClipboard(placeholder);
    chooseFromMenu(check, barePanel(), rightButton, {XK_Down}, "copy");
    EXPECT_EQ(awaitClipboardChange(check, placeholder), pasted);

    check.click(undoItem.getCentre());
    check.expectValue(ParameterIndex::amount, amountBefore);
    check.expectValue(angle, angleBefore);
    check.waitUntil([&] { return contrastIn(check, check.pixels(), undoItem) < bright - 40; }, "the Undo item to dim");
}

// The A/B items switch between two sets of values: what is set in one slot returns with it.
void abItemsSwapTheSlots(ZebWindowCheckContext& check)
{
    const ZebParameterManager& manager = check.host.getProcessor().parameterManager;
    const auto awaitSlot = [&](int slot) {
        check.waitUntil([&] { return manager.getActiveABSlot() == slot; }, slot == 0 ? "slot A" : "slot B");
    };
    ASSERT_EQ(manager.getActiveABSlot(), 0);
    check.setPlainValue(ParameterIndex::amount, 50.0f);
    check.click(abLeftItem);
    awaitSlot(1);
    check.setPlainValue(ParameterIndex::amount, 120.0f);
    check.screenshot("slot-b");

    check.click(abRightItem);
    awaitSlot(0);
    check.expectValue(ParameterIndex::amount, 50.0f);
    check.click(abLeftItem);
    awaitSlot(1);
    check.expectValue(ParameterIndex::amount, 120.0f);
}

// The mean brightness (0 to 255) of the main panel in the image.
int mainPanelBrightness(ZebWindowCheckContext& check, const RGBAImage& image)
{
    const juce::Rectangle<int> area = (juce::Rectangle<float>{mainPanelBounds.x, mainPanelBounds.y,
                                                              mainPanelBounds.width, mainPanelBounds.height} *
                                       check.zoom())
                                          .toNearestInt();
    long long sum = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const RGBAImage::Pixel& p = image.at(x, y);
            sum += p[0] + p[1] + p[2];
        }
    return static_cast<int>(sum / (3LL * area.getWidth() * area.getHeight()));
}

// Preferences → Dark Mode → On paints the panels in the dark palette, Off in the light one again.
void darkModeRepaintsThePanels(ZebWindowCheckContext& check)
{
    const int light = mainPanelBrightness(check, check.settledPixels());
    ASSERT_GT(light, 160);
    chooseFromMenu(check, preferencesItem, {"Dark Mode", "On"}, "dark-on");
    check.waitUntil([&] { return check.editor().getPreferences().darkMode.value == juce::ZebUserPrefs::DarkMode::On; },
                    "the Dark Mode preference On");
    check.waitUntil([&] { return mainPanelBrightness(check, check.pixels()) < 96; }, "the dark palette");
    check.screenshot("dark");

    chooseFromMenu(check, preferencesItem, {"Dark Mode", "Off"}, "dark-off");
    check.waitUntil([&] { return std::abs(mainPanelBrightness(check, check.pixels()) - light) < 4; },
                    "the light palette again");
}

// The first row hosting a component of its own in an open menu, or null.
juce::ZebPopupMenu::CustomComponent* findCustomRow(juce::Component& parent)
{
    for (juce::Component* child : parent.getChildren())
    {
        if (auto* row = dynamic_cast<juce::ZebPopupMenu::CustomComponent*>(child))
            return row;
        if (auto* row = findCustomRow(*child))
            return row;
    }
    return nullptr;
}

juce::ZebPopupMenu::CustomComponent* findCustomRowOnDesktop()
{
    juce::Desktop& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* row = findCustomRow(*desktop.getComponent(i)))
            return row;
    return nullptr;
}

// The Diagnostics item's menu: a click on its row puts the report on the clipboard, and the menu
// closes by itself a moment later. With a tone playing the window draws frames, which its load
// meter times on either road: the report gives their load as a figure.
void diagnosticsRowCopiesTheReport(ZebWindowCheckContext& check)
{
    juce::SystemClipboard::copyTextToClipboard(placeholder);
    check.click(diagnosticsItem);
    awaitMenu(check, true);
    juce::ZebPopupMenu::CustomComponent* row = nullptr;
    check.waitUntil(
        [&] {
            row = findCustomRowOnDesktop();
            return row != nullptr && row->isShowing();
        },
        "the Diagnostics row");
    menuScreenshot(check, "menu");
    check.waitUntil([&] { return check.host.getProcessor().windowLoad->mean.load() >= 0.0f; },
                    "the window's drawing load measured");

    const auto clicked = std::chrono::steady_clock::now();
    check.input.click(row->getScreenBounds().getCentre());
    const juce::String report = awaitClipboardChange(check, placeholder);
    EXPECT_TRUE(report.startsWith("# Tessaphon Studio Info")) << report;
    // On the checks' servers the window draws through OpenGL only when told to.
    const char* road = editorTestSwitches().openGLOnSoftwareRasteriser ? "Rendering: OpenGL\n"
                                                                       : "Rendering: Software\n";
    for (const char* line :
         {"Channels: Stereo -> Stereo", "Sample Rate: 48 kHz", "Max Buffer Size: 256", "Prefs Test: Passed", road})
        EXPECT_TRUE(report.contains(line)) << line << " in\n" << report;
    EXPECT_TRUE(std::regex_search(report.toStdString(), std::regex("\nGPU Usage: (< 1|[1-9][0-9]*)%\n"))) << report;
    awaitMenu(check, false);
    // The menu stays long enough to see the row's answer (850 ms), and no longer than the deadline.
    const auto open = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - clicked);
    ::testing::Test::RecordProperty("menuOpenAfterClickMs", static_cast<int>(open.count()));
    EXPECT_GE(open.count(), 800);
}
// The screen's pixels of the window as the X server shows them, with neither a paint of juce's
// brought forward nor news sent to juce's connection (as handled() does): what the user sees while
// the window is left alone.
RGBAImage shownPixels(ZebWindowCheckContext& check)
{
    const juce::Rectangle<int> area = check.editor().getScreenBounds();
    return grabScreen(area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

// A menu closed by a click on one of its entries leaves nothing of itself on the window: the area
// it covered shows again what it showed before the menu opened, for each of the panel menu's
// entries in turn. The values stay the defaults throughout, so nothing else changes there.
void closedMenuLeavesNothingBehind(ZebWindowCheckContext& check)
{
    const auto pointerAway = [&] {
        check.input.moveTo(juce::Desktop::getInstance().getDisplays().getTotalBounds(false).getBottomRight() -
                           juce::Point<int>{1, 1});
    };
    pointerAway();
    const RGBAImage before = check.settledPixels();
    juce::SystemClipboard::copyTextToClipboard(placeholder);
    for (const char* entry : {"Copy as URL to Clipboard", "Reset All to Defaults", "Paste From Clipboard"})
    {
        // The pointer rests where it clicked: its next move would bring the window news from the X
        // server, which a user's still hand does not.
        const juce::Rectangle<int> covered = chooseFromMenu(check, barePanel(), {entry}, {}, rightButton);
        const juce::Rectangle<float> area = (covered - check.editor().getScreenPosition()).toFloat() / check.zoom();
        ASSERT_FALSE(area.isEmpty());
        int left = 0;
        try
        {
            check.waitUntil(
                [&] {
                    left = check.changedPixels(before, shownPixels(check), area);
                    return left == 0;
                },
                std::string("the window under the closed menu to show again after \"") + entry + "\"",
                closedMenuDeadline);
        }
        catch (...)
        {
            saveTestImage(shownPixels(check), "left-behind");
            ::testing::Test::RecordProperty("pixelsLeftBehind", left);
            throw;
        }
    }
    check.expectValue(ParameterIndex::amount, parameterSpecs[ParameterIndex::amount].defaultValue);
}

// PATH holds only the folder while it lives.
class ScopedPath
{
public:
    explicit ScopedPath(const juce::File& folder) : previous(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "")
    {
        ::setenv("PATH", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~ScopedPath() { ::setenv("PATH", previous.c_str(), 1); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    const std::string previous;
};

// Without a browser (the only program on PATH an xdg-open that fails as it does without one), the
// banner toolbar's Manual link says in the log and in the window, at the pointer, that nothing
// opened it, and no child of the window's process is left a zombie.
void aLinkWithoutABrowserIsReapedAndReported(ZebWindowCheckContext& check)
{
    const juce::File folder = newTemporaryFolder("zeb-no-browser");
    writeProgram(folder.getFullPathName().toStdString(), "xdg-open", "exit 3");
    CapturedLog log;
    {
        const ScopedPath path(folder);
        check.click(canvasRect(toolbarItems.at(manualTask).bounds).getCentre());
        check.waitUntil(
            [&] {
                const std::vector<std::string> lines = log.lines();
                return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                    return line.starts_with("Links: no browser could open ");
                });
            },
            "the log to say that no browser opened the manual");
        const juce::ZebTooltipWindow& tooltip = check.editor().getTooltipWindow();
        check.waitUntil(
            [&] { return tooltip.isShowing() && tooltip.getToldText() == "No browser could open the link"; },
            "the window to say that no browser opened the manual");
        // The bubble is a window of its own, by the pointer below the window's bottom edge.
        check.handled();
        const juce::Rectangle<int> shown = check.editor().getScreenBounds().getUnion(tooltip.getScreenBounds());
        saveTestImage(grabScreen(shown.getX(), shown.getY(), shown.getWidth(), shown.getHeight()), "told");
    }
    EXPECT_EQ(zombieChildren(), std::vector<pid_t>{});
    folder.deleteRecursively();
}
} // namespace

const std::vector<ZebWindowCheck>& menuActionWindowChecks()
{
    static const std::vector<ZebWindowCheck> checks{
        {"ResetAllThenCopyGivesTheBareAddress", resetAllThenCopyGivesTheBareAddress},
        {"PastedSettingsAreUndone", pastedSettingsAreUndone},
        {"ABItemsSwapTheSlots", abItemsSwapTheSlots},
        {"ClosedMenuLeavesNothingBehind", closedMenuLeavesNothingBehind, {.uiScale = 140}},
        {"ClosedMenuLeavesNothingBehindInSoftware",
         closedMenuLeavesNothingBehind,
         {.uiScale = 140},
         {.road = ZebWindowRoad::software}},
        {"ClosedMenuLeavesNothingBehindAfterTheFallBack",
         closedMenuLeavesNothingBehind,
         {.uiScale = 140},
         {.road = ZebWindowRoad::chosen}},
        {"DarkModeRepaintsThePanels", darkModeRepaintsThePanels},
        {"DiagnosticsRowCopiesTheReport", diagnosticsRowCopiesTheReport, {}, {.signal = ZebTestSignal::sine}},
        {"DiagnosticsRowCopiesTheReportInSoftware",
         diagnosticsRowCopiesTheReport,
         {},
         {.signal = ZebTestSignal::sine, .road = ZebWindowRoad::software}},
        {"DiagnosticsRowCopiesTheReportWithoutGLX",
         diagnosticsRowCopiesTheReport,
         {},
         {.signal = ZebTestSignal::sine, .road = ZebWindowRoad::chosen},
         TestServerGL::withoutGLX},
        {"DiagnosticsRowCopiesTheReportWithoutAGLDriver",
         diagnosticsRowCopiesTheReport,
         {},
         {.signal = ZebTestSignal::sine, .road = ZebWindowRoad::chosen},
         TestServerGL::withoutGLDriver},
        {"ALinkWithoutABrowserIsReapedAndReported", aLinkWithoutABrowserIsReapedAndReported},
    };
    return checks;
}
