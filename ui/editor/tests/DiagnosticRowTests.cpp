// The Diagnostics submenu: its one row's size from the text, live loads, and a click that copies,
// confirms and closes the menus after the delay; the copy of the complete text to the clipboard.

#include "ui/editor/ZebDiagnostic.h"
#include "ui/editor/ZebDiagnosticsInfo.h"

#include "ui/editor/tests/ServiceTestSupport.h"
#include "ui/editor/tests/WindowTestSupport.h"
#include "ui/foundation/ZebLookAndFeelWrapper.h"
#include "ui/foundation/tests/support/TestDisplay.h"
#include "ui/foundation/tests/support/XServerInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace diagnostic_row_tests {

namespace
{
using juce::ZebDiagnosticsInfo;

const ZebDiagnosticsInfo briefInfo = {
    {"architecture", "x86_64"},
    {"version", "3.15.0"},
    {"format", "VST3"},
    {"sampleRate", "48"},
    {"bufferSize", "512"},
    {"latency", "64"},
    {"scale", "1.00"},
    {"numFactoryPresets", "31"},
    {"numUserPresets", "0"},
    {"prefsTest", "Passed"},
    {"channels", "Stereo -> Stereo, a long value that makes this the longest line of all"},
};

// The submenu with its meters, the clicks its callback saw and the dismissals it scheduled.
struct DiagnosticsMenu
{
    DiagnosticsMenu()
    {
        menu = juce::ZebDiagnostic::getPopupMenu(
            briefInfo, processing, rendering, juce::LookAndFeel::getDefaultLookAndFeel(), [this] { ++clicks; },
            [this](int ms, std::function<void()> job) { scheduled.emplace_back(ms, std::move(job)); });
        juce::PopupMenu::MenuItemIterator items(menu);
        if (items.next())
        {
            item = &items.getItem();
            row = dynamic_cast<juce::ZebPopupMenu::CustomComponent*>(item->customComponent.get());
        }
    }

    std::shared_ptr<ZebCPUUsage> processing = std::make_shared<ZebCPUUsage>();
    std::shared_ptr<ZebCPUUsage> rendering = std::make_shared<ZebCPUUsage>();
    int clicks = 0;
    std::vector<std::pair<int, std::function<void()>>> scheduled;
    juce::PopupMenu menu;
    const juce::PopupMenu::Item* item = nullptr;
    juce::ZebPopupMenu::CustomComponent* row = nullptr;
};

juce::ZebParagraph paragraphOf(const std::vector<juce::DiagnosticsTextRun>& runs)
{
    juce::ZebParagraph paragraph;
    paragraph.reset(false);
    for (const juce::DiagnosticsTextRun& run : runs)
        paragraph.addText(run.text.toStdString(), run.style);
    paragraph.layout(1000.0f);
    return paragraph;
}

bool sameImage(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}
} // namespace

// One row, id 351, not triggered by a click, refreshed every second; the panel is the content
// plus 4 pixels, the content the longest line plus 20 wide and its three paragraphs (heading,
// lines, click hint) with 8 between them high. Building the menu arms both meters.
TEST(DiagnosticsRow, SizedByItsText)
{
    editortest::sharedDesktop();
    const auto shared = juce::ZebLookAndFeelWrapper::getShared();
    DiagnosticsMenu diagnostics;
    ASSERT_NE(diagnostics.row, nullptr);
    EXPECT_EQ(diagnostics.item->itemID, 351);
    EXPECT_EQ(diagnostics.item->subMenu, nullptr);
    EXPECT_FALSE(diagnostics.row->isTriggeredAutomatically());
    EXPECT_TRUE(diagnostics.row->isTimerRunning());
    EXPECT_EQ(diagnostics.row->getTimerInterval(), 1000);
    for (const auto& meter : {diagnostics.processing, diagnostics.rendering})
    {
        EXPECT_TRUE(meter->armed.load());
        EXPECT_EQ(meter->mean.load(), -1.0f);
    }

    // The three paragraphs spelled out: the heading, the lines without their last break, the hint.
    const auto runs = juce::diagnosticsText(briefInfo, nullptr, nullptr, true);
    std::vector<juce::DiagnosticsTextRun> heading = {runs.front()};
    heading[0].text = heading[0].text.trimCharactersAtEnd("\n");
    std::vector<juce::DiagnosticsTextRun> lines(runs.begin() + 1, runs.end() - 2);
    std::vector<juce::DiagnosticsTextRun> hint = {runs.back()};
    float width = 0.0f;
    float height = 16.0f;
    for (const auto* part : {&heading, &lines, &hint})
    {
        const juce::ZebParagraph paragraph = paragraphOf(*part);
        width = std::max(width, paragraph.paragraph->getLongestLine());
        height += paragraph.paragraph->getHeight();
    }
    const juce::ZebParagraph longest = paragraphOf(
        {{"Channels: ", runs[1].style}, {briefInfo.at("channels"), runs[2].style}});
    EXPECT_FLOAT_EQ(width, longest.paragraph->getLongestLine());

    const juce::Component& panel = diagnostics.row->getContent();
    EXPECT_EQ(panel.getWidth(), static_cast<int>(width + 20.0f) + 4);
    EXPECT_EQ(panel.getHeight(), static_cast<int>(height) + 4);
    int idealWidth = 0;
    int idealHeight = 0;
    diagnostics.row->getIdealSize(idealWidth, idealHeight);
    EXPECT_EQ(idealWidth, panel.getWidth());
    EXPECT_EQ(idealHeight, panel.getHeight());
    EXPECT_EQ(panel.getParentComponent(), diagnostics.row);
    EXPECT_TRUE(panel.isVisible());
}

// Every paint shows the meters' newest means; a meter that is gone reads as still loading.
TEST(DiagnosticsRow, RepaintsShowTheNewestLoads)
{
    editortest::sharedDesktop();
    const auto shared = juce::ZebLookAndFeelWrapper::getShared();
    DiagnosticsMenu diagnostics;
    juce::Component& panel = diagnostics.row->getContent();
    const juce::Image loading = editortest::paintAtScale(panel, 1.0f);
    EXPECT_TRUE(sameImage(editortest::paintAtScale(panel, 1.0f), loading));

    diagnostics.processing->mean = 3.4f;
    diagnostics.rendering->mean = 12.0f;
    const juce::Image measured = editortest::paintAtScale(panel, 1.0f);
    saveTestImage(editortest::toTestImage(measured));
    EXPECT_FALSE(sameImage(measured, loading));

    diagnostics.processing.reset();
    diagnostics.rendering.reset();
    EXPECT_TRUE(sameImage(editortest::paintAtScale(panel, 1.0f), loading));
}

// In a menu on the screen: a click on the row runs the callback, shows the confirmation over a
// nearly opaque menu background and schedules the dismissal 850 ms later without closing
// anything; a second click copies again; the scheduled dismissal closes the menu with no result.
TEST(DiagnosticsRow, ClickCopiesConfirmsAndClosesTheMenusLater)
{
    editortest::sharedDesktop();
    const auto shared = juce::ZebLookAndFeelWrapper::getShared();
    DiagnosticsMenu diagnostics;
    ASSERT_NE(diagnostics.row, nullptr);
    juce::Component& panel = diagnostics.row->getContent();
    const juce::Image before = editortest::paintAtScale(panel, 1.0f);
    juce::Component target;
    target.setWantsKeyboardFocus(true);
    target.setBounds(20, 20, 60, 30);
    target.addToDesktop(0);
    target.setVisible(true);
    XServerInput input;
    input.focus(target);
    int result = -2;
    diagnostics.menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(target),
                                   [&result](int chosen) { result = chosen; });
    runMessagesUntil([&] { return diagnostics.row->isShowing(); }, "the Diagnostics menu on the screen");

    const juce::Point<int> centre = panel.localPointToGlobal(panel.getLocalBounds().getCentre());
    input.click(centre);
    runMessagesUntil([&] { return diagnostics.clicks == 1; }, "the click callback");
    ASSERT_EQ(diagnostics.scheduled.size(), 1u);
    EXPECT_EQ(diagnostics.scheduled[0].first, 850);

    const juce::Image confirmed = editortest::paintAtScale(panel, 1.0f);
    EXPECT_FALSE(sameImage(confirmed, before));
    const juce::Colour background = panel.findColour(juce::PopupMenu::backgroundColourId);
    const juce::Colour corner = confirmed.getPixelAt(1, 1);
    EXPECT_EQ(corner.getAlpha(), 0xE6);
    EXPECT_NEAR(corner.getRed(), background.getRed(), 2);
    EXPECT_NEAR(corner.getGreen(), background.getGreen(), 2);
    EXPECT_NEAR(corner.getBlue(), background.getBlue(), 2);
    // The confirmation reaches the screen on a later repaint.
    const juce::Rectangle<int> onScreen = diagnostics.row->getScreenBounds();
    RGBAImage screen;
    runMessagesUntil(
        [&] {
            screen = grabScreen(onScreen.getX(), onScreen.getY(), onScreen.getWidth(), onScreen.getHeight());
            const RGBAImage::Pixel& pixel = screen.at(2, 2);
            return std::abs(pixel[0] - background.getRed()) <= 24 && std::abs(pixel[1] - background.getGreen()) <= 24 &&
                   std::abs(pixel[2] - background.getBlue()) <= 24;
        },
        "the confirmation on the screen");
    saveTestImage(screen);

    input.click(centre);
    runMessagesUntil([&] { return diagnostics.clicks == 2; }, "the second click");
    EXPECT_EQ(diagnostics.scheduled.size(), 2u);
    EXPECT_EQ(result, -2);
    EXPECT_TRUE(diagnostics.row->isShowing());

    diagnostics.scheduled[0].second();
    runMessagesUntil([&] { return result != -2; }, "the menu to close");
    EXPECT_EQ(result, 0);
}

namespace
{
class DiagnosticsCopy : public editortest::ProcessorTest
{
};
} // namespace

// The complete text, joined, goes to the system clipboard.
TEST_F(DiagnosticsCopy, CompleteTextOnTheClipboard)
{
    editortest::sharedDesktop();
    const juce::ZebUserPrefs prefs;
    const juce::ZebDiagnosticsSources sources{
        *processor, nullptr, 2.0f, prefs.prefs, [] { return std::int64_t{1765000000}; }, "Ardour", juce::File("/")};
    juce::SystemClipboard::copyTextToClipboard("before");
    juce::copyDiagnosticsToClipboard(sources, processor->audioLoad, processor->windowLoad);
    const std::string copied = juce::SystemClipboard::getTextFromClipboard().toStdString();
    EXPECT_EQ(copied.rfind("# Tessaphon Studio Info\nArchitecture: x86_64\n", 0), 0u) << copied;
    for (const char* line : {"\nDAW: Ardour\n", "\nHiDPI: 2.00x\n", "\nSample Rate: ? kHz\n", "\n### Preferences\n",
                             "\nWindow Size: Standard (1.0x)\n", "\nDSP Usage: Loading...\n"})
        EXPECT_NE(copied.find(line), std::string::npos) << line;
    EXPECT_EQ(copied.substr(copied.size() - std::string("\n### Tests\nPrefs Test: Passed\n").size()),
              "\n### Tests\nPrefs Test: Passed\n");
}

}  // namespace diagnostic_row_tests
