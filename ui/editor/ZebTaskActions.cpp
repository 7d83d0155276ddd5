/*
 * Carries out the commands behind the editor's toolbar and sidebar items. Both toolbars are wired
 * for plain, Alt and Command clicks, the sidebar for plain clicks alone. The handlers pick an
 * action by item id, and an id without one does nothing. Actions go through the processor's undo
 * and parameter managers, the preset controller, or the editor's own menus, modal state and window
 * scale. The zoom items step through sizes on a plain press and jump to fixed ones on Alt or
 * Command.
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "product/ProductLinks.h"
#include "product/ToolbarItems.h"
#include "ui/controls/ZebZoomOptions.h"
#include "ui/controls/ZevTaskButtonId.h"
#include "ui/editor/ZebEditorRules.h"
#include "ui/editor/ZebSettingsText.h"

#include <cmath>

namespace juce
{
namespace
{
// 0.01 x 80 in single precision, the factor of the 80 % menu entry.
constexpr float smallestFactor = 0.79999995f;
constexpr float largestFactor = 2.0f;

Point<int> itemTopLeft(int id)
{
    const CanvasRect& r = toolbarItems.at(id).bounds;
    return {static_cast<int>(r.x), static_cast<int>(r.y)};
}
} // namespace

void ZebAudioProcessorEditor::connectTaskSignals()
{
    // Connects just the buttons that exist at this moment, so the toolbars and the sidebar list
    // must be filled before this runs.
    for (const auto* items : {&mainToolbar->items, &bannerToolbar->items})
        for (const auto& [id, button] : *items)
        {
            button->clicked.connect(&ZebAudioProcessorEditor::toolbarItemClicked, this);
            button->altClicked.connect(&ZebAudioProcessorEditor::taskButtonAltPressed, this);
            button->commandClicked.connect(&ZebAudioProcessorEditor::taskButtonCommandPressed, this);
        }
    for (const auto& [id, button] : taskButtons->items)
        button->clicked.connect(&ZebAudioProcessorEditor::sidebarItemClicked, this);
}

void ZebAudioProcessorEditor::taskButtonPressed(unsigned id, unsigned state)
{
    const auto stepPreset = [this](bool forward) {
        // An empty list would make the modulo below divide by zero, and stepping needs a current
        // position to start from.
        if (!presetController->currentPreset.isValid() || presetController->presets.empty())
            return;
        const auto count = static_cast<unsigned>(presetController->presets.size());
        const unsigned current = presetController->currentPreset.value();
        // Wraps at both ends: with 31 presets, next from 30 gives 0 and previous from 0 gives (0 +
        // 31 - 1) % 31 = 30. Adding the count before subtracting keeps the unsigned value from
        // passing below zero.
        presetController->selectPreset(forward ? (current + 1) % count : (current + count - 1) % count, 1, true);
    };
    const auto switchAB = [this](bool copy) {
        const int slot = processor.parameterManager.switchAB(presetController->getLastPresetUuid(), copy);
        mainToolbar->showABState(slot == 1);
    };

    switch (static_cast<ZevTaskButtonId>(id))
    {
    case undoTask: processor.undoManager.undo(); break;
    case redoTask: processor.undoManager.redo(); break;
    case previousPresetTask: stepPreset(false); break;
    case nextPresetTask: stepPreset(true); break;
    case presetNameTask:
        // State 1 pushes the preset view; every other state pops the modal state.
        if (state == 1)
            pushModalState(ZebModalState::presetView, {});
        else
            popModalState();
        break;
    // Both items make the same call, which is not told which one was pressed; the slot it returns
    // decides what the toolbar shows.
    case selectATask:
    case selectBTask: switchAB(false); break;
    case copyABTask: switchAB(true); break;
    case preferencesTask: showMenu(itemTopLeft(preferencesTask), buildSettingsMenu()); break;
    case diagnosticsTask: showMenu(itemTopLeft(diagnosticsTask), buildDiagnosticsMenu()); break;
    case manualTask: openLink(URL(String(productManualUrl.data(), productManualUrl.size()))); break;
    case languageTask: showMenu(itemTopLeft(languageTask), buildLanguageMenu()); break;
    case settingsURLTask: openLink(URL(currentSettingsURL(processor))); break;
    case zoomInTask: stepWindowSize(true); break;
    case zoomOutTask: stepWindowSize(false); break;
    case midiLearnTask: showMenu(itemTopLeft(midiLearnTask), buildMidiLearnMenu()); break;
    default: break;
    }
}

void ZebAudioProcessorEditor::stepWindowSize(bool larger)
{
    const ZebEditorRules::WindowWidthRange range = ZebEditorRules::allowedWindowWidths(processor.wrapperType ==
                                                                                       AudioProcessor::wrapperType_AAX);
    // The neighbouring zoom steps depend on the current scale, the width limits of the plug-in
    // format and the design width of the pane state.
    const ZoomOptions options = zoomOptions(preferences.uiScale.value, range.minimum, range.maximum,
                                            ZebEditorRules::designWidthFor(advancedPaneOpen));
    setUIScale(larger ? options.larger : options.smaller);
}

void ZebAudioProcessorEditor::taskButtonAltPressed(unsigned id)
{
    if (id == zoomInTask || id == zoomOutTask)
        applyWindowPercent(1.0f, 100);
    else if (id == presetNameTask)
        resetToLastPreset();
}

void ZebAudioProcessorEditor::taskButtonCommandPressed(unsigned id)
{
    if (id == zoomOutTask)
        applyWindowPercent(smallestFactor, 80);
    else if (id == zoomInTask)
        applyWindowPercent(largestFactor, 200);
    else if (id == settingsURLTask)
        SystemClipboard::copyTextToClipboard(currentSettingsURL(processor));
}

void ZebAudioProcessorEditor::sidebarTaskPressed(unsigned id, unsigned state)
{
    switch (static_cast<ZevTaskButtonId>(id))
    {
    case advancedPaneTask: setAdvancedPaneOpen(state != 0, false); break;
    case pluginOptionsTask:
    {
        const CanvasRect& r = toolbarItems.at(pluginOptionsTask).bounds;
        // Adding the height puts the menu at the item's bottom left corner, whereas the toolbar
        // menus start at their item's top left.
        showContextMenu({static_cast<int>(r.x), static_cast<int>(r.y + r.height)}, nullptr);
        break;
    }
    case currentSettingsTask: openLink(URL(currentSettingsURL(processor))); break;
    case prereleaseTask: openLink(URL(String(prereleaseLink()))); break;
    default: break;
    }
}
} // namespace juce
