#pragma once

// The id of every task button and toolbar item; the window's task handlers receive it with the
// button's state after the click.
enum ZevTaskButtonId : int
{
    advancedPaneTask = 0,
    pluginOptionsTask = 2,
    currentSettingsTask = 3,
    undoTask = 4,
    redoTask = 5,
    previousPresetTask = 6,
    presetNameTask = 7,
    nextPresetTask = 8,
    selectATask = 9,
    copyABTask = 10,
    selectBTask = 11,
    preferencesTask = 12,
    diagnosticsTask = 13,
    manualTask = 14,
    languageTask = 15,
    settingsURLTask = 16,
    zoomInTask = 17,
    zoomOutTask = 18,
    midiLearnTask = 19,
    prereleaseTask = 20,
};
