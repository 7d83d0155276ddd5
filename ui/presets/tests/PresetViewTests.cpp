/*
 * Drives the preset panel by direct calls, without pointer or key input from the X server, and
 * reads back what it asked for. The fixture builds the panel over the shared store and ties its
 * close, form and menu signals to a recorder, which keeps each as a short text in the order sent.
 * The menu and key tests compare those texts and the store's default preset; the others look at
 * the list's rebuild, its scrolling and the panel's layout. A rebuild after a reload happens only
 * once the message loop runs.
 */
#include "ui/presets/tests/PresetListTestSupport.h"

#include "ui/foundation/ZebPopupMenuHeader.h"
#include "ui/presets/ZebPresetView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace preset_view_tests {

namespace
{
using juce::ZebModalSettings;
using juce::ZebPresetView;

// What the panel asked of the window.
struct PanelSignals : ZebSignals::Trackable
{
    void closed() { events.push_back("close"); }
    void modal(ZebModalSettings request)
    {
        // The action's number comes first, then the uuid if the request names a preset: Edit on
        // Bravo reads "form 2 u-b", while the n key names none and reads "form 0".
        juce::String event = "form " + request.values.at(ZebModalSettings::actionKey).toString();
        const auto uuid = request.values.find(ZebModalSettings::uuidKey);
        if (uuid != request.values.end())
            event << " " << uuid->second.toString();
        events.push_back(event.toStdString());
    }
    void menu(bool showing) { events.push_back(showing ? "menu on" : "menu off"); }

    std::vector<std::string> events;
};

class PresetViewTest : public PresetListTest
{
protected:
    void SetUp() override
    {
        // The panel needs the store from the base class and a running GUI, so both come first. The
        // slots are connected last, so nothing sent during construction is recorded.
        PresetListTest::SetUp();
        sharedDesktop();
        panel = std::make_unique<ZebPresetView>(shared);
        panel->closeRequested.connect(&PanelSignals::closed, &signals);
        panel->modalRequested.connect(&PanelSignals::modal, &signals);
        panel->popupMenuShowing.connect(&PanelSignals::menu, &signals);
    }
    void TearDown() override
    {
        // signals is declared after panel and would be destroyed before it. Dropping the panel
        // here keeps the recorder alive for as long as the panel can signal, and ends the panel
        // before the base class tears down.
        panel.reset();
        PresetListTest::TearDown();
    }

    std::vector<std::string> menuTexts(unsigned index) const
    {
        std::vector<std::string> texts;
        const juce::PopupMenu menu = panel->buildRowMenu(index);
        // next() has to run before the first getItem(). The iterator reads the menu it was given,
        // so the menu is a named local that outlives the loop. The header row counts as an item
        // and its text comes first.
        for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
            texts.push_back(items.getItem().text.toStdString());
        return texts;
    }

    std::unique_ptr<ZebPresetView> panel;
    PanelSignals signals;
};

TEST_F(PresetViewTest, RowMenuOffersEditingForUserPresetsOnly)
{
    EXPECT_EQ(menuTexts(4), (std::vector<std::string>{"\u201cAlpha\u201d", "Make Default"})) << "factory Alpha";
    EXPECT_EQ(menuTexts(1),
              (std::vector<std::string>{"\u201cBravo\u201d", "Make Default", "Edit", "Update", "Delete"}));
    // The header is the window's own inert header row.
    const juce::PopupMenu menu = panel->buildRowMenu(1);
    juce::PopupMenu::MenuItemIterator items(menu);
    ASSERT_TRUE(items.next());
    EXPECT_EQ(items.getItem().itemID, -1);
    // The cast gives null for a component of another type, so this checks the kind of header as
    // well as its presence.
    EXPECT_NE(dynamic_cast<juce::ZebPopupMenu::Header*>(items.getItem().customComponent.get()), nullptr);

    // The first argument is the chosen item's number, 0 when the menu closed without a choice.
    // Events are not cleared between these calls, so the expected list grows: each call adds "menu
    // off" first, then the form if one is asked for. Item and form numbers differ: item 4 asks for
    // form 3.
    ZebPresetView::rowMenuItemChosen(0, panel.get(), "u-b");
    EXPECT_EQ(signals.events, std::vector<std::string>{"menu off"}) << "a dismissed menu asks for nothing";
    ZebPresetView::rowMenuItemChosen(2, panel.get(), "u-b");
    ZebPresetView::rowMenuItemChosen(4, panel.get(), "u-c");
    ZebPresetView::rowMenuItemChosen(1, panel.get(), "f-d");
    EXPECT_EQ(signals.events,
              (std::vector<std::string>{"menu off", "menu off", "form 2 u-b", "menu off", "form 3 u-c", "menu off"}));
    // Item 1 asks for no form; it makes the preset the default at once, here the factory preset
    // Delta.
    EXPECT_EQ(store->presets.at(store->favoriteIndex).uuid, "f-d");
}

TEST_F(PresetViewTest, KeysActOnTheCurrentPresetByItsKind)
{
    struct Case
    {
        juce::KeyPress key;
        bool handled;
        // Compared only for a handled key; for the others the test expects no event at all.
        const char* event;
    };
    const juce::KeyPress deleteKey(juce::KeyPress::deleteKey);
    const juce::KeyPress backspace(juce::KeyPress::backspaceKey);
    // The fixture's current preset is the user preset Alpha.
    const std::vector<Case> userCases = {
        {juce::KeyPress('e', {}, 'e'), true, "form 2 u-a"},
        {juce::KeyPress('u', {}, 'u'), true, "form 1 u-a"},
        {deleteKey, true, "form 3 u-a"},
        {backspace, true, "form 3 u-a"},
        {juce::KeyPress('n', {}, 'n'), true, "form 0"},
        {juce::KeyPress('N', {}, 'N'), false, ""},
        {juce::KeyPress(juce::KeyPress::escapeKey), true, "close"},
    };
    for (const auto& c : userCases)
    {
        SCOPED_TRACE(c.key.getTextDescription().toStdString());
        signals.events.clear();
        EXPECT_EQ(panel->keyPressed(c.key), c.handled);
        EXPECT_EQ(signals.events, c.handled ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    }

    store->selectPreset(4, 1, true);
    for (const auto& key : {juce::KeyPress('e', {}, 'e'), juce::KeyPress('u', {}, 'u'), deleteKey, backspace})
        EXPECT_FALSE(panel->keyPressed(key)) << "a factory preset is not edited";
    EXPECT_TRUE(panel->keyPressed(juce::KeyPress('f', {}, 'f')));
    // Both Alphas share a name, so the uuid is what shows that the factory one became the default.
    EXPECT_EQ(store->presets.at(store->favoriteIndex).uuid, "f-a");
}

TEST_F(PresetViewTest, ReloadsRebuildOnceLaterAndShowingReloads)
{
    // Kept to compare by identity: three reloads leave this same list in place until the message
    // loop turns, and afterwards the panel holds another one.
    const auto before = panel->list;
    for (int reload = 0; reload < 3; ++reload)
        store->loadPresets();
    EXPECT_EQ(panel->list, before) << "deferred";
    runMessagesUntil([&] { return !panel->isUpdatePending(); }, "the rebuild");
    EXPECT_NE(panel->list, before);

    // A fresh log that hides the fixture's own and joins the store only now, so the three reloads
    // above are not counted. The second setVisible(true) changes no visibility and still has to
    // reload.
    presettest::SignalLog log;
    log.watch(*store);
    panel->setVisible(true);
    panel->setVisible(true);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "reloaded"), 2);
}

// A row wholly in view stays; a row below the view comes up to its bottom edge.
TEST_F(PresetViewTest, ScrollToPresetMovesOnlyWhenTheRowIsOutOfView)
{
    // 24 for the strip with the buttons and 40 for the view, which cannot hold three rows of 20.
    panel->setBounds(0, 0, 458, 24 + 40);
    // These references point into the current list, so they hold only while no message-loop turn
    // replaces it.
    const auto& header = *panel->list->sections.at(0);
    const auto& first = *header.rows.at(0);
    const auto& third = *header.rows.at(2);
    ASSERT_GT(header.getY() + third.getBottom(), 40) << "the third row starts out of view";

    // Laying the panel out brought the current preset (the first row) into view.
    ASSERT_EQ(first.presetIndex, 0);
    // Read rather than taken as 0, since the first row lies below its section's band and the view
    // may already have moved to it.
    const int start = panel->viewport.getVisibleArea().getY();
    panel->scrollToPreset(0);
    EXPECT_EQ(panel->viewport.getVisibleArea().getY(), start) << "a visible row does not scroll";
    panel->scrollToPreset(2);
    // A row is placed within its section and the section within the list, so the two offsets add
    // up to the list coordinates the visible area uses.
    EXPECT_EQ(panel->viewport.getVisibleArea().getBottom(), header.getY() + third.getBottom());
    const int scrolled = panel->viewport.getVisibleArea().getY();
    panel->scrollToPreset(2);
    EXPECT_EQ(panel->viewport.getVisibleArea().getY(), scrolled);
    panel->scrollToPreset(0);
    EXPECT_EQ(panel->viewport.getVisibleArea().getY(), header.getY() + first.getY()) << "a row above comes to the top";
}

TEST_F(PresetViewTest, LayoutAndTitleShadow)
{
    panel->setBounds(0, 0, 458, 330);
    EXPECT_EQ(panel->buttons[0].button->getBounds(), juce::Rectangle<int>(2, 2, 20, 20));
    EXPECT_EQ(panel->buttons[1].button->getBounds(), juce::Rectangle<int>(26, 2, 20, 20));
    // Placed from the right edge: 458 - 2 - 20 = 436.
    EXPECT_EQ(panel->buttons[2].button->getBounds(), juce::Rectangle<int>(436, 2, 20, 20));
    EXPECT_EQ(panel->viewport.getBounds(), juce::Rectangle<int>(0, 24, 458, 306));
    // The toolbar reaches down to 48 while the viewport starts at 24, so it overlaps the top 24
    // units of the list. The shadow value below fits a radius of 5: 0.57735 x 5 + 0.5 = 3.38675.
    EXPECT_EQ(panel->toolbar->getBounds(), juce::Rectangle<int>(0, 0, 458, 48));
    // Skia's conversion: 0.57735 × radius + 0.5.
    EXPECT_NEAR(juce::ZebPresetToolbar::shadowSigma(), 3.3868f, 1e-4f);
}
} // namespace

}  // namespace preset_view_tests
