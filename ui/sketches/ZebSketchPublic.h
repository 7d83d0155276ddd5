#pragma once

#include "dsp/MeterMessaging.h"
#include "plugin/ZebAtomicFloatPair.h"
#include "plugin/ZebAudioParameter.h"
#include "ui/controls/ZebControl.h"
#include "ui/controls/ZebFocusRing.h"
#include "ui/controls/ZebInputEnvironment.h"
#include "ui/foundation/KRNDataMover.h"
#include "ui/sketches/SketchAudioParams.h"
#include "ui/sketches/SketchChanges.h"
#include "ui/sketches/SketchPendingValue.h"
#include "ui/sketches/ZebSketchAbstract.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

// The window's host of its sketch: a component beneath the window's panels that takes the mouse
// and key input meant for the visualisations and applies the parameter changes the sketch asks
// for (message thread), and that creates, feeds, renders and composites the sketch on the OpenGL
// thread (or on the message thread when the window paints in software).
//
// Threads: the recursive mutex serialises input handling against the creation, replacement and
// destruction of the sketch; per-frame work runs without it. What the message thread hands over
// travels as pending values, value pairs and a data mover.
class ZebSketchPublic : public juce::Component, public juce::ZebFocusRing
{
public:
    using SketchChange = ::SketchChange;
    using SketchGesture = ::SketchGesture;

    // The playing position and tempo from the host.
    struct HostData
    {
        double ppq = 0.0;
        double tempo = 120.0;
        bool changed = true;
    };

    // Keys that reach a sketch-driven control go to the widget the control belongs to.
    class SketchControlKeyForwarder : public juce::KeyListener
    {
    public:
        explicit SketchControlKeyForwarder(ZebSketchPublic& owner) : host(owner) {}
        bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;
        bool keyStateChanged(bool isKeyDown, juce::Component* origin) override;

    private:
        // The first widget whose sketch controls include the origin and whose hook takes the key.
        bool forward(juce::Component* origin, const std::function<bool(KRNSketch&)>& hook);

        ZebSketchPublic& host;
    };

    // Builds the sketch for a configuration (its constructor registers the meter listeners).
    using SketchFactory = std::function<std::unique_ptr<ZebSketchAbstract>(
        const ZebSketchAbstract::Settings&, const ZevSketchAudioParams&, const std::shared_ptr<MeterMessaging>&)>;

    static constexpr unsigned numParameters = ZebSketchAbstract::numParameters;

    // The parameters come from the processor's list, by index. Without a factory the sketch
    // is a bare sketch base with no widgets.
    ZebSketchPublic(juce::AudioProcessor& processor, bool gpuEnabled, SketchFactory factory = {},
                    juce::ZebInputEnvironment environment = {});
    ~ZebSketchPublic() override;

    // Message thread.
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool keyPressed(const juce::KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;

    // Kind 0 enter, 1 exit, 2 down, 3 up, 4 move, 5 drag. False when no widget was hit.
    bool dispatchMouse(int kind, const juce::MouseEvent& event);
    void filesDropped(const juce::StringArray& files, int x, int y);
    // Whether the sketch takes the files being dragged (exactly one file).
    bool acceptsFiles(const juce::StringArray& files);
    bool setSketchControlState(int sketchId, unsigned parameter, bool state);
    // The editor's refresh: the latest value and an earlier one of the same interval.
    void setParameterValues(unsigned index, float latest, float earlier);
    // The pair as handed over (latest, earlier).
    ZebAtomicFloatPair::Pair parameterValue(unsigned index) const { return parameterValues.at(index).load(); }
    // The pane offset the editor writes each frame, under the mutex.
    void setPaneOffset(float offset);

    // OpenGL thread (or the message thread painting in software).
    void updateHostData(double ppq, double bpm);
    // Once per frame: a record the processor published since the last frame (or null). The
    // latest record is passed until one has been; without a sketch for six frames the
    // defaults are.
    void takeAudioConfiguration(std::shared_ptr<const ZevSketchAudioParams> fresh);
    // A new OpenGL context: the configuration is passed again, so the next frame rebuilds the
    // sketch and its meter listeners.
    void openGLContextCreated();
    void createSketch(std::weak_ptr<MeterMessaging> hub, ZevSketchAudioParams params);
    void initializeSketch();
    // The processor's reset: meters to rest, a full redraw and the host's state again.
    void resetMeters();
    // Playback started: a full redraw.
    void playbackStarted();
    // Hands the queued meter messages to the sketch's listeners while metering is on; exceptions
    // are swallowed. With metering off they wait in the hub, whose full stores drop the blocks,
    // so the first delivery after metering is on again hands on only the newest.
    void deliverMeters();
    void renderSketch(juce::OpenGLContext& context, float zoom);
    void compositeSketch(juce::OpenGLContext& context);
    // The context closes: the meter listeners are detached, and the next frame on whichever road
    // builds the sketch again.
    void releaseGLResources();
    // The software road's tick (message thread, no OpenGL thread running): the configuration and
    // the meters as a frame takes them, and a repaint of the widgets' areas. Whether it repainted.
    bool softwareTick(std::shared_ptr<const ZevSketchAudioParams> fresh);
    // The software road: one whole frame into a canvas whose units are window pixels, at a
    // scale of window pixels per design unit.
    void paintSketch(gfx::Canvas& window, float scale);

    // Message thread: whether the message thread or the input left the sketch something since the
    // last frame, or, with the meters' blocks while metering is on, the processor did.
    bool hasPendingState() const;
    bool hasPendingWork() const;
    // Message thread: a frame that takes all of it is on its way.
    void frameRequested();
    // The frame loop: a sketch exists and its last frame left nothing changing by itself.
    bool isSettled() { return sketch != nullptr && sketch->isSettled(); }

    bool hasSketch() const { return sketch != nullptr; }
    ZebSketchAbstract* getSketch() const { return sketch.get(); }
    SketchControlKeyForwarder& getKeyForwarder() { return forwarder; }
    std::shared_ptr<MeterMessaging> getMeterHub() const { return meterHub; }

    const bool gpuEnabled;
    // Serialises input handling against the creation and replacement of the sketch.
    std::recursive_mutex mutex;
    // Filled by the editor as it creates the controls (before the first frame): the
    // sketch-driven controls, which get the key forwarder as key listener, and every control by
    // parameter index.
    std::vector<std::shared_ptr<juce::Component>> sketchControls;
    std::unordered_map<unsigned, std::shared_ptr<juce::ZebControl>> controlsByParameter;
    bool sketchEditsBlocked = false;
    std::atomic<bool> hasKeyboardFocus{false};
    bool surfacesNeedResize = false;
    ZevSketchAudioParams lastAudioParams{};
    // Pending values for the OpenGL thread.
    PendingValue<bool> paneOpen;
    PendingValue<int> language;
    PendingValue<int> theme;
    // On as the preference starts. While it is off the meters' messages are neither delivered nor
    // a reason for a frame.
    PendingValue<bool> metering{true};
    PendingValue<int> keyEntryMode;
    // Read by the mouse path only.
    PendingValue<int> granularity;
    PendingValue<int> focusedControl;

private:
    static std::unique_ptr<ZebSketchAbstract> bareSketch(const ZebSketchAbstract::Settings& settings,
                                                         const ZevSketchAudioParams&,
                                                         const std::shared_ptr<MeterMessaging>&);
    void passMouseToParent(int kind, const juce::MouseEvent& event);
    void updateMouseCursor(const KRNChecked<juce::MouseCursor>& cursor);
    void moveFocusOnPress(const juce::MouseEvent& event);
    void applyChanges();
    void destroySketch();
    void forgetAudioConfiguration();
    // The state the message thread left, handed to the sketch (initialise: all of it).
    void applyAdvancedPane();
    void applyLanguage(int index);
    void applyTheme(int value);
    void applyFocusedControl(int index);
    void applyMetering(bool on);
    void applyKeyEntryMode(int mode);
    void applyControlStates();
    void takePendingState();
    void finishFrame();
    // The mutex for input, noting that input arrived.
    std::unique_lock<std::recursive_mutex> inputLock();
    // The keyboard widget's ring while the host has keyboard focus, else an empty one.
    void writeFocusRing();

    std::array<juce::ZebAudioParameter*, numParameters> parameters{};
    juce::MouseCursor savedCursor;
    bool overridingCursor = false;
    HostData hostData;
    std::unique_ptr<ZebSketchAbstract> sketch;
    std::shared_ptr<MeterMessaging> meterHub;
    // The meter hub for the message thread's look at its pushes, and the count it saw last.
    std::atomic<std::shared_ptr<MeterMessaging>> watchedHub;
    std::uint64_t deliveredPushes = 0;
    std::atomic<bool> inputArrived{false};
    ZebSketchAbstract::ParameterPairs parameterValues;
    std::atomic<bool> parametersChanged{false};
    SketchControlKeyForwarder forwarder{*this};
    SketchControlStates controlStates;
    KRNDataMover<SketchControlStates> controlStateMover;
    std::atomic<bool> controlStatesChanged{false};
    std::vector<SketchChange> changes;
    std::vector<SketchGesture> gestures;
    // Gestures a removed sketch left open, ended by the next mouse event.
    std::vector<unsigned> gesturesToEnd;
    SketchFactory factory;
    juce::ZebInputEnvironment environment;
    // The frame loop's record of the configuration.
    std::shared_ptr<const ZevSketchAudioParams> latestAudioRecord;
    bool audioConfigurationPassed = false;
    int framesWithoutSketch = 0;
};
