/*
 * Builds the editor window's controls from the parameter table and keeps them in step with the
 * parameters' values. createControls walks the table once, fills controls with one entry per
 * parameter in index order, lays the placed components on their panels in focus order, then stacks
 * panels, HUD row, toolbars and focus ring on rootPanel. refreshControl carries one parameter's
 * new value to its control, the sketches, the HUD row, the dependent controls and the preset
 * state. It and applyLockStates find controls by parameter index, so createControls has to run
 * first and the order of controls must stay as built.
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "product/HudRow.h"
#include "product/ParameterDependencies.h"
#include "product/ParameterMapping.h"
#include "ui/controls/ZebBlankControl.h"
#include "ui/controls/ZebIndexedControl.h"
#include "ui/controls/ZebNumberControl.h"
#include "ui/controls/ZebRangeControl.h"
#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebSketchControl.h"
#include "ui/controls/ZebSlider.h"
#include "ui/controls/ZebToggle.h"
#include "ui/controls/ZevTaskButtonId.h"
#include "ui/editor/ZebEditorRules.h"

#include <map>
#include <stdexcept>

namespace juce
{
namespace
{
using ZebEditorRules::Panel;

// The casts cut fractions off toward zero, so a rect at x 10.9 lands at 10, not 11.
Rectangle<int> toRectangle(const CanvasRect& rect)
{
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

// Records whether parameter number reason disables the control. Reasons are kept apart, so
// clearing one leaves another parameter's reason in place. The exchange hands back the old flag,
// and the inactive state is worked out again only when the flag really flips.
void setInactiveReason(ZebControl& control, unsigned reason, bool set)
{
    if (control.disabledBy.at(reason).exchange(set) != set)
        control.updateInactiveState();
}
} // namespace

// The order matters: controls are built and placed on panels first, then given the preferences,
// and the finished panels are put on rootPanel, where a child added later lies in front of the
// earlier ones.
void ZebAudioProcessorEditor::createControls()
{
    // Panel::none has no entry here, so the placement loop below must skip it before it calls at,
    // which would throw.
    const std::map<Panel, ZebMetaComponent*> panels{{Panel::main, &mainPanel},
                                                    {Panel::strip, &stripPanel},
                                                    {Panel::advanced, &advancedPanel},
                                                    {Panel::bottom, &bottomPanel}};
    for (const auto& [panel, component] : panels)
        component->setBounds(toRectangle(ZebEditorRules::panelBounds(panel)));
    basicLayout.setBounds(0, 0, 736, 382);
    advancedLayout.setBounds(0, 0, 736, 382);

    // What goes on a panel, by keyboard-focus row, with the description that places it.
    std::map<std::int32_t, std::pair<std::shared_ptr<ZebComponent>, const ParameterSpec*>> byFocusOrder;
    const auto& parameters = processor.getParameterArray();
    // The body also advances h when one range control covers two parameters.
    for (unsigned h = 0; h < parameterCount; ++h)
    {
        const ParameterSpec& spec = parameterSpecs.at(h);
        ZebAudioParameter& parameter = *parameters.at(h);
        std::shared_ptr<ZebComponent> placed;
        std::vector<std::shared_ptr<ZebControl>> built;
        switch (spec.controlKind)
        {
        case ParameterControlKind::slider:
            // A negative rangeUpperPartner marks a slider that stands alone; otherwise this
            // parameter is the lower end of a range and the next index is its upper end.
            if (spec.rangeUpperPartner < 0)
            {
                built.push_back(std::make_shared<ZebSlider>(parameter, h, 0, spec.thumbWidth));
                placed = built.back();
            }
            else
            {
                auto range = std::make_shared<ZebRangeControl>(parameter, h, *parameters.at(h + 1), h + 1);
                // Both ends are pushed as separate controls, so each parameter keeps its own
                // entry. The pointers alias the range control: they point at a part of it but
                // share ownership of the whole, so holding either end keeps the range alive.
                built = {std::shared_ptr<ZebControl>(range, &range->getLower()),
                         std::shared_ptr<ZebControl>(range, &range->getUpper())};
                placed = range;
                // The upper parameter has its control already. With a range at 4 and 5, h becomes
                // 5 here and the loop goes on at 6; without this step 5 would get a second control
                // and shift the later entries of controls.
                ++h;
            }
            break;
        case ParameterControlKind::switchButton:
        case ParameterControlKind::smallSwitchButton:
        case ParameterControlKind::arrowSelector:
        case ParameterControlKind::wideArrowSelector:
            built.push_back(std::make_shared<ZebIndexedControl>(parameter, h));
            break;
        case ParameterControlKind::numberBox: built.push_back(std::make_shared<ZebNumberControl>(parameter, h)); break;
        case ParameterControlKind::toggle:
        case ParameterControlKind::toggleRow:
            built.push_back(std::make_shared<ZebToggle>(parameter, h, spec.valueRects));
            break;
        case ParameterControlKind::blank:
            built.push_back(std::make_shared<ZebBlankControl>(parameter, h, ZebBlankControl::optionsFor(spec),
                                                              ZebControl::tapOptionsFor(spec)));
            break;
        case ParameterControlKind::sketch:
        {
            // A sketch control is also listed in sketchHost and passes its key presses to the
            // host's forwarder.
            auto control = std::make_shared<ZebSketchControl>(parameter, h, sketchHost);
            control->addKeyListener(&sketchHost.getKeyForwarder());
            sketchHost.sketchControls.push_back(control);
            built.push_back(control);
            break;
        }
        default: throw std::logic_error("the parameter table names a control kind the window does not build");
        }
        // Only the slider cases set placed themselves; for the other kinds the single control
        // built is also the component to place.
        if (placed == nullptr)
            placed = built.front();
        // A blank control opens no menu and goes on no panel: it is never shown nor focused.
        const bool blank = spec.controlKind == ParameterControlKind::blank;
        for (const auto& control : built)
        {
            if (!blank)
                control->popupSignal.connect(&ZebAudioProcessorEditor::setPopupMenuOpen, this);
            // Appended in parameter order, which makes controls.at(i) the control of parameter i.
            controls.push_back(control);
        }
        // These are window coordinates. A component that goes on a panel gets bounds relative to
        // that panel further down.
        placed->setBounds(toRectangle(spec.bounds));
        // The map sorts by displayPosition, and try_emplace keeps the first component entered at a
        // position.
        if (!blank)
            byFocusOrder.try_emplace(spec.displayPosition, placed, &spec);
    }

    for (const auto& [order, entry] : byFocusOrder)
    {
        const auto& [component, spec] = entry;
        const Panel panel = ZebEditorRules::panelForPlacement(static_cast<std::int32_t>(spec->pane));
        if (panel == Panel::none)
            continue;
        ZebMetaComponent& container = *panels.at(panel);
        component->setBounds(ZebEditorRules::boundsInPanel(spec->bounds, panel));
        // The children list shares ownership, because addChildComponent only stores a plain
        // pointer. That call also leaves visibility alone, hence the setVisible before it.
        container.children.push_back(component);
        component->setVisible(true);
        container.addChildComponent(*component);
    }

    const bool doubleClickEntry = preferences.doubleClickKeyEntry.value ==
                                  ZebUserPrefs::DoubleClickKeyEntry::DoubleClick;
    const bool scrolling = preferences.scrolling.value == ZebUserPrefs::Scrolling::Enabled;
    const bool tooltips = preferences.tooltips.value == ZebUserPrefs::Tooltips::Enabled;
    for (const auto& control : controls)
    {
        control->keyEntryMode = doubleClickEntry ? ZebControl::KeyEntryMode::doubleClick
                                                 : ZebControl::KeyEntryMode::singleClick;
        // When double-click opens key entry, a plain click must not take the keyboard focus; in
        // single-click mode it does.
        control->setMouseClickGrabsKeyboardFocus(!doubleClickEntry);
        // The wheel needs both the user's preference and a control kind that accepts it.
        control->wheelEnabled = scrolling && ZebEditorRules::takesWheel(control->getSpec().controlKind);
        control->tooltipsEnabled = tooltips;
        control->coarseByDefault = preferences.granularity.value == ZebUserPrefs::Granularity::Coarse;
        sketchHost.controlsByParameter[control->getParameterIndex()] = control;
    }
    const std::int32_t language = languageIndex();
    const bool hoverMarkers = preferences.hoverMarkers.value == ZebUserPrefs::HoverMarkers::Enabled;
    for (const auto& control : controls)
        control->setLanguageAndTheme(language, theme(), hoverMarkers);

    sketchHost.setBounds(0, 0, 736, 382);
    rootPanel.addAndMakeVisible(sketchHost);
    // Added without being made visible, unlike its sibling panels, so building the window does not
    // itself open the advanced pane.
    rootPanel.addChildComponent(advancedPanel);
    rootPanel.addAndMakeVisible(mainPanel);
    rootPanel.addAndMakeVisible(stripPanel);

    hudControl = std::make_shared<ZebHUDControl>(hudRowConfig);
    hudControl->setBounds(toRectangle(hudRowConfig.bounds));
    hudControl->rebuildButtonData(language);
    for (const auto& button : hudControl->buttons)
        button->tooltipEnabled = tooltips;
    rootPanel.addAndMakeVisible(*hudControl);
    rootPanel.children.push_back(hudControl);
    createBannerToolbar(tooltips);
    rootPanel.addAndMakeVisible(bottomPanel);
    createPresetView();
    createMainToolbar(tooltips);

    const KRNChecked<unsigned> lastPreset = presetController->findPresetByUuid(presetController->getLastPresetUuid());
    // With no preset found for the recorded uuid, nothing is selected and the modified state is
    // left alone.
    if (lastPreset.isValid())
    {
        presetController->selectPreset(lastPreset.value(), 0, false);
        presetController->updateModifiedState({}, {});
    }

    createTaskButtons(tooltips);
    // Added to rootPanel after the other children, so the ring is drawn over them.
    rootPanel.addAndMakeVisible(*focusRingOverlay);
    rootPanel.children.push_back(focusRingOverlay);
    addAndMakeVisible(rootPanel);
}

// Shows a new normalised value for one parameter. The steps build on each other: the disabled
// flags are set before followers look at them, and the result of the first step decides the flash
// at the end.
void ZebAudioProcessorEditor::refreshControl(unsigned index, float value, float earlier)
{
    const bool changed = controls.at(index)->setDisplayedValue(value);
    sketchHost.setParameterValues(index, value, earlier);

    const auto& cells = hudControl->config.cells;
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
    {
        // Only the first HUD cell bound to this parameter is updated; the loop ends after it.
        if (cells[cell].parameter != static_cast<std::int32_t>(index))
            continue;
        const float display = ZebControl::normalisedToDisplay(index, value);
        const auto& states = cells[cell].states;
        // A plain cell selects the state whose value equals the display value exactly, and state 0
        // when none does. With states 0, 1 and 2, a display value of 2 selects state 2 and 5
        // selects state 0.
        unsigned state = 0;
        if (!cells[cell].flag)
        {
            for (unsigned s = 0; s < states.size(); ++s)
                if (states[s].value == display)
                    state = s;
        }
        else if (states.size() > 1 && display == states[1].value)
            state = 1;
        else
            hudControl->remembered[cell] = display;
        hudControl->buttons[cell]->setSelectedIndex(state, false);
        hudControl->updateCellTooltip(state, static_cast<unsigned>(cell));
        break;
    }

    const ParameterSpec& spec = parameterSpecs.at(index);
    const float plain = plainValueFromNormalised(index, value);
    if (!spec.hiddenByValue.empty() && !spec.shownByValue.empty())
    {
        // The value picks a table row with its fraction cut off, so 2.7 uses row 2. A negative
        // value would wrap to a huge index; the test below rejects it, as it does a value past the
        // last row.
        const auto n = static_cast<std::size_t>(static_cast<std::int64_t>(plain));
        if (plain >= 0.0f && n < spec.shownByValue.size())
        {
            // hiddenByValue may have fewer rows than shownByValue. Hiding comes before showing, so
            // a control named in both lists ends up visible.
            if (n < spec.hiddenByValue.size())
                for (const std::int32_t hidden : spec.hiddenByValue[n])
                    controls.at(checkedParameterIndex(hidden))->setVisible(false);
            for (const std::int32_t shown : spec.shownByValue[n])
                controls.at(checkedParameterIndex(shown))->setVisible(true);
        }
    }

    if (!spec.disabledByValue.empty())
    {
        // The loop visits the whole dependent list, not just the disabled ones, so that a target
        // disabled by the earlier value is released when the new value no longer disables it.
        const ParameterFlags disabled = parametersDisabledBy(index, plain);
        for (const std::int32_t target : spec.dependentParameters)
        {
            const std::size_t t = checkedParameterIndex(target);
            setInactiveReason(*controls.at(t), index, disabled[t]);
        }
    }

    // Followers go inactive along with the parameters that can disable them. The whole table is
    // scanned, not only index, because the step above may just have changed whether other controls
    // are inactive.
    for (unsigned j = 0; j < parameterCount; ++j)
        for (const std::int32_t target : parameterSpecs.at(j).dependentParameters)
        {
            const std::size_t t = checkedParameterIndex(target);
            ZebControl& follower = *controls.at(t);
            if (parameterSpecs.at(t).followsDisablers != 1)
                continue;
            const auto entry = follower.followedParameters.find(j);
            if (entry == follower.followedParameters.end())
                continue;
            const bool active = !controls.at(j)->isInactive();
            // The stored flag is true while parameter j is active; the follower is updated only
            // when that flag changes.
            if (entry->second.exchange(active) != active)
                follower.updateInactiveState();
        }

    if (!spec.disabledSketchesByValue.empty())
    {
        const std::vector<std::int32_t> disabledSketches = sketchesDisabledBy(index, plain);
        // Dependent sketches get an explicit true or false, so one that is no longer disabled is
        // released too.
        for (const std::int32_t sketch : spec.dependentSketches)
            sketchHost.setSketchControlState(sketch, index,
                                             std::find(disabledSketches.begin(), disabledSketches.end(), sketch) !=
                                                 disabledSketches.end());
    }

    presetController->updateModifiedState(index, value);

    // A value that changed out of sight on the closed pane flashes the button that opens it.
    if (!advancedPaneOpen && changed &&
        ZebEditorRules::panelForPlacement(static_cast<std::int32_t>(spec.pane)) == Panel::advanced)
        taskButtons->items.at(advancedPaneTask)->painter->animations[ZebTextButton::pressFlash].start();
}

// Applies the requested locks, then reads back what the controls actually hold. Where a control
// ends up with another state than requested, the plugin state is rewritten to match, so the saved
// locks agree with the window.
void ZebAudioProcessorEditor::applyLockStates(std::array<bool, parameterCount> flags)
{
    std::array<bool, parameterCount> shown{};
    for (unsigned i = 0; i < parameterCount; ++i)
    {
        ZebControl& control = *controls.at(i);
        control.setLocked(flags[i]);
        shown[i] = control.getPainter().dataMover.staging.locked;
    }
    if (shown != flags)
        processor.pluginState.setParameterLockStates(shown);
}

void ZebAudioProcessorEditor::applyEnabledStates()
{
    for (const auto& control : controls)
        control->refreshEnabledState();
}
} // namespace juce
