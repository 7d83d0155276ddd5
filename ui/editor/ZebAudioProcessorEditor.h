#pragma once

#include "dsp/KRNChecked.h"
#include "plugin/ZebAudioProcessor.h"
#include "plugin/ZebMidiMap.h"
#include "plugin/ZebProcessorWindow.h"
#include "plugin/ZebTempoRecord.h"
#include "signals/ZebSignals.h"
#include "ui/controls/ZebControl.h"
#include "ui/controls/ZebFocusRing.h"
#include "ui/controls/ZebBannerToolbar.h"
#include "ui/controls/ZebHUDControl.h"
#include "ui/controls/ZebMainToolbar.h"
#include "ui/controls/ZebTaskButtons.h"
#include "ui/editor/ZebClickFocus.h"
#include "ui/editor/ZebDiagnosticsInfo.h"
#include "ui/editor/ZebEmbeddedWindowHints.h"
#include "ui/editor/ZebFocusRingParent.h"
#include "ui/editor/ZebModalState.h"
#include "ui/editor/ZebModalViewer.h"
#include "ui/editor/ZebPopupInfo.h"
#include "ui/editor/ZebPopupMenuHandler.h"
#include "ui/editor/ZebTickPacer.h"
#include "ui/editor/ZebTooltipWindow.h"
#include "ui/foundation/KRNDataMover.h"
#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebGLExtensionFunctions.h"
#include "ui/foundation/ZebGPUContext.h"
#include "ui/foundation/ZebLayoutComponent.h"
#include "ui/foundation/ZebLookAndFeelWrapper.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/foundation/ZebUserPrefs.h"
#include "ui/presets/ZebPresetView.h"
#include "ui/sketches/ZebSketchPublic.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace juce
{
// The window of one plug-in instance: the panels with one control per parameter, the heads-up
// row and the visualisations' host, refreshed from the processor every 16 ms and composited
// on the OpenGL thread, or painted in software where OpenGL 3.2 is not to be had. The host owns
// it; the processor outlives it.
class ZebAudioProcessorEditor : public AudioProcessorEditor,
                                public ZebPopupMenuHandler,
                                public ZebSignals::Trackable,
                                public FileDragAndDropTarget,
                                public Timer,
                                public OpenGLRenderer,
                                public FocusChangeListener,
                                public DarkModeSettingListener,
                                public ZebProcessorWindow
{
public:
    using Node = ZebSkiaComponent::Scaffold::Node;

    enum RenderMode : std::int32_t
    {
        undecided = 0,
        software = 1,
        openGL = 2,
    };

    // What each timer tick hands the OpenGL thread.
    struct FrameData
    {
        // The sketch's pane offset; the timer writes 0.
        std::int32_t paneOffset = 0;
        // The composition tree of the drawn components.
        std::vector<Node> nodes;
        // The ring of the focus target's control; null for none.
        std::shared_ptr<ZebFocusRing::Data> focusRing;
    };

    explicit ZebAudioProcessorEditor(ZebAudioProcessor& processor);
    ~ZebAudioProcessorEditor() override;

    // The interface language index (ZebLanguage), as ZebEditorRules::languageIndex says for the
    // Language preference and the processor's system language.
    std::int32_t languageIndex() const;
    // 0 light, 1 dark; the DarkMode preference with Auto resolved by the system's flag.
    std::int32_t theme() const;

    // juce.
    // Nothing: the renderer draws the window.
    void paint(Graphics&) override {}
    // Only while the window paints in software (render mode 1): the whole window, over the drawn
    // components, which juce itself never paints.
    void paintOverChildren(Graphics& g) override;
    void mouseDown(const MouseEvent& event) override;
    // Scales the content (the root panel at its design size) by the zoom.
    void resized() override;
    // The host's display scale; an unchanged one changes nothing.
    void setScaleFactor(float newScale) override;
    // Tab and Shift-Tab over the controls' rows, for the pane state of the moment.
    std::unique_ptr<ComponentTraverser> createKeyboardFocusTraverser() override;
    // Nothing while a popup menu is open.
    bool hitTest(int x, int y) override;
    int getControlParameterIndex(Component& component) override;

    // The refresh tick, on the display's frames (ZebTickPacer); while none arrive (no peer, or one
    // that gives none) the timer ticks instead.
    void tick();
    // Timer: the ticks while no display frames arrive; while they do, a watch for their end.
    void timerCallback() override;
    // OpenGL thread.
    void newOpenGLContextCreated() override;
    void openGLContextClosing() override;
    void renderOpenGL() override;
    // File drops go to the visualisations.
    bool isInterestedInFileDrag(const StringArray& files) override;
    void filesDropped(const StringArray& files, int x, int y) override;
    void globalFocusChanged(Component* focusedComponent) override;
    // juce tells of this at once, where globalFocusChanged comes later.
    void focusOfChildComponentChanged(FocusChangeType cause) override;
    void darkModeSettingChanged() override;

    // Jobs the processor queues for the window.
    ZebTempoRecord& getTempoRecord() override { return hostTempo; }
    void playbackStarted() override;
    void hostPositionChanged(double ppqPosition, double tempo) override;
    void resetVisualisations() override;

    // Builds the controls, the panels' contents, the heads-up row, the toolbars, the task buttons
    // and the focus-ring overlay (constructor only).
    void createControls();
    // Opens or closes the advanced pane, resizing the window; nothing when the pane is already so,
    // unless forced. A size the host refuses leaves the pane as it was.
    void setAdvancedPaneOpen(bool open, bool force);
    // Sizes the window for the pane and a factor of the design, within the widths the plug-in
    // format allows; false when the host kept another size (the content is then scaled to it).
    bool setWindowScale(bool advancedOpen, float factor);
    // Carries parameter index's new normalised value to everything that shows or depends on it;
    // an index past the control list fails with std::out_of_range.
    void refreshControl(unsigned index, float value, float earlier);
    // Applies stored lock marks; what the controls refuse is written back to the plug-in state.
    void applyLockStates(std::array<bool, parameterCount> flags);
    // The enabled-state rule: a control is enabled while its parameter is available and enabled
    // by its links, and carries its own inactive reason while it is not.
    void applyEnabledStates();

    // Menus. Every menu of the window reports to menuItemChosen, which runs the chosen group's
    // action; it is bound to the editor, so it does not run once the editor is gone.
    static void menuItemChosen(int result, ZebAudioProcessorEditor* editor, PopupInfo info);
    // Shows a menu at a point of the content (the root panel's coordinates).
    void showMenu(Point<int> point, PopupMenu menu);
    // The context menu of what lies under the point (a control, a heads-up cell or the bare
    // panel); clicked is the component that took the click, or null.
    void showContextMenu(Point<int> point, Component* clicked);
    // The context menu and the information its callback gets, without showing it.
    PopupMenu buildContextMenu(Point<int> point, Component* clicked, PopupInfo& info);
    PopupMenu buildLanguageMenu() const;
    PopupMenu buildSettingsMenu() const;
    PopupMenu buildMidiLearnMenu();
    // The Diagnostics menu of the running instance (arms both load meters).
    PopupMenu buildDiagnosticsMenu();

    // The menus' and task buttons' actions.
    void resetAllToDefaults();
    // Selects the last recorded preset, or the default preset when that one no longer exists.
    void resetToLastPreset();
    void toggleParameterLock(int index);
    void setKeyEntryMode(std::int32_t mode);
    void setGranularity(std::int32_t granularity);
    void setDarkMode(std::int32_t mode);
    void setLanguage(std::int32_t language);
    void setUIScale(float percent);
    // MIDI learn on or off: the glowing overlay, the pulsing toolbar item and the controls' look.
    void toggleMidiLearn();
    // Removes the keys from the MIDI map and hands the map to the audio thread.
    void midiClearMap(const std::vector<ZebMidiMap::key_type>& keys);
    bool isMidiLearnOn() const { return midiLearn; }
    Component* getMidiLearnOverlay() const;

    // Task buttons and toolbar items: a plain click, Alt-click and Ctrl-click.
    void taskButtonPressed(unsigned id, unsigned state);
    void taskButtonAltPressed(unsigned id);
    void taskButtonCommandPressed(unsigned id);
    void sidebarTaskPressed(unsigned id, unsigned state);

    ZebUserPrefs& getPreferences() { return preferences; }

    // Slots.
    void midiMapChanged();
    void setParameterFromHud(unsigned index, float normalised);
    void setPopupMenuOpen(bool open) { popupMenuOpen = open ? 1 : 0; }

    // Modal state (ZebModalState.h): which overlay is up, with the request that opened it.
    using ZebModalState = juce::ZebModalState;
    // The one transition; push keeps the current state and request on the history.
    void setModalState(ZebModalState state, bool push, const ZebModalViewer::ModalSettings& request);
    void pushModalState(ZebModalState state, const ZebModalViewer::ModalSettings& request);
    // Back to the previous overlay; to none when there is no history.
    void popModalState();
    void closeModalLevels(unsigned count);
    // Puts the form into the modal viewer and dims every control.
    void showModalForm(std::shared_ptr<ZebComponent> form, const ZebModalViewer::ModalSettings& request);
    ZebModalViewer& getModalViewer() const { return *modalViewer; }
    ZebPresetView& getPresetView() const { return *presetView; }

    // Settings and diagnostics texts (ZebSettingsText.h, ZebDiagnosticsInfo.h) of this window.
    void pasteSettingsURL(const String& text);
    ZebDiagnosticsInfo diagnosticsInfo(bool brief) const;
    // The complete diagnostics text with the window's two load meters, on the clipboard.
    void copyDiagnosticsToClipboard() const;
    const ZebModalHistory& getModalHistory() const { return modalHistory; }

    // The composition tree of the visible drawn components below parent, clipped to clip (the
    // parent's bounds when unset). Message thread.
    static void collectDirtyRegions(std::vector<Node>& out, Component& parent, KRNChecked<Rectangle<float>> clip);
    // Paints the component and its children, within the area (in its units), into the image at the
    // scale.
    static void paintIntoFramebuffer(Component& component, Image& image, float scale, Rectangle<int> area);

    std::int32_t getRenderMode() const { return renderMode.load(); }
    // The frames drawn since the window opened, on either road.
    std::uint64_t getFramesDrawn() const { return framesDrawn.load(); }
    // The refresh ticks since the window opened.
    std::uint64_t getTicks() const { return ticks; }
    // The last tick found nothing to draw: every change is in a frame drawn, nothing animates and
    // no data waits for the painters.
    bool isAtRest() const { return atRest; }
    float getZoom() const { return zoom.load(); }
    bool isAdvancedPaneOpen() const { return advancedPaneOpen; }
    const std::vector<std::shared_ptr<ZebControl>>& getControls() const { return controls; }
    ZebMetaComponent& getRootPanel() { return rootPanel; }
    ZebMetaComponent& getMainPanel() { return mainPanel; }
    ZebMetaComponent& getStripPanel() { return stripPanel; }
    ZebMetaComponent& getAdvancedPanel() { return advancedPanel; }
    ZebMetaComponent& getBottomPanel() { return bottomPanel; }
    ZebSketchPublic& getSketchHost() { return sketchHost; }
    ZebLayoutComponent& getLayout(bool advanced) { return advanced ? advancedLayout : basicLayout; }
    ZebHUDControl& getHudControl() { return *hudControl; }
    ZebMainToolbar& getMainToolbar() { return *mainToolbar; }
    ZebBannerToolbar& getBannerToolbar() { return *bannerToolbar; }
    ZebTaskButtons& getTaskButtons() { return *taskButtons; }
    ZebFocusRingParent& getFocusRingOverlay() { return *focusRingOverlay; }
    ZebTooltipWindow& getTooltipWindow() { return tooltipWindow; }
    float getHostScaleFactor() const { return hostScaleFactor.load(); }
    const std::set<int>& getHiddenParameters() const { return hiddenParameters; }
    KRNDataMover<FrameData>& getFrameDataMover() { return frameData; }
    const ZebMidiMap& getMidiMap() const { return midiMap; }
    OpenGLContext& getOpenGLContext() { return openGLContext; }

private:
    // createControls' widgets beyond the controls.
    void createBannerToolbar(bool tooltips);
    void createMainToolbar(bool tooltips);
    void createTaskButtons(bool tooltips);
    // The click signals' order (state, id) turned into the handlers'.
    void toolbarItemClicked(unsigned state, unsigned id) { taskButtonPressed(id, state); }
    void sidebarItemClicked(unsigned state, unsigned id) { sidebarTaskPressed(id, state); }
    void connectTaskSignals();
    // Sets the window size for a percent of the design; on success the preference and the
    // look-and-feel take the percent.
    void applyWindowPercent(float factor, std::int32_t percent);
    // Ids 17 and 18: to the next larger or smaller offered size.
    void stepWindowSize(bool larger);
    void refreshAppearance();
    // The theme the preference and the desktop choose, everywhere: the visualisations, the
    // layouts, the palette, every component's colours taken from it and the controls.
    void applyTheme();
    // Shows a menu at a point of the content, reporting with info to menuItemChosen.
    void presentMenu(Point<int> point, PopupMenu menu, const PopupInfo& info, int minimumWidth);
    void runMenuGroup(int group, int item, const PopupInfo& info);
    void resetParameterToDefault(int index);
    void openManual(const String& anchor);
    // Opens the target in the browser; when nothing opened it, the window says so at the pointer.
    void openLink(const URL& target);
    void togglePreference(ZebUserPrefs::Prefs id);
    // While a form is up, the keyboard focus found elsewhere in the window goes back into the form;
    // whether it did.
    bool keepFocusInForm(Component* focused);
    // The controls' keyboard-focus-on-click rule of the key-entry mode and MIDI learn.
    void applyClickFocus();
    // The one place the focus target changes: the ring, the visualisations' focused control and
    // the processor's MIDI-learn target follow it.
    void setFocusTarget(Component* component);

    // The software road's repaint of what the tick found dirty.
    // Whether anything was dirty.
    bool repaintDirtyRegions(const std::vector<Node>& nodes);
    // The link-group copy of a Shift- or Command-click on a control; true when it applied.
    bool copyToLinkGroup(const MouseEvent& event);
    // The processing status's part of a tick: enabled states, visibility and hidden parameters.
    // True when a status arrived.
    bool applyProcessingStatus();
    // Whether the OpenGL road has to draw a frame for this tick's tree: something in it is dirty
    // or moved, the size or scale changed, a frame is owed (a new backdrop or processing status),
    // the renderer or the sketch still has work, or the processor sent something for the
    // renderer. An unchanged picture is not drawn again.
    bool frameWanted(const std::vector<Node>& nodes);
    // Switches the window to software painting for good.
    void fallBackToSoftware();
    // The renderer's part of a frame between the render-target push and pop; false when the frame
    // ended early.
    bool renderFrame(const Rectangle<int>& viewport);
    // Message thread: paints both layouts, within the content (the root panel's area: the advanced
    // pane's only while it is open), into a new backdrop (for the renderer, or for the software road)
    // when forced or when the window's pixel size, its scale or the content changed; what a host
    // leaves beyond the content stays clear, plain background. True when it painted a new one.
    bool updateBackdrop(float pixelScale, bool force);
    // OpenGL thread: copies the newest backdrop into the framebuffer image; false when that image
    // cannot be made.
    bool updateFramebufferImage();

    ZebMidiMap midiMap;
    std::int32_t systemDarkMode = 0;
    ZebAudioProcessor& processor;
    ZebUserPrefs preferences;
    const std::int32_t gpuMode;
    const std::shared_ptr<ZebLookAndFeelWrapper> lookAndFeel;
    ZebTempoRecord hostTempo;
    const std::shared_ptr<ZebAudioProcessor::CPUUsage> audioLoad;
    const std::shared_ptr<ZebAudioProcessor::CPUUsage> windowLoad;
    OpenGLContext openGLContext;
    // The window's zoom as the OpenGL thread last read it.
    float contextUIScale = 1.0f;
    ZebSketchPublic sketchHost;

    std::vector<std::shared_ptr<Component>> extraPanels;
    ZebMetaComponent advancedPanel;
    ZebMetaComponent rootPanel;
    ZebMetaComponent mainPanel;
    ZebMetaComponent stripPanel;
    ZebMetaComponent bottomPanel;
    ZebLayoutComponent basicLayout;
    ZebLayoutComponent advancedLayout;

    std::shared_ptr<ZebHUDControl> hudControl;
    std::shared_ptr<ZebPresetView> presetView;
    std::shared_ptr<ZebTaskButtons> taskButtons;
    std::shared_ptr<ZebMainToolbar> mainToolbar;
    std::shared_ptr<ZebBannerToolbar> bannerToolbar;
    ZebTooltipWindow tooltipWindow;
    std::vector<std::shared_ptr<ZebControl>> controls;
    std::set<int> hiddenParameters;
    const std::shared_ptr<ZebPresetController> presetController;
    const std::shared_ptr<ZebFocusRingParent> focusRingOverlay = std::make_shared<ZebFocusRingParent>();
    // The window's focus target: the component that holds the window's keyboard focus, or held it
    // when the window last lost the X focus, or that a click picked; null for none.
    Component::SafePointer<Component> focusTarget;
    ZebClickFocus clickFocus{*this, [this](Component* chosen) { setFocusTarget(chosen); }};
    bool advancedPaneOpen = false;

    std::atomic<std::int32_t> renderMode{undecided};
    std::atomic<bool> layoutChanged{true};
    std::atomic<float> zoom{0.0f};
    Rectangle<int> requestedSize;
    // A host embedding the window through X learns each new size from them.
    ZebFixedSizeHints fixedSizeHints;
    std::atomic<float> hostScaleFactor{1.0f};
    // The compared fields of the last processing status; empty until one arrives.
    std::optional<ZebAudioParamsForUI> processingStatus;
    // Ticks while the OpenGL context has not been created; after a while the window paints in
    // software instead of waiting for ever.
    std::int32_t ticksWithoutContext = 0;
    std::atomic<bool> contextCreated{false};
    bool multisamplingDropped = false;
    // Set before the context is attached; read by the renderer's fallback test.
    bool openGLOnSoftwareRasteriser = false;
    // The tree, size and rendering scale of the last frame the timer asked for.
    std::vector<Node> requestedNodes;
    Rectangle<int> requestedBounds;
    double requestedScale = 0.0;
    // Written by the renderer after each frame: nothing it drew goes on changing by itself.
    std::atomic<bool> rendererSettled{false};
    // A new backdrop or processing status waits for the next frame.
    bool frameOwed = false;
    std::atomic<std::uint64_t> framesDrawn{0};
    std::uint64_t ticks = 0;
    bool atRest = false;
    ZebTickPacer tickPacer;
    static constexpr int refreshPeriodMs = static_cast<int>(ZebTickPacer::periodNanoseconds / 1'000'000);
    // How often the timer looks whether display frames still arrive.
    static constexpr int frameWatchPeriodMs = 250;
    // A frame's drawing time goes into the window's load meter as a share of a 60 Hz frame.
    static constexpr double loadMeterFrameRate = 60.0;
    bool frameArrived = false;
    // A display frame: ticks when the pacer says so; the first one ends the timer's ticks.
    void displayFrame();

    // OpenGL thread.
    std::unique_ptr<ZebGPUContext> gpuContext;
    ZebGLExtensionFunctions glExtensions;
    Image framebufferImage;
    // The backdrop the framebuffer image holds.
    std::shared_ptr<const Image> framebufferBackdrop;

    // The layouts painted on the message thread at the window's pixel size, for the renderer.
    std::atomic<std::shared_ptr<const Image>> backdrop;
    Rectangle<int> backdropSize;
    float backdropScale = 0.0f;
    Rectangle<int> backdropContent;
    // Software road: the layouts changed since the backdrop was painted.
    bool backdropStale = true;

    KRNDataMover<FrameData> frameData;
    std::atomic<std::int64_t> lastRenderTime{0};
    // The rendering scale of the OpenGL thread's latest frame, for the ticks: juce's own figure
    // may be read only while rendering.
    std::atomic<double> renderingScale{1.0};
    bool midiLearn = false;
    class MidiLearnOverlay;
    std::shared_ptr<MidiLearnOverlay> midiLearnOverlay;

    // What entering a modal state does to this window.
    class ModalWindow : public ZebModalHistory::Window
    {
    public:
        explicit ModalWindow(ZebAudioProcessorEditor& owner) : editor(owner) {}
        void showNoOverlay() override;
        void showPresetView() override;
        std::shared_ptr<ZebPresetModal> createPresetForm(const ZebModalViewer::ModalSettings& request) override;
        void showModalForm(std::shared_ptr<ZebPresetModal> form, const ZebModalViewer::ModalSettings& request) override;

    private:
        ZebAudioProcessorEditor& editor;
    };

    // What the diagnostics map is collected from: this window, its processor and the host.
    ZebDiagnosticsSources diagnosticsSources() const;

    // The preset browser, hidden until a modal state shows it (createControls only).
    void createPresetView();
    // Creates the modal viewer on top of the root panel's children (constructor only).
    void createModalViewer();
    // Dims the controls whose parameter the rule names and undims the others.
    void dimControls(const std::function<bool(const ParameterSpec&)>& dimmed);

    // Shared with the root panel, whose frame update reaches the form and the Dismiss button.
    std::shared_ptr<ZebModalViewer> modalViewer;
    ModalWindow modalWindow{*this};
    ZebModalHistory modalHistory{modalWindow};

    // Last, so that display frames stop before anything they tick is gone.
    std::optional<VBlankAttachment> displayFrames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZebAudioProcessorEditor)
};
} // namespace juce
