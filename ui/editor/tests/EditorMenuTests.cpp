// The window's menus as they open: the context menu of a control, of a heads-up cell and of the
// bare panel, the Preferences and Language menus and the MIDI Learn menu.

#include "product/HudRow.h"
#include "product/ParameterSpec.h"
#include "ui/editor/tests/EditorTestSupport.h"
#include "ui/editor/tests/MenuRows.h"

#include <vector>

namespace editor_menu_tests {

namespace
{
using juce::String;
using Texts = std::vector<String>;

// Builds the editor's menus and compares their rows with fixed expectations: texts, ids, ticks and
// enabled states, and for context menus the target reported with them. Preferences and the MIDI
// map are set before the window opens, the clipboard before the menu is built, and the result is
// flattened by menuTexts or menuRows. contextMenu leaves the target in lastInfo, which holds only
// the latest call, so a test reads it before building another menu. The last test clears mappings
// directly and counts the processor's signals instead.
class EditorMenus : public EditorTest
{
protected:
    juce::ZebAudioProcessorEditor& openAt(int percent)
    {
        {
            // The inner block ends this object's life before open() builds the window, so the two
            // never exist at the same time here.
            juce::ZebUserPrefs preferences;
            preferences.uiScale.set(percent);
        }
        return open();
    }

    juce::PopupMenu contextMenu(juce::Point<int> point, juce::Component* clicked)
    {
        juce::PopupInfo info;
        // The builder fills info while it makes the menu, so the target is known without choosing
        // a row.
        juce::PopupMenu menu = editor->buildContextMenu(point, clicked, info);
        lastInfo = info;
        return menu;
    }

    static juce::Point<int> centreOf(const CanvasRect& r)
    {
        // The cast drops the fraction: x 10 and width 25 give 22.
        return {static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)};
    }

    juce::PopupInfo lastInfo;
};

// These rows must stand together in this order; the "---" entry is how a separator appears in the
// texts. Tests look for the block at the top of the bare panel's menu and right after a control's
// own rows.
const Texts commonSection{
    "Plugin Settings", "Copy as URL to Clipboard", "Paste From Clipboard", "Reset All to Defaults", "---", "Presets"};

bool startsWith(const Texts& texts, std::size_t at, const Texts& part)
{
    // The size test must come first: it keeps std::equal from reading past the end when the menu
    // is shorter than expected. With at 5 and six expected texts, the menu needs at least 11 rows.
    return texts.size() >= at + part.size() && std::equal(part.begin(), part.end(), texts.begin() + at);
}

TEST_F(EditorMenus, TheBarePanelMenuHasNoTargetAndTheGeneralSection)
{
    show(true);
    const juce::PopupMenu menu = contextMenu({300, 200}, editor.get());
    const Texts texts = menuTexts(menu);
    // No separator before the first header.
    EXPECT_TRUE(startsWith(texts, 0, commonSection)) << texts.front();
    const Texts tail{"---",         "General",    "Language", "Preferences",
                     "Diagnostics", "MIDI Learn", "---",      "Read Tessaphon Studio Manual"};
    // The comparison runs backwards from the last row, so the preset rows between the common
    // section and this tail can vary without failing the test.
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), texts.rbegin())) << texts.back();
    EXPECT_EQ(findRow(menuRows(menu), "Read Tessaphon Studio Manual")->id, 378);
    EXPECT_FALSE(lastInfo.parameterIndex.isValid());
    EXPECT_FALSE(lastInfo.sketchId.isValid());
}

TEST_F(EditorMenus, AControlsMenuIsHeadedByItsNameAndOffersItsLock)
{
    show(true);
    // Index 1 stands for a lockable control and index 0 for the master switch, so both forms of
    // the heading are covered.
    for (const unsigned index : {1u, 0u})
    {
        const ParameterSpec& spec = parameterSpecs[index];
        SCOPED_TRACE(spec.displayName);
        const juce::PopupMenu menu = contextMenu(centreOf(spec.bounds), &control(index));
        const Texts texts = menuTexts(menu);
        Texts head{spec.displayName, "Show in Plugin Manual", "Reset to Factory Default Value"};
        // The master switch is never locked.
        if (index != 0)
            head.push_back("Lock When Switching Presets");
        // The separator closes the control's own rows. The head is then five rows long for index 1
        // and four for index 0, and head.size() is where the common section must begin.
        head.push_back("---");
        EXPECT_TRUE(startsWith(texts, 0, head)) << texts.front() << " / " << texts.at(3);
        EXPECT_TRUE(startsWith(texts, head.size(), commonSection));
        // The general section belongs to the bare panel's menu and must not appear when a control
        // was clicked.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), String("General")), 0);
        EXPECT_EQ(lastInfo.parameterIndex, KRNChecked<int>(static_cast<int>(index)));
        EXPECT_EQ(lastInfo.source.getComponent(), &control(index));
    }
}

TEST_F(EditorMenus, AHeadsUpCellTargetsItsParameter)
{
    open();
    const HudCellConfig& cell = hudRowConfig.cells.front();
    // No clicked component is passed, so the parameter can be found only from the point inside the
    // cell.
    const juce::PopupMenu menu = contextMenu(centreOf(cell.bounds), nullptr);
    EXPECT_EQ(menuTexts(menu).front(), String(parameterSpecs.at(static_cast<std::size_t>(cell.parameter)).displayName));
    EXPECT_EQ(lastInfo.parameterIndex, KRNChecked<int>(cell.parameter));
}

TEST_F(EditorMenus, PasteIsOfferedForTextsOfTheProductPageOnly)
{
    open();
    // The second text shares the host and version with the first but names another product, and
    // the third is the bare product name without an address. Neither may enable the row.
    for (const auto& [clipboard, enabled] :
         std::vector<std::pair<String, bool>>{{"https://example.com/tessaphon-studio/3.15.0?amt=50", true},
                                              {"https://example.com/other-plugin/3.15.0", false},
                                              {"TESSAPHON-STUDIO", false}})
    {
        SCOPED_TRACE(clipboard);
        juce::SystemClipboard::copyTextToClipboard(clipboard);
        // The menu is built again for each text, after the clipboard was filled, because the
        // enabled state belongs to the menu as it was built.
        EXPECT_EQ(findRow(menuRows(contextMenu({300, 200}, nullptr)), "Paste From Clipboard")->enabled, enabled);
    }
}

TEST_F(EditorMenus, ThePreferencesMenuIsSortedAndShowsACustomSize)
{
    // 130 percent matches none of the five fixed sizes, so the Window Size submenu gains a
    // separator and a custom row: 5 + 1 + 1 = 7 rows.
    openAt(130);
    const juce::PopupMenu menu = editor->buildSettingsMenu();
    EXPECT_EQ(menuTexts(menu),
              (Texts{"Advanced Pane", "Control Granularity", "Dark Mode", "Enable Hover Markers", "Enable Metering",
                     "Enable Scroll Input", "Enable Tooltips", "GPU Acceleration", "Keyboard Focus", "Window Size"}));
    const auto rows = menuRows(menu);
    const auto sizes = menuRows(*findRow(rows, "Window Size")->submenu);
    ASSERT_EQ(sizes.size(), 7u);
    const int ids[] = {171, 190, 210, 231, 253};
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(sizes[i].id, ids[i]);
        EXPECT_FALSE(sizes[i].ticked);
    }
    EXPECT_EQ(sizes[1].text, "Standard (1.0x)");
    EXPECT_TRUE(sizes[5].separator);
    EXPECT_EQ(sizes[6].text, "Custom (1.3x)");
    // The custom row only reports the current size: it is ticked but disabled, and its id of -1
    // differs from those of the fixed sizes.
    EXPECT_EQ(sizes[6].id, -1);
    EXPECT_TRUE(sizes[6].ticked);
    EXPECT_FALSE(sizes[6].enabled);

    const auto dark = menuRows(*findRow(rows, "Dark Mode")->submenu);
    ASSERT_EQ(dark.size(), 3u);
    EXPECT_EQ(dark[1].text, "On");
    EXPECT_EQ(dark[1].id, 352);
    const auto gpu = menuRows(*findRow(rows, "GPU Acceleration")->submenu);
    ASSERT_EQ(gpu.size(), 2u);
    // The first row's id stores 1 in the preference and the second row's stores 0, as the
    // preference tests check.
    EXPECT_EQ(gpu[0].id, 436);
    EXPECT_EQ(gpu[1].id, 406);
}

TEST_F(EditorMenus, TheLanguageMenuNamesEachLanguageInItsOwnScript)
{
    open();
    const juce::PopupMenu menu = editor->buildLanguageMenu();
    // Names outside ASCII go through fromUTF8 because juce's String constructor for plain char
    // pointers expects ASCII only.
    EXPECT_EQ(menuTexts(menu),
              (Texts{"English", String::fromUTF8("Español"), String::fromUTF8("Português"),
                     String::fromUTF8("Français"), "Italiano", String::fromUTF8("العَرَبِيَّة"), String::fromUTF8("한국어"),
                     String::fromUTF8("日本語"), String::fromUTF8("简体中文"), String::fromUTF8("繁體中文")}));
    const auto rows = menuRows(menu);
    // Group 23 with the language code as the item: Spanish is code 6.
    EXPECT_EQ(rows[1].id, 441);
}

TEST_F(EditorMenus, TheMidiLearnMenuListsMappingsInMapOrder)
{
    // The mappings are listed out of order on purpose: the menu must show pitch bend, then
    // controller, then note, whatever order they were given in.
    processor->pluginState.setMidiMap({{{juce::ZebMidiMessageType::controller, 7}, 10},
                                       {{juce::ZebMidiMessageType::pitchBend, -1}, 3},
                                       {{juce::ZebMidiMessageType::note, 61}, 5}});
    open();
    const juce::PopupMenu menu = editor->buildMidiLearnMenu();
    const auto rows = menuRows(menu);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text, "Clear All");
    // The count is the number of mappings, and the trailing space is part of the expected text.
    EXPECT_EQ(rows[1].text, "Mapped (3) ");
    EXPECT_TRUE(rows[2].separator);
    EXPECT_EQ(rows[3].text, String::fromUTF8("MIDI Learn\u2026"));
    EXPECT_EQ(rows[3].id, 435);
    EXPECT_FALSE(rows[3].ticked);
    // Pitch bend carries -1 and is shown without a number. Note 61 is one semitone above middle C,
    // 60, which is counted as C4 here, hence Db4.
    EXPECT_EQ(menuTexts(*rows[1].submenu), (Texts{String("Pitch Bend: ") + parameterSpecs[3].displayName,
                                                  String("CC #7: ") + parameterSpecs[10].displayName,
                                                  String("Note Db4: ") + parameterSpecs[5].displayName}));
}

TEST_F(EditorMenus, AnEmptyMapOffersNoClearAll)
{
    open();
    // The Mapped row stays with a count of zero; only Clear All is left out, which makes three
    // rows instead of four.
    EXPECT_EQ(menuTexts(editor->buildMidiLearnMenu()),
              (Texts{"Mapped (0) ", "---", String::fromUTF8("MIDI Learn\u2026")}));
}

TEST_F(EditorMenus, ClearingTheMapEmptiesTheProcessorsMap)
{
    processor->pluginState.setMidiMap(
        {{{juce::ZebMidiMessageType::controller, 7}, 10}, {{juce::ZebMidiMessageType::note, 61}, 5}});
    open();
    struct Listener : ZebSignals::Trackable
    {
        void changed() { ++count; }
        int count = 0;
    } listener;
    // Connected after the map was set and the window opened, so the count covers only the clearing
    // below.
    processor->midiMapChanged.connect(&Listener::changed, &listener);

    // One key is mapped and the other is not. The unknown key is ignored, the controller mapping
    // stays, and the signal fires once for the call, not once for each key.
    editor->midiClearMap({{juce::ZebMidiMessageType::note, 61}, {juce::ZebMidiMessageType::pitchBend, -1}});
    EXPECT_EQ(processor->pluginState.getMidiMap(), (juce::ZebMidiMap{{{juce::ZebMidiMessageType::controller, 7}, 10}}));
    EXPECT_EQ(listener.count, 1);
    editor->midiClearMap({{juce::ZebMidiMessageType::controller, 7}});
    EXPECT_TRUE(processor->pluginState.getMidiMap().empty());
    // The window's own view of the map must be empty too, not just the processor's.
    EXPECT_TRUE(editor->getMidiMap().empty());
    EXPECT_EQ(listener.count, 2);
}
} // namespace

}  // namespace editor_menu_tests
