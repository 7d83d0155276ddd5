/*
 * Opens popup menus and carries out the item chosen from them. presentMenu shows a menu
 * asynchronously, and JUCE later calls menuItemChosen, which tidies up, splits the result into a
 * group and an item and hands both to runMenuGroup. The PopupInfo given to presentMenu travels
 * along and tells the parameter-specific groups which parameter or sketch was clicked. Ids
 * therefore have to be composed in the form that decodeMenuItemId takes apart.
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "product/Languages.h"
#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"
#include "product/ProductLinks.h"
#include "product/SketchLayouts.h"
#include "ui/controls/ZebZoomOptions.h"
#include "ui/editor/ZebMenuIds.h"
#include "ui/editor/ZebSettingsText.h"
#include "ui/foundation/ZebLinkOpener.h"

#include <algorithm>

namespace juce
{
namespace
{
constexpr int menuItemHeight = 22;

void disarm(ZebAudioProcessor::CPUUsage& meter)
{
    meter.armed.exchange(false);
    meter.mean.exchange(-1.0f);
}

// The parameters a target-dependent group acts on: a sketch's list, else the one parameter.
std::vector<int> targetParameters(const PopupInfo& info)
{
    // For a click on a sketch both fields are set, so the sketch has to be tested first; otherwise
    // only one parameter would be acted on.
    if (info.sketchId.isValid())
    {
        const auto& list = sketchLayouts.at(info.sketchId.value()).controlParameters;
        return {list.begin(), list.end()};
    }
    if (info.parameterIndex.isValid())
        return {info.parameterIndex.value()};
    return {};
}
} // namespace

// Runs when a menu closes, also when nothing was chosen, in which case JUCE passes 0. The tidying
// therefore comes before the result is looked at. JUCE passes a null editor if the window was
// deleted while its menu was up.
void ZebAudioProcessorEditor::menuItemChosen(int result, ZebAudioProcessorEditor* editor, PopupInfo info)
{
    if (editor == nullptr)
        return;
    // The Diagnostics submenu is built around these two meters, so they are disarmed however the
    // menu closed.
    disarm(*editor->audioLoad);
    disarm(*editor->windowLoad);
    editor->setPopupMenuOpen(false);
    editor->bannerToolbar->clearToggleItems();
    // Null when the menu was opened without a source, or over something that is not a
    // ZebComponent.
    if (info.source != nullptr)
        info.source->popupMenuDismissed();

    if (const auto choice = decodeMenuItemId(result))
        editor->runMenuGroup(choice->group, choice->item, info);
}

// item is the value within the group, such as a language code or a preference value; groups that
// stand for a single action ignore it. info matters only to the groups that act on what was
// clicked.
void ZebAudioProcessorEditor::runMenuGroup(int group, int item, const PopupInfo& info)
{
    using Prefs = ZebUserPrefs::Prefs;
    switch (static_cast<ZebMenuGroup>(group))
    {
    case ZebMenuGroup::copySettings: SystemClipboard::copyTextToClipboard(currentSettingsURL(processor)); break;
    case ZebMenuGroup::pasteSettings: pasteSettingsURL(SystemClipboard::getTextFromClipboard()); break;
    case ZebMenuGroup::resetAll: resetAllToDefaults(); break;
    case ZebMenuGroup::resetToPreset: resetToLastPreset(); break;
    case ZebMenuGroup::createPreset:
        pushModalState(ZebModalState::presetForm,
                       ZebModalViewer::ModalSettings::forAction(ZebModalViewer::PresetAction::createPreset));
        break;
    case ZebMenuGroup::updatePreset:
    {
        auto request = ZebModalViewer::ModalSettings::forAction(ZebModalViewer::PresetAction::updatePreset);
        // The form is told which preset to overwrite by uuid.
        request.set(ZebModalViewer::uuidKey, presetController->getLastPresetUuid());
        pushModalState(ZebModalState::presetForm, request);
        break;
    }
    case ZebMenuGroup::resetParameter:
        for (const int index : targetParameters(info))
            resetParameterToDefault(index);
        break;
    case ZebMenuGroup::showInManual:
        if (info.sketchId.isValid())
            openManual(sketchLayouts.at(info.sketchId.value()).manualAnchor);
        else if (info.parameterIndex.isValid())
            openManual(parameterSpecs.at(checkedParameterIndex(info.parameterIndex.value())).key);
        break;
    case ZebMenuGroup::advancedPane:
        preferences.alwaysOpenAdvPane.set(item != 0 ? ZebUserPrefs::AlwaysOpenAdvPane::OpenInNewInstances
                                                    : ZebUserPrefs::AlwaysOpenAdvPane::ClosedInNewInstances);
        break;
    case ZebMenuGroup::keyboardFocus: setKeyEntryMode(item); break;
    case ZebMenuGroup::metering: togglePreference(Prefs::Metering); break;
    case ZebMenuGroup::scrollInput: togglePreference(Prefs::Scrolling); break;
    case ZebMenuGroup::tooltips: togglePreference(Prefs::Tooltips); break;
    case ZebMenuGroup::granularity: setGranularity(item); break;
    case ZebMenuGroup::hoverMarkers: togglePreference(Prefs::HoverMarkers); break;
    case ZebMenuGroup::language:
        // An item that is not an available language code is ignored.
        if (std::find(availableLanguages.begin(), availableLanguages.end(), item) != availableLanguages.end())
            setLanguage(item);
        break;
    case ZebMenuGroup::parameterLock:
        for (const int index : targetParameters(info))
            toggleParameterLock(index);
        break;
    case ZebMenuGroup::darkMode: setDarkMode(item); break;
    case ZebMenuGroup::readManual: openLink(URL(String(productManualUrl.data(), productManualUrl.size()))); break;
    case ZebMenuGroup::gpuAcceleration:
        // The window keeps the mode it was opened with.
        preferences.gpuAcceleration.set(item != 0 ? ZebUserPrefs::GPUAcceleration::Enabled
                                                  : ZebUserPrefs::GPUAcceleration::Reduced);
        break;
    case ZebMenuGroup::midiLearn: toggleMidiLearn(); break;
    default:
        // Window sizes take one group each, in a consecutive run, and their item is unused. The
        // distance from the first group is the index into offeredWindowSizes: windowSize80 plus 2
        // gives the third size. Groups outside the run do nothing.
        if (group >= static_cast<int>(ZebMenuGroup::windowSize80) &&
            group <= static_cast<int>(ZebMenuGroup::windowSize200))
            setUIScale(static_cast<float>(
                offeredWindowSizes.at(static_cast<std::size_t>(group - static_cast<int>(ZebMenuGroup::windowSize80)))));
        break;
    }
}

// The table holds defaults as plain values while a parameter stores normalised ones, so the
// default is converted first.
void ZebAudioProcessorEditor::resetParameterToDefault(int index)
{
    const std::size_t checked = checkedParameterIndex(index);
    ZebAudioParameter& parameter = *processor.getParameterArray().at(checked);
    const float normalised = normalisedValueFromPlain(static_cast<unsigned>(checked),
                                                      parameterSpecs.at(checked).defaultValue);
    // As juce's setValueNotifyingHost, without a change gesture.
    parameter.setValue(normalised);
    parameter.sendValueChangedMessageToListeners(normalised);
}

void ZebAudioProcessorEditor::openManual(const String& anchor)
{
    openLink(URL(String(manualLink(anchor.toStdString()))));
}

// The failure callback may run after the window has closed; the SafePointer is then null and no
// notice is shown.
void ZebAudioProcessorEditor::openLink(const URL& target)
{
    // A user started from a desktop menu never sees the log.
    openInBrowser(target, [editor = SafePointer<ZebAudioProcessorEditor>(this)] {
        if (editor != nullptr)
            editor->tooltipWindow.tell(ZebLinkOpener::failureNotice);
    });
}

// With an empty PopupInfo, the groups for resetting, locking or looking up a parameter find no
// target and do nothing.
void ZebAudioProcessorEditor::showMenu(Point<int> point, PopupMenu menu)
{
    presentMenu(point, std::move(menu), {}, 0);
}

// point is in rootPanel coordinates and is turned into screen coordinates for JUCE. The target
// area has no width or height, so the menu opens at the point itself. The open flag set here is
// cleared again in menuItemChosen.
void ZebAudioProcessorEditor::presentMenu(Point<int> point, PopupMenu menu, const PopupInfo& info, int minimumWidth)
{
    PopupMenu::dismissAllActiveMenus();
    setPopupMenuOpen(true);
    const Point<int> screen = rootPanel.localPointToGlobal(point);
    menu.showMenuAsync(PopupMenu::Options()
                           .withTargetComponent(&rootPanel)
                           .withTargetScreenArea({screen.x, screen.y, 0, 0})
                           .withItemThatMustBeVisible(0)
                           .withMaximumNumColumns(1)
                           .withStandardItemHeight(menuItemHeight)
                           .withMinimumWidth(minimumWidth),
                       ModalCallbackFunction::forComponent(&ZebAudioProcessorEditor::menuItemChosen, this, info));
}
} // namespace juce
