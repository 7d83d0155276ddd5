/*
 * Carries out the editor's commands: going back to a preset, locking parameters and changing
 * preferences. A preference is stored first and then pushed to the parts that keep their own copy
 * of it, such as the controls, the sketch host, the two layouts and the heads-up control. That
 * order matters, because refreshAppearance and applyClickFocus take no arguments and read the
 * stored preferences back. The window scale goes the other way round: it is stored only after the
 * window has accepted it.
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "ui/editor/ZebEditorRules.h"

#include <cmath>
#include <stdexcept>

namespace juce
{
namespace
{
// Hands both backdrops a changed drawing setting and repaints them.
template <typename Change>
void publishToLayouts(ZebLayoutComponent& basic, ZebLayoutComponent& advanced, Change change)
{
    // Both layouts get the change whichever is showing, so neither keeps an old setting. The
    // change runs once for each and must give the same result both times.
    for (ZebLayoutComponent* layout : {&basic, &advanced})
    {
        change(layout->dataMover.staging);
        layout->dataMover.publish();
        layout->repaint();
    }
}
} // namespace

void ZebAudioProcessorEditor::resetAllToDefaults()
{
    presetController->selectPreset(presetController->favoriteIndex, 1, true);
    // The locks are reset after the preset is selected, so the old flags still stand during the
    // selection. The controls are then updated from what the plug-in state returns, not from the
    // argument.
    processor.pluginState.setParameterLockStates({});
    applyLockStates(processor.pluginState.getParameterLockStates());
}

void ZebAudioProcessorEditor::resetToLastPreset()
{
    // A recorded preset may have been deleted since; the store then throws, and an exception
    // must not leave a menu callback or a mouse handler.
    try
    {
        presetController->selectPresetByUuid(presetController->getLastPresetUuid().toStdString());
    }
    catch (const std::runtime_error&)
    {
        // Falls back to the same preset as resetAllToDefaults but leaves the locks as they are.
        // Exceptions other than runtime_error and its subclasses still get out.
        presetController->selectPreset(presetController->favoriteIndex, 1, true);
    }
}

void ZebAudioProcessorEditor::toggleParameterLock(int index)
{
    const std::size_t checked = checkedParameterIndex(index);
    const ParameterSpec& spec = controls.at(checked)->getSpec();
    // Parameter 0 and parameters of role 1 cannot be locked; the request is silently ignored.
    if (index == 0 || spec.role == 1)
        return;
    // This is a copy, so the flip takes effect only through setParameterLockStates.
    auto flags = processor.pluginState.getParameterLockStates();
    flags.at(checked) = !flags.at(checked);
    processor.pluginState.setParameterLockStates(flags);
    applyLockStates(processor.pluginState.getParameterLockStates());
}

void ZebAudioProcessorEditor::setKeyEntryMode(std::int32_t mode)
{
    // Only 1 selects double click; any other mode is stored as single click.
    const bool doubleClick = mode == 1;
    preferences.doubleClickKeyEntry.set(doubleClick ? ZebUserPrefs::DoubleClickKeyEntry::DoubleClick
                                                    : ZebUserPrefs::DoubleClickKeyEntry::SingleClick);
    setWantsKeyboardFocus(!doubleClick);
    clickFocus.doubleClickEntry = doubleClick;
    // Clearing the wish for focus does not take away focus already held, so it is given up here if
    // the editor or a component at any depth inside it has it. Focus elsewhere is left alone.
    if (doubleClick)
    {
        Component* focused = Component::getCurrentlyFocusedComponent();
        if (focused != nullptr && (focused == this || isParentOf(focused)))
            focused->giveAwayKeyboardFocus();
    }
    for (const auto& control : controls)
        control->keyEntryMode = doubleClick ? ZebControl::KeyEntryMode::doubleClick
                                            : ZebControl::KeyEntryMode::singleClick;
    // Must follow both the stored preference and the loop above, as it reads the preference and
    // each control's keyEntryMode.
    applyClickFocus();
    sketchHost.keyEntryMode.set(mode);
    sketchHost.setMouseClickGrabsKeyboardFocus(!doubleClick);
}

void ZebAudioProcessorEditor::applyClickFocus()
{
    // The HQ Mode switch is never learned, so it must not become the learn target by a click.
    constexpr unsigned neverLearned = 19;
    // With double-click entry no control takes the focus on a click. With single-click entry all
    // of them do, except parameter 19 while MIDI learn is on.
    for (const auto& control : controls)
        control->setMouseClickGrabsKeyboardFocus(control->keyEntryMode != ZebControl::KeyEntryMode::doubleClick &&
                                                 !(midiLearn && control->getParameterIndex() == neverLearned));
    hudControl->setPicking(
        midiLearn, preferences.doubleClickKeyEntry.value == ZebUserPrefs::DoubleClickKeyEntry::DoubleClick, theme());
}

void ZebAudioProcessorEditor::setGranularity(std::int32_t granularity)
{
    preferences.granularity.set(granularity == 1 ? ZebUserPrefs::Granularity::Coarse
                                                 : ZebUserPrefs::Granularity::Standard);
    for (const auto& control : controls)
        control->coarseByDefault = granularity == 1;
    sketchHost.granularity.set(granularity);
}

void ZebAudioProcessorEditor::setDarkMode(std::int32_t mode)
{
    // The number is cast unchecked, so the caller must pass one of DarkMode's values.
    preferences.darkMode.set(static_cast<ZebUserPrefs::DarkMode>(mode));
    applyTheme();
}

void ZebAudioProcessorEditor::applyTheme()
{
    const std::int32_t newTheme = theme();
    sketchHost.theme.set(newTheme);
    publishToLayouts(basicLayout, advancedLayout, [newTheme](auto& data) { data.theme = newTheme; });
    // Must come before sendLookAndFeelChange, or the components would build their styles again
    // from the old palette.
    lookAndFeel->lookAndFeel().setDarkMode(newTheme);
    // Components that keep palette colours in their styles build them again.
    sendLookAndFeelChange();
    refreshAppearance();
    // The heads-up cells' rings take the theme's colours.
    applyClickFocus();
}

void ZebAudioProcessorEditor::setLanguage(std::int32_t language)
{
    preferences.language.set(static_cast<ZebLanguage::Language>(language));
    // Asked for after the preference is stored; this index, not the raw argument, is what the
    // other parts receive.
    const std::int32_t index = languageIndex();
    sketchHost.language.set(index);
    publishToLayouts(basicLayout, advancedLayout, [index](auto& data) { data.language = index; });
    hudControl->rebuildButtonData(index);
    refreshAppearance();
}

void ZebAudioProcessorEditor::refreshAppearance()
{
    const std::int32_t language = languageIndex();
    const std::int32_t currentTheme = theme();
    const bool hoverMarkers = preferences.hoverMarkers.value == ZebUserPrefs::HoverMarkers::Enabled;
    for (const auto& control : controls)
        control->setLanguageAndTheme(language, currentTheme, hoverMarkers);
    // Only marks the layout as changed; nothing is laid out in this method.
    layoutChanged = true;
}

// Flips one of four on/off preferences and does nothing for other ids. In each case the new state
// is worked out from the stored value before set() overwrites it, and is then copied to the parts
// that use it.
void ZebAudioProcessorEditor::togglePreference(ZebUserPrefs::Prefs id)
{
    using Prefs = ZebUserPrefs::Prefs;
    switch (id)
    {
    case Prefs::Metering:
    {
        const bool on = preferences.metering.value != ZebUserPrefs::Metering::Enabled;
        preferences.metering.set(on ? ZebUserPrefs::Metering::Enabled : ZebUserPrefs::Metering::Disabled);
        sketchHost.metering.set(on);
        break;
    }
    case Prefs::Scrolling:
    {
        const bool on = preferences.scrolling.value != ZebUserPrefs::Scrolling::Enabled;
        preferences.scrolling.set(on ? ZebUserPrefs::Scrolling::Enabled : ZebUserPrefs::Scrolling::Disabled);
        // Switching scrolling on reaches only the kinds of control that take the wheel; switching
        // it off clears the flag on all of them.
        for (const auto& control : controls)
            control->wheelEnabled = on && ZebEditorRules::takesWheel(control->getSpec().controlKind);
        break;
    }
    case Prefs::Tooltips:
    {
        const bool on = preferences.tooltips.value != ZebUserPrefs::Tooltips::Enabled;
        preferences.tooltips.set(on ? ZebUserPrefs::Tooltips::Enabled : ZebUserPrefs::Tooltips::Disabled);
        for (const auto& control : controls)
            control->tooltipsEnabled = on;
        for (const auto& button : hudControl->buttons)
            button->tooltipEnabled = on;
        // Each button holds its own flag, so a toolbar missing from this list would keep its old
        // setting.
        for (const auto* items : {&mainToolbar->items, &taskButtons->items, &bannerToolbar->items})
            for (const auto& [itemId, button] : *items)
                button->tooltipEnabled = on;
        modalViewer->getDismissButton().tooltipEnabled = on;
        break;
    }
    case Prefs::HoverMarkers:
    {
        const bool on = preferences.hoverMarkers.value != ZebUserPrefs::HoverMarkers::Enabled;
        preferences.hoverMarkers.set(on ? ZebUserPrefs::HoverMarkers::Enabled : ZebUserPrefs::HoverMarkers::Disabled);
        // Reads the preference back, so it must come after set().
        refreshAppearance();
        break;
    }
    default: break;
    }
}

void ZebAudioProcessorEditor::setUIScale(float percent)
{
    // The window factor and the stored percentage both come from the rounded number, so they
    // agree: 133.4 becomes 133 and a factor of 1.33.
    const auto rounded = static_cast<std::int32_t>(std::round(percent));
    applyWindowPercent(static_cast<float>(rounded) * 0.01f, rounded);
}

// The two arguments must describe the same scale, such as 1.33 and 133, as they are not compared.
// If the window refuses the factor, the preference and the look-and-feel keep their old
// percentage.
void ZebAudioProcessorEditor::applyWindowPercent(float factor, std::int32_t percent)
{
    if (!setWindowScale(advancedPaneOpen, factor))
        return;
    preferences.uiScale.set(percent);
    lookAndFeel->lookAndFeel().uiScalePercent.store(percent);
}
} // namespace juce
