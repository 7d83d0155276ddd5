#include "ui/presets/tests/PresetListTestSupport.h"

#include "ui/foundation/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace preset_list_tests {

namespace
{
using juce::KeyPress;

int undoSteps(const std::vector<std::string>& events)
{
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [](const std::string& event) { return event.rfind("before ", 0) == 0; }));
}

std::vector<std::string> rowNames(const juce::ZebHeaderElement& section)
{
    std::vector<std::string> names;
    for (const auto& row : section.rows)
        names.push_back(row->record.name.toStdString());
    return names;
}

// Stands in for the preset panel's slots: the deferred rebuild of the list after a store reload,
// and the scroll to the selected row, which records what the list looked like when it ran.
class PanelStandIn : public ZebSignals::Trackable
{
public:
    PanelStandIn(ZebPresetController& store, ListWindow& shown) : window(shown)
    {
        store.presetsReloaded.connect(&PanelStandIn::reloaded, this);
    }

    void reloaded()
    {
        if (holding)
            held = true;
        else
            postRebuild();
    }

    // Lets the rebuild go that a reload asked for while held: the input a test sends is read on
    // message-loop turns, which would otherwise run the rebuild between two of its clicks.
    void release()
    {
        holding = false;
        if (std::exchange(held, false))
            postRebuild();
    }

    void postRebuild()
    {
        juce::MessageManager::callAsync([this] {
            window.rebuild();
            ++rebuilds;
        });
    }

    void selected(unsigned index)
    {
        listHeightAtSelection = window.list->getHeight();
        for (const auto& section : window.list->sections)
            for (const auto& row : section->rows)
                if (row->presetIndex == static_cast<int>(index))
                    rowSelectionAtSelection = row->painter->selectedIndex.load();
    }

    ListWindow& window;
    bool holding = false;
    bool held = false;
    int rebuilds = 0;
    int listHeightAtSelection = -1;
    int rowSelectionAtSelection = -1;
};
} // namespace

// Sections stack without gaps: closed 21, open the band, the rows (text height plus 3) and 2;
// the list is as wide as the viewport it is laid out for.
TEST_F(PresetListTest, SectionsStackAtTheirClosedAndOpenHeights)
{
    ListWindow shown(shared, 458, 306);
    const auto& sections = shown.list->sections;
    ASSERT_EQ(sections.size(), 3u);
    for (const auto& row : sections[0]->rows)
        EXPECT_EQ(row->getHeight(), 20) << row->record.name;
    EXPECT_EQ(sections[0]->getBounds(), juce::Rectangle<int>(0, 0, 458, 82));
    EXPECT_EQ(sections[1]->getBounds(), juce::Rectangle<int>(0, 82, 458, 21));
    EXPECT_EQ(sections[2]->getBounds(), juce::Rectangle<int>(0, 103, 458, 21));
    EXPECT_EQ(shown.list->getBounds(), juce::Rectangle<int>(0, 0, 458, 124));

    // A click on the band closes the section; the sections below move up.
    shown.click({200, 10});
    EXPECT_FALSE(store->sections[0].expanded);
    EXPECT_EQ(sections[0]->getHeight(), 21);
    EXPECT_EQ(sections[1]->getY(), 21);
    EXPECT_EQ(shown.list->getHeight(), 63);
    for (const auto& row : sections[0]->rows)
        EXPECT_FALSE(row->isVisible());
}

// The arrows step through the store's whole list, opening the next section, one undo step per
// taken key; Left is Up and Right is Down; at either end the key is not taken.
TEST_F(PresetListTest, ArrowKeysStepThroughTheWholeStore)
{
    ListWindow shown(shared, 458, 306);
    juce::ZebPresetComponent& list = *shown.list;
    struct Step
    {
        int key;
        bool taken;
        unsigned current;
    };
    const std::vector<Step> steps = {
        {KeyPress::downKey, true, 1},   {KeyPress::rightKey, true, 2}, {KeyPress::downKey, true, 3},
        {KeyPress::downKey, true, 4},   {KeyPress::downKey, true, 5},  {KeyPress::downKey, false, 5},
        {KeyPress::rightKey, false, 5}, {KeyPress::upKey, true, 4},    {KeyPress::leftKey, true, 3},
        {KeyPress::upKey, true, 2},     {KeyPress::upKey, true, 1},    {KeyPress::leftKey, true, 0},
        {KeyPress::upKey, false, 0},    {KeyPress::leftKey, false, 0},
    };
    for (const Step& step : steps)
    {
        log.events.clear();
        // Modifiers are not looked at.
        EXPECT_EQ(list.keyPressed(KeyPress(step.key, juce::ModifierKeys::shiftModifier, 0)), step.taken)
            << "key " << step.key << " towards " << step.current;
        EXPECT_EQ(store->currentPreset.value(), step.current);
        EXPECT_EQ(undoSteps(log.events), step.taken ? 1 : 0);
    }
    // Stepping into the closed sections opened them and laid the list out again.
    EXPECT_TRUE(store->sections[1].expanded);
    EXPECT_TRUE(store->sections[2].expanded);
    EXPECT_EQ(list.sections[2]->getHeight(), 62);
    EXPECT_EQ(list.getHeight(), 82 + 42 + 62);
    EXPECT_FALSE(list.keyPressed(KeyPress(KeyPress::returnKey)));

    store->currentPreset = {};
    EXPECT_FALSE(list.keyPressed(KeyPress(KeyPress::downKey)));
    EXPECT_FALSE(list.keyPressed(KeyPress(KeyPress::upKey)));
}

// The store opens a closed section before it reports the selection; the list lays out and the
// rows take the selection before a slot connected after the list (the panel's scroll) runs.
TEST_F(PresetListTest, SelectionReachesTheListAndRowsBeforeThePanel)
{
    ListWindow shown(shared, 458, 306);
    PanelStandIn panel(*store, shown);
    store->presetSelected.connect(&PanelStandIn::selected, &panel);
    log.events.clear();

    ASSERT_TRUE(store->selectPreset(5, 1, true));

    const auto opened = std::find(log.events.begin(), log.events.end(), "opened 2");
    const auto selected = std::find(log.events.begin(), log.events.end(), "selected 5");
    ASSERT_NE(opened, log.events.end());
    EXPECT_LT(opened, selected);
    EXPECT_EQ(panel.listHeightAtSelection, 82 + 21 + 62);
    EXPECT_EQ(panel.rowSelectionAtSelection, 5);
}

// A reload that drops a preset, then at once a paint and presses on the row that lost its
// preset: nothing throws, nothing is selected, and the deferred rebuild shows the new rows.
TEST_F(PresetListTest, RowsOfAReloadedStoreStayHarmlessUntilTheRebuild)
{
    ListWindow shown(shared, 458, 306);
    PanelStandIn panel(*store, shown);
    panel.holding = true;
    const juce::ZebPresetElement& charlie = *shown.list->sections[0]->rows[2];

    using presettest::json;
    writeUser(presettest::documentJson(
        json::array({presettest::sectionJson(
            "Mine", json::array({presettest::presetJson("Alpha", "u-a"), presettest::presetJson("Bravo", "u-b")}))}),
        "u-a"));
    store->loadPresets();
    ASSERT_FALSE(store->findPresetByUuid("u-c").isValid());

    EXPECT_NO_THROW(shown.composite());
    EXPECT_NO_THROW(shown.click(shown.rowPosition(charlie, 100, 10)));
    EXPECT_NO_THROW({
        shown.press(shown.rowPosition(charlie, 100, 10));
        shown.moveTo(shown.rowPosition(charlie, 100, -15));
        shown.release(shown.rowPosition(charlie, 100, -15));
    });
    EXPECT_EQ(store->currentPreset.value(), 0u);
    EXPECT_EQ(panel.rebuilds, 0);

    panel.release();
    runMessagesUntil([&panel] { return panel.rebuilds > 0; }, "the deferred rebuild");
    ASSERT_EQ(shown.list->sections.size(), 2u);
    EXPECT_EQ(rowNames(*shown.list->sections[0]), (std::vector<std::string>{"Alpha", "Bravo"}));
    EXPECT_EQ(rowNames(*shown.list->sections[1]), (std::vector<std::string>{"Alpha", "Delta"}));
    saveTestImage(shown.composite());
}

// Presses on an open section's header: the band, the toggle (plain or right button) and the strip
// under the last row close it; Alt on the toggle is a signal the header does not take.
TEST_F(PresetListTest, HeaderPressesToggleTheSection)
{
    struct Case
    {
        std::string name;
        juce::Point<int> at;
        int button;
        bool alt;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"band", {200, 10}, 1, false, true},
        {"toggle", {10, 10}, 1, false, true},
        {"toggle, right button", {10, 10}, 3, false, true},
        {"toggle with Alt", {10, 10}, 1, true, false},
        {"strip under the last row", {200, 81}, 1, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        store->sections[0].expanded = true;
        ListWindow shown(shared, 458, 306);
        const juce::ZebHeaderElement& mine = *shown.list->sections[0];
        ASSERT_EQ(mine.getHeight(), 82);
        shown.click(c.at, c.button, c.alt);
        EXPECT_EQ(store->sections[0].expanded, !c.closes);
        EXPECT_EQ(mine.getHeight(), c.closes ? 21 : 82);
        EXPECT_EQ(mine.toggleButton.getSelectedIndex(), c.closes ? 0u : 1u);
        EXPECT_EQ(store->currentPreset.value(), 0u);
    }
}

}  // namespace preset_list_tests
