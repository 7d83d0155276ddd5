/*
 * Builds the context menu for a right place in the window, along with its language, preferences
 * and diagnostics submenus. showContextMenu has buildContextMenu find what lies under the point,
 * fill in a PopupInfo for it and assemble the items, then passes both to presentMenu. Item ids are
 * composed with menuItemId from a ZebMenuGroup and a value, and runMenuGroup acts on the same pair
 * after the choice. Ticks and enabled flags are read while the menu is built, so a menu shows the
 * state at the moment it was opened.
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "product/HudRow.h"
#include "product/Languages.h"
#include "product/ParameterDisplayOrder.h"
#include "product/ProductConstants.h"
#include "product/SketchLayouts.h"
#include "ui/controls/ZebZoomOptions.h"
#include "ui/editor/ZebDiagnostic.h"
#include "ui/editor/ZebMenuIds.h"
#include "ui/editor/ZebPopupMenuItems.h"
#include "ui/foundation/ZebCurlyQuotes.h"

#include <algorithm>

namespace juce
{
namespace
{
constexpr int minimumMenuWidth = 30;

// The Language menu's names, by language code.
constexpr std::array<const char*, 13> nativeLanguageNames{
    "English", "한국어",   "日本語",   "Português", "Français", "Italiano", "Español",
    "العَرَبِيَّة", "简体中文", "繁體中文", "Asemic",    "עִבְרִית",    "None",
};

// What a click landed on. A control or HUD cell sets only parameter; a sketch also sets sketchId,
// which makes the menu act on the sketch's whole parameter list.
struct ContextTarget
{
    int parameter = -1;
    KRNChecked<int> sketchId{0, false};
    String title;
    // Found by the sketch control's own hit test.
    bool sketchHit = false;
};

// The length is passed along because a string_view need not end in a null character.
String fromView(std::string_view text)
{
    return String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

PopupMenu::Item menuItem(const String& text, int id, bool enabled, bool ticked)
{
    PopupMenu::Item item(text);
    item.itemID = id;
    item.isEnabled = enabled;
    item.isTicked = ticked;
    return item;
}

// A submenu of one preference's values: (value text, item) per value, ticked at the current one.
PopupMenu choiceMenu(const ZebUserPrefs::PrefBase& preference, ZebMenuGroup group, std::int32_t current,
                     std::initializer_list<std::int32_t> values)
{
    PopupMenu menu;
    for (const std::int32_t value : values)
        menu.addItem(menuItem(preference.valueText(value), menuItemId(group, value), true, value == current));
    return menu;
}
} // namespace

PopupMenu ZebAudioProcessorEditor::buildLanguageMenu() const
{
    PopupMenu menu;
    const std::int32_t current = languageIndex();
    // A language code doubles as the index into nativeLanguageNames, so a new code needs a name at
    // the same position; at throws for a code past the end.
    for (const std::int32_t code : availableLanguages)
        menu.addItem(menuItem(String::fromUTF8(nativeLanguageNames.at(static_cast<std::size_t>(code))),
                              menuItemId(ZebMenuGroup::language, code), true, code == current));
    return menu;
}

// Entries are collected in a vector first and sorted by label at the end, so the order in which
// they are pushed does not set the order in the menu.
PopupMenu ZebAudioProcessorEditor::buildSettingsMenu() const
{
    using Item = PopupMenu::Item;
    const auto value = [](const auto& preference) { return static_cast<std::int32_t>(preference.value); };
    // Ticked when the preference's stored value is 1. The id carries no value, since choosing the
    // item flips the preference instead of setting it.
    const auto toggle = [&](const auto& preference, ZebMenuGroup group) {
        return menuItem(preference.label(), menuItemId(group), true, value(preference) == 1);
    };
    const auto submenu = [](const ZebUserPrefs::PrefBase& preference, PopupMenu inner) {
        Item item(preference.label());
        item.subMenu = std::make_unique<PopupMenu>(std::move(inner));
        return item;
    };

    std::vector<Item> entries;
    entries.push_back(
        submenu(preferences.alwaysOpenAdvPane, choiceMenu(preferences.alwaysOpenAdvPane, ZebMenuGroup::advancedPane,
                                                          value(preferences.alwaysOpenAdvPane), {0, 1})));
    entries.push_back(submenu(preferences.granularity, choiceMenu(preferences.granularity, ZebMenuGroup::granularity,
                                                                  value(preferences.granularity), {0, 1})));
    entries.push_back(submenu(preferences.doubleClickKeyEntry,
                              choiceMenu(preferences.doubleClickKeyEntry, ZebMenuGroup::keyboardFocus,
                                         value(preferences.doubleClickKeyEntry), {0, 1})));
    // Dark mode is the one choice here with three values.
    entries.push_back(submenu(preferences.darkMode, choiceMenu(preferences.darkMode, ZebMenuGroup::darkMode,
                                                               value(preferences.darkMode), {0, 1, 2})));
    entries.push_back(toggle(preferences.metering, ZebMenuGroup::metering));
    entries.push_back(toggle(preferences.scrolling, ZebMenuGroup::scrollInput));
    entries.push_back(toggle(preferences.tooltips, ZebMenuGroup::tooltips));
    entries.push_back(toggle(preferences.hoverMarkers, ZebMenuGroup::hoverMarkers));

    // The ticked GPU entry says when it takes effect only in a window opened later.
    PopupMenu gpu;
    const std::int32_t gpuPreference = value(preferences.gpuAcceleration);
    for (const std::int32_t mode : {1, 0})
    {
        String text = preferences.gpuAcceleration.valueText(mode);
        // In a window opened in mode 0 with the preference since set to 1, entry 1 is ticked and
        // carries the note, while entry 0 has neither.
        if (mode == gpuPreference && mode != gpuMode)
            text << " (Reopen to Update)";
        gpu.addItem(menuItem(text, menuItemId(ZebMenuGroup::gpuAcceleration, mode), true, mode == gpuPreference));
    }
    entries.push_back(submenu(preferences.gpuAcceleration, std::move(gpu)));

    PopupMenu sizes;
    const std::int32_t percent = preferences.uiScale.value;
    bool offered = false;
    for (std::size_t i = 0; i < offeredWindowSizes.size(); ++i)
    {
        // Each size has a group of its own, counted up from windowSize80, and runMenuGroup turns
        // that distance back into an index. The groups must therefore follow the order of
        // offeredWindowSizes.
        const int size = offeredWindowSizes[i];
        offered = offered || size == percent;
        sizes.addItem(menuItem(preferences.uiScale.valueText(size),
                               menuItemId(static_cast<int>(ZebMenuGroup::windowSize80) + static_cast<int>(i), 0), true,
                               size == percent));
    }
    // The current scale may be a size that is not on offer. It then gets a ticked row of its own
    // below a separator, disabled so that it cannot be chosen; its id is -1 because JUCE reserves
    // 0 for no choice.
    if (!offered)
    {
        sizes.addSeparator();
        sizes.addItem(menuItem(preferences.uiScale.valueText(percent), -1, false, true));
    }
    entries.push_back(submenu(preferences.uiScale, std::move(sizes)));

    // The comparison ignores case and orders numbers inside labels by value, so 9 comes before 10.
    // Equal labels keep the order they were pushed in.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Item& a, const Item& b) { return a.text.compareNatural(b.text, false) < 0; });
    PopupMenu menu;
    for (Item& entry : entries)
        menu.addItem(std::move(entry));
    return menu;
}

// point is in rootPanel coordinates. The target is sought among the controls first, then around
// sketches, then in the HUD row; info is overwritten with the result, and without a target the
// general submenus are added instead of the parameter items.
PopupMenu ZebAudioProcessorEditor::buildContextMenu(Point<int> point, Component* clicked, PopupInfo& info)
{
    const String clipboard = SystemClipboard::getTextFromClipboard();
    // Pasting is offered only if the clipboard text contains at least one of the known markers.
    const bool pasteable = std::any_of(settingsTextMarkers.begin(), settingsTextMarkers.end(),
                                       [&](std::string_view marker) { return clipboard.contains(fromView(marker)); });

    std::optional<ContextTarget> target;
    std::optional<ContextTarget> sketchAround;
    // A null clicked skips the controls, but the HUD row is still searched by position.
    if (clicked != nullptr)
    {
        const auto& order = parameterDisplayOrder();
        // Walked from the end of the display order, stopping at the first hit, so where controls
        // overlap the later one in that order wins.
        for (auto position = order.rbegin(); position != order.rend() && !target; ++position)
        {
            ZebControl& control = *controls.at(checkedParameterIndex(*position));
            // False also for a control whose panel is hidden, so controls on a closed pane cannot
            // be hit.
            if (!control.isShowing())
                continue;
            const Point<int> local = control.getLocalPoint(&rootPanel, point);
            const ParameterSpec& spec = control.getSpec();
            const bool inside = control.getLocalBounds().contains(local);
            if (spec.controlKind == ParameterControlKind::sketch)
            {
                const SketchLayout& layout = sketchLayouts.at(spec.sketchId);
                // A sketch counts as hit only where its own hit test says so. A click elsewhere
                // within its bounds is merely noted, standing for the sketch's first parameter,
                // and the walk goes on.
                if (control.hitTest(local.x, local.y))
                    target = ContextTarget{*position, spec.sketchId, spec.displayName, true};
                else if (inside && !layout.controlParameters.empty())
                    sketchAround = ContextTarget{layout.controlParameters.front(), spec.sketchId, layout.displayName};
            }
            else if (inside)
                target = ContextTarget{*position, {0, false}, spec.displayName};
        }
        // The area around a sketch counts only when no control was hit, so a control lying within
        // a sketch's bounds takes precedence.
        if (!target)
            target = sketchAround;
    }
    if (!target)
    {
        const Point<float> at = point.toFloat();
        for (const HudCellConfig& cell : hudRowConfig.cells)
        {
            const CanvasRect& r = cell.bounds;
            // The left and top edges belong to a cell, the right and bottom ones do not. A cell at
            // x 100 with width 50 covers 100 up to just under 150, and a neighbour starting at 150
            // takes that point without overlap.
            if (r.x <= at.x && at.x < r.x + r.width && r.y <= at.y && at.y < r.y + r.height)
            {
                target = ContextTarget{
                    cell.parameter, {0, false}, parameterSpecs.at(checkedParameterIndex(cell.parameter)).displayName};
                break;
            }
        }
    }

    PopupMenu menu;
    // Reset first, so that without a target both ids stay unset and the parameter groups have
    // nothing to act on.
    info = PopupInfo{};
    info.source = dynamic_cast<ZebComponent*>(clicked);
    if (target)
    {
        info.parameterIndex = KRNChecked<int>(target->parameter);
        info.sketchId = target->sketchId;
        const std::size_t index = checkedParameterIndex(target->parameter);
        const ZebControl& control = *controls.at(index);
        // Chooses the plural label when the reset will reach more than one parameter, matching the
        // list that the reset works through.
        const bool several = target->sketchId.isValid() &&
                             sketchLayouts.at(target->sketchId.value()).controlParameters.size() > 1;
        ZebPopupMenu::addHeader(menu, target->title);
        menu.addItem(menuItem("Show in Plugin Manual", menuItemId(ZebMenuGroup::showInManual), true, false));
        menu.addItem(menuItem(several ? "Reset to Factory Default Values" : "Reset to Factory Default Value",
                              menuItemId(ZebMenuGroup::resetParameter), control.isEnabled(), false));
        // Parameter 0 and parameters with role 1 are not offered a lock.
        if (index != 0 && control.getSpec().role != 1)
        {
            const auto locks = processor.pluginState.getParameterLockStates();
            menu.addItem(menuItem("Lock When Switching Presets", menuItemId(ZebMenuGroup::parameterLock), true,
                                  locks.at(index)));
        }
    }

    menu.addSeparator();
    ZebPopupMenu::addHeader(menu, "Plugin Settings");
    menu.addItem(menuItem("Copy as URL to Clipboard", menuItemId(ZebMenuGroup::copySettings), true, false));
    menu.addItem(menuItem("Paste From Clipboard", menuItemId(ZebMenuGroup::pasteSettings), pasteable, false));
    menu.addItem(menuItem("Reset All to Defaults", menuItemId(ZebMenuGroup::resetAll), true, false));
    menu.addSeparator();
    ZebPopupMenu::addHeader(menu, "Presets");
    const String quoted = withCurlyQuotes(presetController->getLastPresetName());
    const bool modified = presetController->modified;
    // The kind is looked up only for a valid currentPreset; without one the preset counts as not
    // factory.
    const bool factory = presetController->currentPreset.isValid() &&
                         presetController->presets.at(presetController->currentPreset.value()).kind ==
                             factoryPresetKind;
    // A recorded preset that has since been deleted cannot be returned to.
    const bool recordedExists = presetController->findPresetByUuid(presetController->getLastPresetUuid()).isValid();
    // Both items need unsaved changes. With an edited factory preset only the reset is enabled;
    // with an edited user preset that still exists both are.
    menu.addItem(menuItem("Reset to " + quoted + " Preset", menuItemId(ZebMenuGroup::resetToPreset),
                          modified && recordedExists, false));
    menu.addItem(
        menuItem("Update " + quoted + " Preset", menuItemId(ZebMenuGroup::updatePreset), modified && !factory, false));
    menu.addItem(menuItem("Create New Preset", menuItemId(ZebMenuGroup::createPreset), true, false));

    // A click on a control, sketch or HUD cell leaves these general items out, which keeps its
    // menu short.
    if (!target)
    {
        menu.addSeparator();
        ZebPopupMenu::addHeader(menu, "General");
        // With a single language there is nothing to choose, so the submenu is left out.
        if (availableLanguages.size() > 1)
            menu.addSubMenu(preferences.language.label(), buildLanguageMenu());
        menu.addSubMenu("Preferences", buildSettingsMenu());
        menu.addSubMenu("Diagnostics", buildDiagnosticsMenu());
        menu.addSubMenu("MIDI Learn", buildMidiLearnMenu());
        menu.addSeparator();
        menu.addItem(
            menuItem("Read " + fromView(productName) + " Manual", menuItemId(ZebMenuGroup::readManual), true, false));
    }
    return menu;
}

// The two load meters are handed to the menu, and menuItemChosen disarms them when it closes.
PopupMenu ZebAudioProcessorEditor::buildDiagnosticsMenu()
{
    return ZebDiagnostic::getPopupMenu(diagnosticsInfo(true), audioLoad, windowLoad, lookAndFeel->lookAndFeel(),
                                       [this] { copyDiagnosticsToClipboard(); });
}

void ZebAudioProcessorEditor::showContextMenu(Point<int> point, Component* clicked)
{
    // buildContextMenu fills info while the arguments of presentMenu are being evaluated. This
    // works because presentMenu takes info by reference and reads it only in its body; taken by
    // value, it could be copied before it was filled.
    PopupInfo info;
    presentMenu(point, buildContextMenu(point, clicked, info), info, minimumMenuWidth);
}
} // namespace juce
