/*
 * Builds and tears down the plug-in's editor window and routes the events that reach it. The
 * constructor turns the user preferences and the processor's saved state into layouts, controls
 * and sketch host values, then chooses between OpenGL and software painting, and starts the
 * periodic updates last, when all they use exists. After that, mouse presses lead to a context
 * menu, a copy within a link group or a change of keyboard focus, while theme, MIDI map, HUD and
 * playback events are passed on to the part concerned. The destructor stops the updates before it
 * takes anything apart.
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "ui/editor/ZebEditorRules.h"
#include "ui/editor/ZebEditorTestSwitches.h"
#include "ui/editor/ZebGLXErrors.h"
#include "ui/editor/ZebGLXProbe.h"
#include "ui/sketches/KRN0001ZebSketch.h"

namespace juce
{
namespace
{
// In beats per minute; handed to hostTempo in the constructor, so that it holds a tempo before the
// first tick.
constexpr double startTempo = 120.0;

bool isMouseClickEntry(const ZebUserPrefs& preferences)
{
    return preferences.doubleClickKeyEntry.value == ZebUserPrefs::DoubleClickKeyEntry::SingleClick;
}
} // namespace

// Members are initialised in the order the class declares them, not the order written here. The
// layouts call languageIndex() and theme(), so preferences, systemDarkMode and processor must be
// declared ahead of them.
ZebAudioProcessorEditor::ZebAudioProcessorEditor(ZebAudioProcessor& owner)
    : AudioProcessorEditor(owner), systemDarkMode(Desktop::getInstance().isDarkModeActive() ? 1 : 0), processor(owner),
      gpuMode(static_cast<std::int32_t>(preferences.gpuAcceleration.value)),
      lookAndFeel(ZebLookAndFeelWrapper::getShared()), audioLoad(owner.audioLoad), windowLoad(owner.windowLoad),
      sketchHost(owner, gpuMode == 1, KRN0001ZebSketch::create), basicLayout(languageIndex(), theme(), false),
      advancedLayout(languageIndex(), theme(), true), presetController(owner.presetController)
{
    // The panels take no clicks themselves but let their children take them, so a press on a bare
    // part of a panel falls through to what lies behind it.
    for (Component* panel : {static_cast<Component*>(&advancedPanel), static_cast<Component*>(&rootPanel),
                             static_cast<Component*>(&mainPanel), static_cast<Component*>(&stripPanel),
                             static_cast<Component*>(&bottomPanel)})
        panel->setInterceptsMouseClicks(false, true);
    setInterceptsMouseClicks(false, true);

    lookAndFeel->lookAndFeel().setDarkMode(theme());
    lookAndFeel->lookAndFeel().uiScalePercent.store(preferences.uiScale.value);
    tooltipWindow.setOpaque(false);
    // Tab walks the window's own rows, whatever holds the window.
    setFocusContainerType(FocusContainerType::keyboardFocusContainer);
    Desktop::getInstance().addFocusChangeListener(this);
    // The true makes the listener hear the presses on all nested children too, not just those on
    // the window itself.
    addMouseListener(&clickFocus, true);
    Desktop::getInstance().addDarkModeSettingListener(this);
    processor.midiMapChanged.connect(&ZebAudioProcessorEditor::midiMapChanged, this);

    createControls();
    createModalViewer();
    connectTaskSignals();

    // These values are handed over before the context is attached further down, so they are in
    // place before the OpenGL thread can start.
    sketchHost.language.set(languageIndex());
    sketchHost.theme.set(theme());
    sketchHost.metering.set(preferences.metering.value == ZebUserPrefs::Metering::Enabled);
    sketchHost.keyEntryMode.set(isMouseClickEntry(preferences) ? 0 : 1);
    if (!isMouseClickEntry(preferences))
        sketchHost.setMouseClickGrabsKeyboardFocus(false);
    sketchHost.granularity.set(static_cast<std::int32_t>(preferences.granularity.value));
    sketchHost.focusedControl.set(-1);

    setAdvancedPaneOpen(
        ZebEditorRules::advancedPaneOpenAtStart(processor.pluginState.getAdvancedPaneOpen(),
                                                static_cast<std::int32_t>(preferences.alwaysOpenAdvPane.value)),
        true);
    processor.undoManager.undoStateChanged.connect(&ZebMainToolbar::setUndoRedoAvailable, mainToolbar.get());
    // The signal reports only later changes, so the buttons get the present state once by hand.
    mainToolbar->setUndoRedoAvailable(processor.undoManager.canUndo(), processor.undoManager.canRedo());

    for (const ParameterSpec& spec : parameterSpecs)
    {
        const std::size_t index = checkedParameterIndex(spec.index);
        const float value = processor.getParameterArray()[index]->getValue();
        refreshControl(static_cast<unsigned>(index), value, value);
    }
    // Connected after the loop above, so that filling the controls with their first values can't
    // come back as a change made in the HUD.
    if (hudControl != nullptr)
        hudControl->changed.connect(&ZebAudioProcessorEditor::setParameterFromHud, this);

    // The entry mode decides these three together. With single click entry the window takes the
    // keyboard focus on a press; otherwise it doesn't want it, and mouseDown() makes the focused
    // component give it away.
    setWantsKeyboardFocus(isMouseClickEntry(preferences));
    clickFocus.doubleClickEntry = !isMouseClickEntry(preferences);
    setMouseClickGrabsKeyboardFocus(isMouseClickEntry(preferences));
    applyLockStates(processor.pluginState.getParameterLockStates());
    midiMap = processor.pluginState.getMidiMap();
    hostTempo.update(startTempo);

    // The renderer, pixel format and version have to be set while the context is still detached,
    // since juce reads them when it creates the context. Component painting is off, so juce
    // doesn't draw the components into the context by itself.
    openGLContext.setRenderer(this);
    openGLContext.setComponentPaintingEnabled(false);
    openGLContext.setMultisamplingEnabled(true);
    OpenGLPixelFormat pixelFormat(8, 8, 16, 0);
    pixelFormat.multisamplingLevel = 4;
    openGLContext.setPixelFormat(pixelFormat);
    openGLContext.setOpenGLVersionRequired(OpenGLContext::openGL3_2);
    openGLContext.setContinuousRepainting(false);

    // Drops what the rings gathered before this window existed, so it doesn't begin with old data.
    processor.windowRingA.discard();
    processor.windowRingB.discard();

    openGLOnSoftwareRasteriser = editorTestSwitches().openGLOnSoftwareRasteriser;
    // Where juce's OpenGL thread could make no context it would fail on a null pointer: such a
    // window paints in software from its first frame.
    if (editorTestSwitches().forceSoftwareRendering || !openGLContextCanBeMade())
        renderMode = software;
    else
    {
        // Has to come before attachTo(), which sets off the making of the GLX context.
        ignoreGLXErrors();
        openGLContext.attachTo(*this);
    }

    // One update by hand, so the window doesn't wait a whole timer period for its first state.
    tick();
    startTimer(refreshPeriodMs);
    displayFrames.emplace(this, [this] { displayFrame(); });
}

ZebAudioProcessorEditor::~ZebAudioProcessorEditor()
{
    // The frame callback holds a bare this and the timer calls into the window, so both end first.
    displayFrames.reset();
    stopTimer();
    processor.windowRingA.setConsumerActive(false);
    processor.windowRingB.setConsumerActive(false);
    Desktop::getInstance().removeFocusChangeListener(this);
    removeMouseListener(&clickFocus);
    Desktop::getInstance().removeDarkModeSettingListener(this);
    // This object is the context's renderer. Detaching ends the rendering while the members it
    // uses still exist, and before the children are removed.
    openGLContext.detach();
    PopupMenu::dismissAllActiveMenus();
    removeAllChildren();
}

std::int32_t ZebAudioProcessorEditor::languageIndex() const
{
    return ZebEditorRules::languageIndex(processor.systemLanguageTag, preferences.language.value);
}

// Returns 1 for dark and 0 for light. With Auto the answer is the cached system setting, which
// darkModeSettingChanged() keeps up to date.
std::int32_t ZebAudioProcessorEditor::theme() const
{
    const auto darkMode = preferences.darkMode.value;
    if (darkMode == ZebUserPrefs::DarkMode::Auto)
        return systemDarkMode;
    return darkMode == ZebUserPrefs::DarkMode::On ? 1 : 0;
}

void ZebAudioProcessorEditor::mouseDown(const MouseEvent& event)
{
    const ModifierKeys mods = event.mods;
    // The context menu's click opens the menu of what lies under the pointer.
    if (mods.isPopupMenu() && !mods.isShiftDown() && !mods.isAltDown() && !mods.isCommandDown())
    {
        // The event's position is relative to the component it was sent to, so it is converted to
        // the root panel's coordinates for the menu.
        showContextMenu(event.getEventRelativeTo(&rootPanel).getPosition(), event.originalComponent);
        return;
    }
    // A press with Shift or Command ends here only if it hit a control with a link group;
    // elsewhere it goes on to the focus handling like a plain press.
    if ((mods.isShiftDown() || mods.isCommandDown()) && copyToLinkGroup(event))
        return;
    if (getWantsKeyboardFocus() && isEnabled())
        grabKeyboardFocus();
    else if (Component* focused = Component::getCurrentlyFocusedComponent())
        focused->giveAwayKeyboardFocus();
}

// Copies the pressed control's value to the other controls of its link group, and returns whether
// the press was used up.
bool ZebAudioProcessorEditor::copyToLinkGroup(const MouseEvent& event)
{
    const auto* pressed = dynamic_cast<ZebControl*>(event.originalComponent);
    if (pressed == nullptr)
        return false;
    const ParameterSpec& pressedSpec = pressed->getSpec();
    const auto groups = ZebEditorRules::linkGroupIds(pressedSpec);
    // Three zero ids mean that the control belongs to no group. Controls with role 1 neither give
    // nor receive a value.
    if ((groups[0] == 0 && groups[1] == 0 && groups[2] == 0) || pressedSpec.role == 1)
        return false;
    const float value = pressed->getDisplayedValue();
    const bool command = event.mods.isCommandDown();
    const bool shift = event.mods.isShiftDown();
    const auto& parameters = processor.getParameterArray();
    for (const auto& control : controls)
    {
        if (control == nullptr || control.get() == pressed || control->getParameterIndex() >= parameters.size())
            continue;
        const ParameterSpec& spec = control->getSpec();
        const auto ids = ZebEditorRules::linkGroupIds(spec);
        if (spec.role == 1 || ids[0] != groups[0])
            continue;
        // The first id must match in any case; the keys choose what else must. For a pressed
        // control with ids 3, 1, 7, Shift reaches those with 3 and 1, Command those with 3 and 7,
        // and both keys all with 3.
        const bool member = command ? (shift || ids[2] == groups[2]) : ids[1] == groups[1];
        if (!member)
            continue;
        ZebAudioParameter& parameter = *parameters[control->getParameterIndex()];
        // Each parameter gets a complete gesture of its own around the change, which lets the host
        // record it as one touch. Begin and end must stay paired.
        parameter.beginGesture(ZebAudioParameter::pointerGesture);
        parameter.setValueNotifyingHost(value);
        parameter.endGesture(ZebAudioParameter::pointerGesture);
    }
    // True even if no other control matched, so the press doesn't move the keyboard focus either.
    return true;
}

bool ZebAudioProcessorEditor::hitTest(int x, int y)
{
    // While a popup menu is open the window takes no mouse hits at all.
    return popupMenuOpen == 0 && Component::hitTest(x, y);
}

int ZebAudioProcessorEditor::getControlParameterIndex(Component& component)
{
    // Alt held alone, whatever the mouse buttons, makes the window report no parameter. Alt
    // together with another modifier key doesn't count.
    if (ModifierKeys::currentModifiers.withoutMouseButtons() == ModifierKeys(ModifierKeys::altModifier))
        return -1;
    if (const auto* control = dynamic_cast<const ZebControl*>(&component))
        return static_cast<int>(control->getParameterIndex());
    return -1;
}

bool ZebAudioProcessorEditor::isInterestedInFileDrag(const StringArray& files)
{
    // Both questions to the host are asked under one lock, because sketches are made on the OpenGL
    // thread while this runs on the message thread.
    const std::scoped_lock lock(sketchHost.mutex);
    return files.size() == 1 && sketchHost.hasSketch() && sketchHost.acceptsFiles(files);
}

void ZebAudioProcessorEditor::filesDropped(const StringArray& files, int x, int y)
{
    if (!files.isEmpty())
        sketchHost.filesDropped(files, x, y);
}

void ZebAudioProcessorEditor::darkModeSettingChanged()
{
    systemDarkMode = Desktop::getInstance().isDarkModeActive() ? 1 : 0;
    applyTheme();
}

void ZebAudioProcessorEditor::midiMapChanged()
{
    midiMap = processor.pluginState.getMidiMap();
}

void ZebAudioProcessorEditor::setParameterFromHud(unsigned index, float normalised)
{
    const auto& parameters = processor.getParameterArray();
    // An index beyond the parameter list is ignored without an error.
    if (index < parameters.size())
        ZebHUDControl::applyChange(*parameters[index], normalised);
}

void ZebAudioProcessorEditor::playbackStarted()
{
    sketchHost.playbackStarted();
}

void ZebAudioProcessorEditor::hostPositionChanged(double ppqPosition, double tempo)
{
    sketchHost.updateHostData(ppqPosition, tempo);
}

void ZebAudioProcessorEditor::resetVisualisations()
{
    sketchHost.resetMeters();
}
} // namespace juce
