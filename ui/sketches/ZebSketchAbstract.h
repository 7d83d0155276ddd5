#pragma once

#include "plugin/ZebAtomicFloatPair.h"
#include "signals/ZebSignals.h"
#include "ui/controls/SketchTransition.h"
#include "ui/controls/ZebControl.h"
#include "ui/controls/ZebKeyHandler.h"
#include "ui/foundation/ZebGPUContext.h"
#include "ui/sketches/KRNSketch.h"
#include "ui/sketches/SketchChanges.h"

#include <juce_opengl/juce_opengl.h>

#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

// The base of a product sketch: owns the visualisation widgets of one window, keeps the 24
// parameter values they draw from (with change flags and a short smoothing ramp), steps them at
// a fixed 60 frames per second, gives each an offscreen render target (a raster surface whose
// pixels go up to a texture), composites them over the window and routes mouse and keyboard
// input to the widget under the pointer or holding the keyboard.
//
// Threads: frames (intake, prepare, composite, the ramp's advance) on the OpenGL thread, or on the
// message thread when the window paints in software; input on the message thread under the
// host's mutex. The keyboard widget, the pane flag and the pane offset are atomics.
class ZebSketchAbstract : public ZebSignals::Trackable, public juce::ZebKeyHandler
{
public:
    static constexpr unsigned numParameters = 24;
    // The fixed step of every frame, whatever time passed.
    static constexpr float frameStep = 0.016666668f;
    // A quarter of a 60 Hz frame: a widget whose smoothed render time reaches it is skipped.
    static constexpr float defaultRenderBudget = 4.1666665f;

    struct Settings
    {
        std::int32_t width = 736;
        std::int32_t height = 382;
        bool gpu = false;
    };

    // One parameter as widgets read it: a value and its per-frame flags.
    struct ParameterView
    {
        const float* value = nullptr;
        const bool* changed = nullptr;
        const bool* wentUp = nullptr;
        const bool* wentDown = nullptr;
    };

    using ParameterPairs = std::array<ZebAtomicFloatPair, numParameters>;
    using ControlLookup = std::function<juce::ZebControl*(unsigned)>;

    explicit ZebSketchAbstract(Settings settings);
    ZebSketchAbstract(Settings settings, juce::ZebInputEnvironment environment);
    ~ZebSketchAbstract() override;

    // Overridable steps.
    virtual void setSketchControls(const std::vector<std::shared_ptr<juce::Component>>&) {}
    virtual void update(float) {}
    virtual void afterWidgetsUpdated(float) {}
    virtual void setHostData(double ppq, double tempo);
    virtual void setTempo(double) {}
    virtual bool hasKeyWidget() const { return keyboardWidget.load() != -1; }
    // Keys reach the sketch through its host, whatever component that is.
    bool isKeyHandlerFor(juce::Component* component) override { return component != nullptr; }
    bool keyDown(const KeyRecord& key) override;
    bool keyUp(const KeyRecord& key) override;
    virtual bool isInterestedInFiles(const juce::StringArray&) { return false; }
    virtual void filesDropped(const juce::StringArray&, int, int, std::vector<SketchChange>&) {}
    virtual void resetMeters();
    virtual void themeChanged() {}
    virtual void advancedPaneChanged() {}

    void addWidget(std::shared_ptr<KRNSketch> widget);

    // Frames, in this order.
    void takeParameterValues(bool newValues, ParameterPairs& pairs);
    // Only while the context is current; the scale is the context's rendering scale times zoom.
    void prepareFrame(juce::OpenGLContext& context, float zoom, bool resize);
    // The software road's preparation at a scale (window pixels per canvas unit).
    void prepareSoftwareFrame(float scale, bool resize);
    // Into the given target, or the bound framebuffer at the current viewport; widgets of the
    // layer groups lowest..highest.
    void composite(ZebRenderTarget* target = nullptr, int lowest = INT_MIN, int highest = INT_MAX);
    // The software road: renders the due widgets and draws them into a canvas whose units are
    // window pixels.
    void compositeSoftware(gfx::Canvas& window);
    void advanceTransition() { transition.advance(); }
    // After a frame: it rendered no widget, and nothing the next one would draw differs (no due
    // or animating layer, no transition, no parameter still easing).
    bool isSettled();

    // Input (message thread, under the host's mutex). True when the hit test found a widget.
    bool handleMouse(int kind, const juce::MouseEvent& event, std::vector<SketchChange>& changes,
                     std::vector<SketchGesture>& gestures);
    void applyControlStates(const SketchControlStates& states);
    void releaseGPUResources();

    // Renders one widget into its target: skipped (its average decaying) while over budget.
    void renderWidget(SketchRenderTarget& target, KRNSketch& widget, bool fullRedraw);
    void markWidgetFailed(int id) { failedWidgets.insert(id); }

    const Settings settings;
    std::array<ParameterView, numParameters> targetViews{};
    std::array<ParameterView, numParameters> smoothedViews{};
    std::vector<std::shared_ptr<KRNSketch>> widgets;
    std::vector<std::shared_ptr<KRNSketch>> activeWidgets;
    // Some widget was rendered in the latest frame.
    bool widgetRendered = false;
    std::set<int> failedWidgets;
    std::unique_ptr<ZebGPUContext> gpuContext;
    bool firstValues = true;
    std::atomic<bool> paneOpen{false};
    std::atomic<float> paneOffset{0.0f};
    int hoveredWidget = -1;
    int lastMouseKind = -1;
    bool hasHovered = false;
    int focusedControl = -1;
    std::atomic<int> keyboardWidget{-1};
    std::atomic<bool> doubleClickKeyMode{false};
    // Controls stepped by a key that is still down, by key code.
    std::map<int, std::vector<int>> heldKeyControls;
    ControlLookup controlLookup;
    std::vector<unsigned> openGestures;
    std::array<float, numParameters> normalisedTargets{};
    std::array<float, numParameters> normalisedSmoothed{};
    std::array<float, numParameters> plainTargets{};
    std::array<float, numParameters> plainSmoothed{};
    std::array<bool, numParameters> targetChanged{}, targetWentUp{}, targetWentDown{};
    std::array<bool, numParameters> smoothedChanged{}, smoothedWentUp{}, smoothedWentDown{};
    SketchTransition transition;
    float layerScale = 0.0f;
    bool fullRedraw = false;
    std::chrono::steady_clock::time_point lastFullRedraw{};
    // Milliseconds of a monotonic clock for the render-time average (tests set their own).
    std::function<double()> renderClock;
    // Test hosts on software GL may raise it.
    float renderBudget = defaultRenderBudget;

private:
    void makeParameterViews();
    void applyParameterValue(unsigned index, float value);
    void smoothParameterValues();
    void prepareWidgets(float scale, bool resize, bool withTextures);
    bool isInactive(const KRNSketch& widget) const;
    bool isOutsidePane(const KRNSketch& widget) const;
    bool takesPart(const KRNSketch& widget, int lowest, int highest, bool withTarget) const;
    bool needsRender(KRNSketch& widget) const;
    // Renders the widget when due; exceptions mark it failed. False when it has failed.
    bool renderIfDue(KRNSketch& widget);
    bool hitsWidget(const KRNSketch& widget, juce::Point<float> position) const;
    juce::Point<float> originOf(const KRNSketch& widget) const;
    bool sendMouseToWidget(int index, int kind, const juce::MouseEvent& event, std::vector<SketchChange>& changes);
    bool moveKeyboardFocus(KRNSketch& widget, bool forward);
    bool forwardArrowKey(KRNSketch& widget, const KeyRecord& key);
    void eraseHeldKey(int keyCode);
};
