// What the menus' entries and the toolbar items do: resets, locks, window-size steps, preset
// steps, the reset to the recorded preset and the settings text on the clipboard.

#include "product/ParameterSpec.h"
#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZevTaskButtonId.h"
#include "ui/editor/ZebMenuIds.h"
#include "ui/editor/ZebSettingsText.h"
#include "ui/editor/tests/EditorTestSupport.h"
#include "ui/editor/tests/MenuRows.h"

#include <string>
#include <vector>

namespace editor_action_tests {

namespace
{
// Adds to the editor fixture a start at a chosen scale, three known user presets and the menu
// information for a parameter.
class EditorActions : public EditorTest
{
protected:
    // The scale has to be stored before the window is made, because the window takes its size from
    // it on opening. The advanced pane is closed so that the width is the basic one times the
    // scale.
    juce::ZebAudioProcessorEditor& openAt(int percent)
    {
        {
            // The inner scope ends this preferences object before the window opens.
            juce::ZebUserPrefs preferences;
            preferences.uiScale.set(percent);
        }
        processor->pluginState.setAdvancedPaneOpen(false);
        return open();
    }

    // Three user presets "a", "b", "c" that differ in parameter 1's value; their indices.
    std::vector<unsigned> savePresets()
    {
        // Parameter 1 gets 10, 20 and 30 in "a", "b" and "c", and the others keep their table
        // defaults. The indices are looked up by name after the last save, so they fit the
        // finished list wherever the new presets were put in it. They are returned in the order a,
        // b, c.
        std::vector<unsigned> indices;
        ZebPresetController& presets = *processor->presetController;
        float value = 10.0f;
        for (const char* name : {"a", "b", "c"})
        {
            ZebPresetController::PresetValues values{};
            for (unsigned index = 0; index < parameterCount; ++index)
                values[index] = parameterSpecs[index].defaultValue;
            values[1] = value;
            value += 10.0f;
            presets.saveNewPreset(name, "", "", values);
        }
        for (const char* name : {"a", "b", "c"})
            for (unsigned i = 0; i < presets.presets.size(); ++i)
                if (presets.presets[i].name == name)
                    indices.push_back(i);
        return indices;
    }

    unsigned current() const { return processor->presetController->currentPreset.value(); }

    // Plays the part of a context menu opened on the given parameter.
    static juce::PopupInfo infoFor(int parameter)
    {
        juce::PopupInfo info;
        info.parameterIndex = KRNChecked<int>(parameter);
        return info;
    }
};

TEST_F(EditorActions, ResettingAllKeepsLockedValuesAndUnlocksEverything)
{
    // The favourite holds the table defaults but for parameter 1, which is locked below.
    const std::vector<unsigned> indices = savePresets();
    // Preset "a" holds 10 for parameter 1. If the lock failed, the reset would bring 10 instead of
    // the 37 set below.
    processor->presetController->setFavoritePreset(indices[0]);
    open();
    setPlain(1, 37.0f);
    setPlain(2, 12.0f);
    juce::ZebAudioProcessorEditor::menuItemChosen(300, editor.get(), infoFor(1)); // lock parameter 1
    ASSERT_TRUE(processor->pluginState.getParameterLockStates()[1]);

    // Item 6 resets everything. The locks must still hold while the favourite's values are applied
    // and be cleared afterwards; in the other order parameter 1 would lose its 37.
    juce::ZebAudioProcessorEditor::menuItemChosen(6, editor.get(), {});
    EXPECT_FLOAT_EQ(parameter(1).convertFromNormalised(1, parameter(1).getValue()), 37.0f);
    EXPECT_FLOAT_EQ(parameter(2).convertFromNormalised(2, parameter(2).getValue()), parameterSpecs[2].defaultValue);
    EXPECT_EQ(current(), processor->presetController->favoriteIndex);
    const auto locks = processor->pluginState.getParameterLockStates();
    EXPECT_EQ(std::count(locks.begin(), locks.end(), true), 0);
    // The mark is kept in the control's painter as well as in the plug-in state, and both have to
    // be cleared.
    EXPECT_FALSE(control(1).getPainter().dataMover.staging.locked);
}

// Parameter 0 refuses the toggle. Parameter 4 is toggled twice and ends unlocked, parameter 5 once
// and ends locked, which shows that the refusal concerns the master switch alone.
TEST_F(EditorActions, TheMasterSwitchIsNeverLocked)
{
    open();
    editor->toggleParameterLock(0);
    EXPECT_FALSE(processor->pluginState.getParameterLockStates()[0]);
    editor->toggleParameterLock(4);
    editor->toggleParameterLock(4);
    editor->toggleParameterLock(5);
    const auto locks = processor->pluginState.getParameterLockStates();
    EXPECT_FALSE(locks[4]);
    EXPECT_TRUE(locks[5]);
    EXPECT_TRUE(control(5).getPainter().dataMover.staging.locked);
}

// Starts from the maximum so that the reset has a value to change. Item 36 takes its parameter
// from the menu information.
TEST_F(EditorActions, ResetParameterSetsTheTableDefault)
{
    open();
    setPlain(3, parameterSpecs[3].maximum);
    juce::ZebAudioProcessorEditor::menuItemChosen(36, editor.get(), infoFor(3));
    EXPECT_FLOAT_EQ(parameter(3).convertFromNormalised(3, parameter(3).getValue()), parameterSpecs[3].defaultValue);
}

TEST_F(EditorActions, WindowSizeStepsGoToTheNeighboursOfACustomSize)
{
    // With neither flag set, the row is a plain click. The dispatch below looks at alt first, so a
    // row sets at most one of the two.
    struct Case
    {
        unsigned id;
        bool alt, command;
        int percent, width, height;
    };
    // Sizes of the basic width 520 x 382 at the percent.
    // clang-format off
    const Case cases[] = {
        {zoomInTask,  false, false, 140, 728, 534},
        {zoomOutTask, false, false, 100, 520, 382},
        {zoomInTask,  true,  false, 100, 520, 382},
        {zoomOutTask, false, true,  80,  415, 304},
        {zoomInTask,  false, true,  200, 1040, 764},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        // Names the row in a failure message, because the same checks run for all of them.
        SCOPED_TRACE(testing::Message() << c.id << c.alt << c.command);
        // 130 lies between two steps of the plain click, which goes to 140 or to 100. It is set
        // again for each row, because the row before has stored another scale.
        openAt(130);
        ASSERT_EQ(editor->getWidth(), 676); // floor(1.3 x 520)
        if (c.alt)
            editor->taskButtonAltPressed(c.id);
        else if (c.command)
            editor->taskButtonCommandPressed(c.id);
        else
            editor->taskButtonPressed(c.id, 0);
        // For the first row the figures are 1.4 x 520 = 728 and 1.4 x 382 = 534.8, cut to 534.
        EXPECT_EQ(editor->getWidth(), c.width);
        EXPECT_EQ(editor->getHeight(), c.height);
        EXPECT_EQ(editor->getPreferences().uiScale.value, c.percent);
        // The window is closed first, and a new preferences object then reads the scale, which
        // proves that it was stored and not just held by the window.
        close();
        EXPECT_EQ(juce::ZebUserPrefs().uiScale.value, c.percent);
    }
}

// From the last preset the steps go to 0, back to the last and then to the one before it. The
// three saved presets make sure that the list is long enough for these positions to differ.
TEST_F(EditorActions, PreviousAndNextPresetWrap)
{
    const std::vector<unsigned> indices = savePresets();
    open();
    const auto count = static_cast<unsigned>(processor->presetController->presets.size());
    processor->presetController->selectPreset(count - 1, 1, true);
    editor->taskButtonPressed(nextPresetTask, 0);
    EXPECT_EQ(current(), 0u);
    editor->taskButtonPressed(previousPresetTask, 0);
    EXPECT_EQ(current(), count - 1);
    editor->taskButtonPressed(previousPresetTask, 0);
    EXPECT_EQ(current(), count - 2);
    EXPECT_EQ(indices.size(), 3u);
}

TEST_F(EditorActions, ADeletedRecordedPresetFallsBackToTheDefault)
{
    const std::vector<unsigned> indices = savePresets();
    ZebPresetController& presets = *processor->presetController;
    presets.selectPreset(indices[2], 1, true);
    const juce::String deleted = presets.getLastPresetUuid();
    // Deleted by another instance sharing the user file: this one still records it.
    presets.deleteUserPreset(presets.findPresetByUuid(deleted).value());
    // Put back after the deletion, so that the state names a preset which the controller can no
    // longer find.
    processor->pluginState.setLastPresetRecorded(deleted);
    ASSERT_FALSE(presets.findPresetByUuid(presets.getLastPresetUuid()).isValid());
    open();
    setPlain(1, 77.0f);
    // With the modified flag set, an unmodified preset cannot be the reason why the reset entry is
    // disabled below.
    presets.restoreModifiedFlag(true);

    juce::PopupInfo info;
    const auto rows = menuRows(editor->buildContextMenu({300, 200}, nullptr, info));
    const auto reset = std::find_if(rows.begin(), rows.end(), [](const MenuRow& row) { return row.id == 15; });
    // Stops the test before reset is dereferenced if the menu has no entry 15.
    ASSERT_NE(reset, rows.end());
    EXPECT_FALSE(reset->enabled);

    // The recorded preset is gone, so the reset has to go to the favourite. The same action is
    // then sent as item 15 directly: although the entry is disabled, its handler must cope with
    // the missing preset too.
    EXPECT_NO_THROW(editor->taskButtonAltPressed(presetNameTask));
    EXPECT_EQ(current(), presets.favoriteIndex);
    EXPECT_NO_THROW(juce::ZebAudioProcessorEditor::menuItemChosen(15, editor.get(), {}));
}

TEST_F(EditorActions, CommandClickOnTheSettingsItemCopiesTheSettingsText)
{
    open();
    setPlain(1, 50.0f);
    // A known text beforehand proves that the click replaced the clipboard's content.
    juce::SystemClipboard::copyTextToClipboard("before");
    editor->taskButtonCommandPressed(settingsURLTask);
    const juce::String copied = juce::SystemClipboard::getTextFromClipboard();
    EXPECT_EQ(copied, juce::currentSettingsURL(*processor));
    EXPECT_TRUE(copied.contains("?"));
}

// An id of 0 is what a popup menu reports when it is dismissed without a choice. Parameter 1 is
// passed along to show that nothing is done to it.
TEST_F(EditorActions, AClosedMenuOnlyResetsTheWindowsMenuState)
{
    open();
    editor->setPopupMenuOpen(true);
    // Sets by hand what an open menu leaves behind: two selected buttons here, and two armed load
    // meters below.
    for (const int id : {preferencesTask, languageTask})
        editor->getBannerToolbar().items.at(id)->setSelectedIndex(1, false);
    processor->audioLoad->armed = true;
    processor->audioLoad->mean = 12.0f;
    processor->windowLoad->armed = true;
    const auto before = processor->pluginState.getParameterLockStates();

    juce::ZebAudioProcessorEditor::menuItemChosen(0, editor.get(), infoFor(1));
    EXPECT_EQ(editor->popupMenuOpen, 0);
    for (const int id : {preferencesTask, languageTask})
        EXPECT_EQ(editor->getBannerToolbar().items.at(id)->getSelectedIndex(), 0u);
    EXPECT_FALSE(processor->audioLoad->armed.load());
    // Back to -1, the mark for no measurement, so the old 12 cannot appear when the menu is next
    // opened.
    EXPECT_EQ(processor->audioLoad->mean.load(), -1.0f);
    EXPECT_FALSE(processor->windowLoad->armed.load());
    EXPECT_EQ(processor->pluginState.getParameterLockStates(), before);
}

// Index 4 is accepted first, so the window stands on a language other than the first. After the
// rejected 11 it must still be 4, neither 11 nor a fallback to 0.
TEST_F(EditorActions, LanguageCodesOutsideTheOfferedListAreIgnored)
{
    open();
    juce::ZebAudioProcessorEditor::menuItemChosen(juce::menuItemId(23, 4), editor.get(), {}); // French
    EXPECT_EQ(editor->languageIndex(), 4);
    juce::ZebAudioProcessorEditor::menuItemChosen(juce::menuItemId(23, 11), editor.get(), {}); // Hebrew
    EXPECT_EQ(editor->languageIndex(), 4);
}
} // namespace

}  // namespace editor_action_tests
