// The toolbars: their items from the item table, the undo/redo availability, the A/B indicator,
// the preset name with its delayed italic, the rebuild on a look-and-feel change, the menu items'
// pressed look and the window-size items.

#include "platform/gfx/tests/Raster.h"
#include "testing/Deadlines.h"
#include "ui/controls/ZebBannerToolbar.h"
#include "ui/controls/ZebMainToolbar.h"
#include "ui/controls/ZebZoomOptions.h"
#include "ui/controls/tests/PaintedPixels.h"
#include "ui/controls/tests/WidgetTestSupport.h"
#include "ui/foundation/ZebParagraph.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <stdexcept>
#include <vector>

namespace toolbar_tests {

namespace
{
using juce::ZebTextButton;
using Clock = std::chrono::steady_clock;

// The theme text colour of the light theme, at the alphas the items use.
constexpr std::uint32_t textAt59 = 0x59000000;
// Used by the undo and redo glyphs when available; the A and B letters and the preset name use the
// slightly weaker lightText.
constexpr std::uint32_t textOpaque = 0xFF000000;
constexpr std::uint32_t lightText = 0xD9000000;

struct ItemPlace
{
    int id;
    juce::Rectangle<int> bounds; // in the toolbar
};

// The canvas rectangles of the items less the toolbar's origin: main (0, 330), banner (0, 360).
// clang-format off
const std::vector<ItemPlace> mainItems = {
    {4, {5, 0, 25, 30}},   {5, {30, 0, 25, 30}},  {6, {60, 0, 25, 30}},  {7, {85, 0, 284, 30}},
    {8, {369, 0, 25, 30}}, {9, {398, 3, 21, 24}}, {10, {419, 3, 14, 24}}, {11, {433, 3, 21, 24}},
};
// The ids do not run from left to right: 16 sits at 143 between 14 and 15, and 18 lies to the left
// of 17.
const std::vector<ItemPlace> bannerItems = {
    {12, {86, 0, 19, 22}},  {13, {105, 0, 19, 22}}, {14, {124, 0, 19, 22}}, {15, {162, 0, 19, 22}},
    {16, {143, 0, 19, 22}}, {17, {430, 0, 24, 22}}, {18, {406, 0, 24, 22}}, {19, {181, 0, 19, 22}},
};
// clang-format on

std::uint32_t glyphColour(const ZebTextButton& button, unsigned state)
{
    // Looks at the first line of the given state, whether or not that state is selected. A state
    // without text gives 0, which differs from every colour the tests expect, so missing text
    // fails the comparison.
    const auto& data = button.getButtonData(state);
    return data != nullptr && data->text != nullptr ? data->text->lines.front().style.fillColour : 0u;
}

std::string glyphText(const ZebTextButton& button, unsigned state)
{
    const auto& data = button.getButtonData(state);
    return data != nullptr && data->text != nullptr ? data->text->lines.front().text : std::string();
}

bool takesClicks(const ZebTextButton& button)
{
    // JUCE reports two flags, one for the component and one for its children. Only the component's
    // own flag decides here.
    bool self = false, children = false;
    button.getInterceptsMouseClicks(self, children);
    return self;
}

// The name item's paragraph painted on its own, and a reference paragraph of the text in a face.
gfxtest::Raster paintParagraph(const juce::ZebParagraph& paragraph)
{
    gfxtest::Raster raster(284, 30);
    paragraph.paint(&raster.canvas(), 1, 1, gfx::Rect::MakeXYWH(0, 0, 284, 30));
    return raster;
}

// Builds the name as the toolbar is expected to show it, font 0 being the regular face and font 1
// the italic one, so that the two can be compared pixel by pixel.
gfxtest::Raster referenceName(const std::string& name, int fontId)
{
    juce::ZebParagraph paragraph;
    paragraph.reset(false);
    paragraph.addText(name, juce::ZebTextStyle(fontId, lightText, 1, 0, 0, 14));
    // The item is 284 wide and the name keeps 10 free on each side, which leaves 264 for the line.
    paragraph.layout(264);
    return paintParagraph(paragraph);
}

// Paints the name from the data of the selected state. Without a paragraph the result is a blank
// raster, which matches neither face.
gfxtest::Raster shownName(const juce::ZebMainToolbar& toolbar)
{
    const auto& data = toolbar.items.at(7)->getButtonData(toolbar.items.at(7)->getSelectedIndex());
    if (data == nullptr || data->paragraph == nullptr)
        return gfxtest::Raster(284, 30);
    return paintParagraph(*data->paragraph);
}

enum class Face
{
    // Neither reference matched: nothing is shown, or a different text is.
    none,
    regular,
    italic,
};

// Recognises the face by comparing pixels with both references. The name must be the exact one
// shown, as a different name gives none and not a face.
Face faceOf(const juce::ZebMainToolbar& toolbar, const std::string& name)
{
    const auto shown = shownName(toolbar).pixels;
    if (shown == referenceName(name, 0).pixels)
        return Face::regular;
    if (shown == referenceName(name, 1).pixels)
        return Face::italic;
    return Face::none;
}
} // namespace

TEST(Toolbars, ItemsAreTheTableEntriesOfTheirToolbarAtTheirRectangles)
{
    juce::ZebMainToolbar main(false);
    main.setBounds(0, 330, 458, 30);
    juce::ZebBannerToolbar banner;
    banner.setBounds(0, 360, 458, 22);
    for (const auto& [toolbar, places] :
         {std::pair<juce::ZebToolbar*, const std::vector<ItemPlace>*>{&main, &mainItems}, {&banner, &bannerItems}})
    {
        // Equal counts together with the lookup of each id below mean that the toolbar holds
        // exactly the listed items, with none left over.
        ASSERT_EQ(toolbar->items.size(), places->size());
        // Each item is a direct child, and the toolbar has no further child components.
        EXPECT_EQ(toolbar->getNumChildComponents(), static_cast<int>(places->size()));
        for (const ItemPlace& place : *places)
        {
            SCOPED_TRACE(place.id);
            const ZebTextButton& item = *toolbar->items.at(place.id);
            EXPECT_EQ(item.getBounds(), place.bounds);
            EXPECT_EQ(item.getStateCount(), 2u);
            EXPECT_FALSE(item.getWantsKeyboardFocus());
            EXPECT_TRUE(item.isVisible());
            EXPECT_EQ(item.getParentComponent(), toolbar);
        }
    }
    // An id without an entry in the item table throws and does not create an empty button.
    EXPECT_THROW(main.buildItem(30), std::out_of_range);
}

TEST(Toolbars, TooltipsNameEveryItemAndTheZoomItemsStartWithoutAFactor)
{
    juce::ZebMainToolbar main(false);
    juce::ZebBannerToolbar banner;
    // Item 10 is left out because its tooltip depends on the A/B state. The two zoom items say
    // just "Zoom" until updateWindowSizeItems gives them a factor.
    const std::vector<std::pair<int, const char*>> tooltips = {
        {4, "Undo"},       {5, "Redo"},          {6, "Prev Preset"},  {7, "Presets"},      {8, "Next Preset"},
        {9, "Toggle A/B"}, {11, "Toggle A/B"},   {12, "Preferences"}, {13, "Diagnostics"}, {14, "Manual"},
        {15, "Language"},  {16, "Settings URL"}, {17, "Zoom"},        {18, "Zoom"},        {19, "MIDI Learn"},
    };
    for (const auto& [id, text] : tooltips)
    {
        // Ids below 12 belong to the main toolbar, the rest to the banner.
        const juce::ZebToolbar& toolbar = id < 12 ? static_cast<juce::ZebToolbar&>(main) : banner;
        EXPECT_EQ(toolbar.items.at(id)->getTooltipText(), juce::String(text)) << id;
        EXPECT_EQ(toolbar.tooltipFor(id), juce::String(text)) << id;
    }
    // Item 10 exists but has no fixed tooltip, so the lookup is empty for it just as for ids that
    // are not on a toolbar at all.
    for (const int unlisted : {0, 2, 3, 10, 20})
        EXPECT_TRUE(main.tooltipFor(unlisted).isEmpty()) << unlisted;
}

TEST(MainToolbar, UndoAndRedoAreDimmedAndPassiveUntilAvailable)
{
    juce::ZebMainToolbar toolbar(false);
    for (const int id : {4, 5})
    {
        SCOPED_TRACE(id);
        const ZebTextButton& item = *toolbar.items.at(id);
        EXPECT_EQ(item.getSelectedIndex(), 0u);
        EXPECT_EQ(glyphColour(item, 0), textAt59);
        EXPECT_EQ(glyphColour(item, 1), textOpaque);
        EXPECT_EQ(glyphText(item, 0), juce::String::charToString(id == 4 ? 0xE110 : 0xE111).toStdString());
        // While unavailable the item does not take clicks itself, so being dimmed and being
        // passive go together.
        EXPECT_FALSE(takesClicks(item));
        // Both backgrounds have alpha 0, so only the glyph shows the difference between the
        // states.
        EXPECT_EQ(item.scaffold->getColour(ZebTextButton::backgroundOffColourId), 0x00FFFFFFu);
        EXPECT_EQ(item.scaffold->getColour(ZebTextButton::backgroundOnColourId), 0x00FFFFFFu);
    }

    struct Case
    {
        bool undo, redo;
    };
    // The mixed cases show that the two items are set independently, and the last one that both
    // can become unavailable again.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}})
    {
        toolbar.setUndoRedoAvailable(c.undo, c.redo);
        EXPECT_EQ(toolbar.items.at(4)->getSelectedIndex(), c.undo ? 1u : 0u);
        EXPECT_EQ(toolbar.items.at(5)->getSelectedIndex(), c.redo ? 1u : 0u);
        EXPECT_EQ(takesClicks(*toolbar.items.at(4)), c.undo);
        EXPECT_EQ(takesClicks(*toolbar.items.at(5)), c.redo);
    }
}

TEST(MainToolbar, TheABStateLightsTheActiveLetterAndPointsTheCopyIndicator)
{
    struct Case
    {
        bool bActive;
        unsigned stateA, stateB;
        juce::juce_wchar glyph;
        const char* tooltip;
    };
    // With A active, item 9 is in state 1, item 11 in state 0, and the indicator offers to copy A
    // to B. With B active all of this is mirrored.
    for (const Case c : {Case{false, 1, 0, 0xE207, "Copy A to B"}, Case{true, 0, 1, 0xE208, "Copy B to A"}})
    {
        SCOPED_TRACE(c.tooltip);
        // Built in the state, and switched into it from the other one.
        juce::ZebMainToolbar built(c.bActive);
        // Starts in the opposite state, so showABState has to change both letters, the glyph and
        // the tooltip to match the toolbar built in the state.
        juce::ZebMainToolbar switched(!c.bActive);
        switched.showABState(c.bActive);
        for (const juce::ZebMainToolbar* toolbar : {&built, &switched})
        {
            EXPECT_EQ(toolbar->items.at(9)->getSelectedIndex(), c.stateA);
            EXPECT_EQ(toolbar->items.at(11)->getSelectedIndex(), c.stateB);
            const ZebTextButton& indicator = *toolbar->items.at(10);
            EXPECT_EQ(glyphText(indicator, indicator.getSelectedIndex()),
                      juce::String::charToString(c.glyph).toStdString());
            EXPECT_EQ(indicator.getTooltipText(), juce::String(c.tooltip));
        }
    }
    // The letters: dimmed in state 0, in the text colour in state 1.
    juce::ZebMainToolbar toolbar(false);
    EXPECT_EQ(glyphText(*toolbar.items.at(9), 0), "A");
    EXPECT_EQ(glyphText(*toolbar.items.at(11), 1), "B");
    EXPECT_EQ(glyphColour(*toolbar.items.at(11), 0), textAt59);
    EXPECT_EQ(glyphColour(*toolbar.items.at(9), 1), lightText);
}

TEST(MainToolbar, TheNameNeedsTheModifiedStateFirst)
{
    juce::ZebMainToolbar toolbar(false);
    // Whether the preset is modified decides the face, so a refresh throws as long as setModified
    // has not been called.
    EXPECT_THROW(toolbar.refreshPresetName(false), std::runtime_error);
    // A modified state alone shows nothing yet.
    toolbar.setModified(true);
    EXPECT_EQ(faceOf(toolbar, "Warm"), Face::none);
    // A name that was never shown comes in its face at once, italic here.
    toolbar.setPresetName("Warm", false);
    EXPECT_EQ(faceOf(toolbar, "Warm"), Face::italic);
    // Both states hold the very same data object, so the name looks the same whichever state is
    // selected.
    EXPECT_TRUE(toolbar.items.at(7)->getButtonData(0) == toolbar.items.at(7)->getButtonData(1));

    juce::ZebMainToolbar nameFirst(false);
    // The order matters here too: setModified must come before the first setPresetName, even if
    // the preset is unmodified.
    EXPECT_THROW(nameFirst.setPresetName("Warm", false), std::runtime_error);
}

TEST(MainToolbar, TheNameTurnsItalic300MsAfterAModificationAndBackAtOnce)
{
    juce::ZebMainToolbar toolbar(false);
    // On screen, so the delay runs on juce's message loop.
    WidgetWindow host(toolbar, 458, 30);
    toolbar.setModified(false);
    toolbar.setPresetName("Bright Room", false);
    ASSERT_EQ(faceOf(toolbar, "Bright Room"), Face::regular);

    // Taken before the change, so the measured time cannot come out shorter than the delay itself.
    const Clock::time_point modifiedAt = Clock::now();
    toolbar.setModified(true);
    // No messages have run yet, so the change to italic is still pending.
    EXPECT_EQ(faceOf(toolbar, "Bright Room"), Face::regular);
    runMessagesUntil([&] { return faceOf(toolbar, "Bright Room") == Face::italic; }, "the italic name", testDeadline);
    // Checks only the lower bound of the delay. The upper bound is the deadline of the wait above.
    EXPECT_GE(Clock::now() - modifiedAt, std::chrono::milliseconds(300));

    toolbar.setModified(false);
    // Checked without running any messages: going back to regular has no delay.
    EXPECT_EQ(faceOf(toolbar, "Bright Room"), Face::regular);

    // Back to unmodified before the delay ran out: the name stays regular.
    toolbar.setModified(true);
    // This has to cancel the pending change to italic.
    toolbar.setModified(false);
    const Clock::time_point after = Clock::now();
    // Waits 400 ms, longer than the 300 ms delay, so a change that was still pending would have
    // shown up by now.
    runMessagesUntil([&] { return Clock::now() - after > std::chrono::milliseconds(400); }, "the delay to pass");
    EXPECT_EQ(faceOf(toolbar, "Bright Room"), Face::regular);
    saveScreenshot(shownName(toolbar));
}

// A name far wider than its item stays one line inside the item, cut short: painted with the
// item's rectangle in the middle of three times its height, no ink lands above or below it, and
// the line keeps the item's side margins.
TEST(MainToolbar, ALongNameStaysOneLineInsideItsItem)
{
    juce::ZebMainToolbar toolbar(false);
    toolbar.setModified(false);
    toolbar.setPresetName("An exceptionally long preset name to test how the toolbar copes with overflow", false);
    const auto& data = toolbar.items.at(7)->getButtonData(toolbar.items.at(7)->getSelectedIndex());
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->paragraph, nullptr);
    gfxtest::Raster raster(284, 90);
    // The item's rectangle covers rows 30 to 60 of a raster 90 high. Ink from a second line would
    // land in the free rows and be seen instead of being clipped away.
    data->paragraph->paint(&raster.canvas(), 1, 1, gfx::Rect::MakeXYWH(0, 30, 284, 30));
    saveScreenshot(raster);

    const InkBox ink = inkBox(raster);
    ASSERT_FALSE(ink.empty);
    EXPECT_GE(ink.top, 30);
    EXPECT_LE(ink.bottom, 60);
    EXPECT_GE(ink.left, 10);
    // 284 - 10 = 274, the right edge of the 264 wide line that begins at 10.
    EXPECT_LE(ink.right, 274);
    // Not a blank or a few letters: the cut line fills most of the room it has.
    EXPECT_GT(ink.right - ink.left, 200);
}

TEST(MainToolbar, ALookAndFeelChangeRebuildsInPlace)
{
    // Starts with B active and then sets a modified name and an available undo, so that every kind
    // of state has a value the rebuild could lose.
    juce::ZebMainToolbar toolbar(true);
    toolbar.setBounds(0, 330, 458, 30);
    toolbar.setModified(true);
    toolbar.setPresetName("Studio", false);
    toolbar.setUndoRedoAvailable(true, false);
    // The buttons' addresses before the change, to tell a button that was kept from one that was
    // replaced by an equal one.
    std::map<int, const ZebTextButton*> before;
    for (const auto& [id, item] : toolbar.items)
        before[id] = item.get();

    toolbar.sendLookAndFeelChange();
    // Still the eight items of the table: rebuilding neither adds the buttons a second time nor
    // drops one.
    EXPECT_EQ(toolbar.getNumChildComponents(), 8);
    for (const auto& [id, item] : toolbar.items)
    {
        EXPECT_EQ(before.at(id), item.get()) << id;
        EXPECT_EQ(item->getParentComponent(), &toolbar) << id;
    }
    EXPECT_EQ(toolbar.items.at(11)->getSelectedIndex(), 1u);
    EXPECT_EQ(toolbar.items.at(10)->getTooltipText(), juce::String("Copy B to A"));
    EXPECT_EQ(toolbar.items.at(4)->getSelectedIndex(), 1u);
    // Italic straight away, with no messages run: the rebuild does not start the 300 ms delay
    // anew.
    EXPECT_EQ(faceOf(toolbar, "Studio"), Face::italic);
}

TEST(BannerToolbar, TheMIDILearnPulseRepeatsUntilStopped)
{
    juce::ZebBannerToolbar banner;
    ZebTextButton& item = *banner.items.at(19);
    PulseEndRecorder recorder(item);
    // A reference to the recorder's list, so ends reported later appear here.
    const std::vector<unsigned>& ended = recorder.ended;

    SketchTransition& pulse = item.painter->animations[ZebTextButton::pulse];
    pulse.start();
    // A one-second pulse runs 60 painted frames; five runs later it is still going.
    for (int frame = 0; frame < 300; ++frame)
    {
        // Each round stands for one painted frame: the item updates from the pulse, then the pulse
        // advances.
        item.updateFrame(false);
        pulse.advance();
    }
    EXPECT_TRUE(pulse.running.load());
    EXPECT_TRUE(ended.empty());

    // Ends the repetition. The pulse may take a few more frames to stop, so the loop below allows
    // up to five.
    pulse.skipToEnd = true;
    for (int frame = 0; frame < 5 && ended.empty(); ++frame)
    {
        item.updateFrame(false);
        pulse.advance();
    }
    EXPECT_FALSE(pulse.running.load());
    // Stopping reports the end once, under the item's id. The five earlier runs reported nothing.
    EXPECT_EQ(ended, std::vector<unsigned>{19});
}

TEST(BannerToolbar, ClearingTheToggleItemsTakesOffOnlyTheMenuItemsPressedLook)
{
    juce::ZebBannerToolbar banner;
    // Puts all six items in the pressed state first, so that the ones left alone can be told from
    // the ones reset.
    for (const int id : {12, 13, 14, 15, 16, 19})
        banner.items.at(id)->setSelectedIndex(1, false);
    banner.clearToggleItems();
    // The reset covers 12, 13, 15 and 19, while 14 and 16 keep state 1.
    for (const int id : {12, 13, 15, 19})
        EXPECT_EQ(banner.items.at(id)->getSelectedIndex(), 0u) << id;
    for (const int id : {14, 16})
        EXPECT_EQ(banner.items.at(id)->getSelectedIndex(), 1u) << id;
    // The menu items show the darker on-state background; the others keep their look.
    EXPECT_TRUE(banner.items.at(12)->cycleOnClick);
    EXPECT_FALSE(banner.items.at(14)->cycleOnClick);
    EXPECT_EQ(glyphColour(*banner.items.at(12), 1), 0xF2FFFFFFu);
}

TEST(WindowSizes, ZoomOptionsAroundTheCurrentSize)
{
    struct Case
    {
        // The current size is a percentage of the design width. The minimum, the maximum and the
        // design width are in pixels.
        int current, minimum, maximum, design;
        // In order: whether a larger and whether a smaller size is offered, then the smaller and
        // the larger size in percent. Where a direction has nothing to offer, its size is that of
        // the starting step, as in the third case with 200.
        ZoomOptions expected;
    };
    // clang-format off
    const Case cases[] = {
        {110, 100, 2000, 520, {true, true, 80, 120}},    // tie between 100 and 120 goes to 100
        {100, 100, 2000, 520, {true, true, 80, 120}},
        {200, 100, 2000, 520, {false, true, 140, 200}},
        {80, 100, 2000, 736, {true, false, 80, 100}},
        {100, 453, 1511, 520, {true, false, 100, 120}},  // 416 px is too narrow under AAX
        {200, 453, 1511, 736, {false, true, 140, 200}},  // 1472 is still allowed
        {140, 100, 1400, 736, {false, true, 120, 140}},  // 1472 too wide: 140 is the largest
        {100, 3000, 4000, 520, {false, false, 100, 100}}, // nothing offered
        {95, 100, 2000, 520, {true, true, 80, 120}},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.current << " " << c.minimum << ".." << c.maximum << " " << c.design);
        EXPECT_EQ(zoomOptions(c.current, c.minimum, c.maximum, c.design), c.expected);
    }
}

TEST(WindowSizes, TheZoomItemsFollowTheOfferedSizes)
{
    juce::ZebBannerToolbar banner;
    ZebTextButton& larger = *banner.items.at(17);
    ZebTextButton& smaller = *banner.items.at(18);
    struct Case
    {
        int current;
        unsigned largerState, smallerState;
        const char *largerTip, *smallerTip;
    };
    for (const Case c : {Case{100, 1, 1, "Zoom: 1.2x", "Zoom: 0.8x"}, Case{200, 0, 1, "Zoom: 2.0x", "Zoom: 1.4x"},
                         Case{80, 1, 0, "Zoom: 1.0x", "Zoom: 0.8x"}})
    {
        SCOPED_TRACE(c.current);
        // At a design width of 520 the sizes 80 to 200 percent are 416 to 1040 pixels, all within
        // 100 to 2000. Only the ends of the size list limit the choice here.
        banner.updateWindowSizeItems(c.current, 100, 2000, 520);
        EXPECT_EQ(larger.getSelectedIndex(), c.largerState);
        EXPECT_EQ(smaller.getSelectedIndex(), c.smallerState);
        // An item with nothing to offer is in state 0 and lets clicks pass, but its tooltip still
        // names a factor, such as 2.0x at 200 percent.
        EXPECT_EQ(takesClicks(larger), c.largerState == 1);
        EXPECT_EQ(takesClicks(smaller), c.smallerState == 1);
        EXPECT_EQ(larger.getTooltipText(), juce::String(c.largerTip));
        EXPECT_EQ(smaller.getTooltipText(), juce::String(c.smallerTip));
    }
    // The same white in both states, at alpha 0x3F when nothing is offered and 0xF2 when a size
    // is.
    EXPECT_EQ(glyphColour(larger, 0), 0x3FFFFFFFu);
    EXPECT_EQ(glyphColour(larger, 1), 0xF2FFFFFFu);

    // A toolbar without the window-size items ignores the update.
    juce::ZebMainToolbar main(false);
    // The main toolbar has neither item 17 nor 18; the call must not throw or create them.
    main.updateWindowSizeItems(100, 100, 2000, 520);
    EXPECT_FALSE(main.items.contains(17));
}

}  // namespace toolbar_tests
