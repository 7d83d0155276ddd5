#pragma once

// Window checks: each drives the host's window with real input through the X server, then polls
// for what it expects (parameter values, sizes, pixels) with a deadline, and leaves a screenshot
// of the window. The checks are one table; each window feature adds its rows. They run as tests
// of the host program on an X server of its own.

#include "product/CanvasTypes.h"
#include "testing/Deadlines.h"
#include "tools/window/ZebWindowHost.h"
#include "ui/foundation/tests/support/TestDisplay.h"
#include "ui/foundation/tests/support/TestImages.h"
#include "ui/foundation/tests/support/XDesktopSettings.h"
#include "ui/foundation/tests/support/XServerInput.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// How long a check waits for the state an action should bring: the shared test deadline, generous
// as a loaded machine delays every step; a check that passes never waits it out.
inline constexpr auto windowCheckDeadline = testDeadline;
// How long a new window may take to show its first frame and let its start animations end: Mesa's
// software rasteriser is slow, and more so when the machine is loaded.
inline constexpr auto windowStartDeadline = 3 * testDeadline;

// What the host's user would hear of the parameters' change gestures.
class ZebGestureCounter : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int) override { ++begun; }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int) override { ++ended; }

    int open() const { return begun.load() - ended.load(); }

    std::atomic<int> begun{0};
    std::atomic<int> ended{0};
};

// A check's view of the host: its window holds the X server's input focus.
class ZebWindowCheckContext
{
public:
    explicit ZebWindowCheckContext(ZebWindowHost& host);
    ~ZebWindowCheckContext();
    ZebWindowCheckContext(const ZebWindowCheckContext&) = delete;
    ZebWindowCheckContext& operator=(const ZebWindowCheckContext&) = delete;

    // The open editor; fails the check when it is closed.
    juce::ZebAudioProcessorEditor& editor();
    // Waits until the open editor has decided how it paints and shows its first frame.
    void waitForFirstFrame();
    float zoom() { return editor().getZoom(); }
    // The editor's top-left corner on the screen.
    juce::Point<int> screenPosition();
    // A canvas point on the screen: the editor's origin plus canvas units times zoom.
    juce::Point<int> onScreen(juce::Point<float> canvas);

    // Pointer input at canvas points with modifier keys (XK_Control_L ...) held.
    void click(juce::Point<float> canvas, std::initializer_list<KeySym> modifiers = {});
    void press(juce::Point<float> canvas, std::initializer_list<KeySym> modifiers = {});
    void moveTo(juce::Point<float> canvas);
    void release(std::initializer_list<KeySym> modifiers = {});
    // As the user clicks into the window first, on the panel's bare background (barePanel()): the
    // window then holds the keyboard focus, not the host's frame around it.
    void clickIntoTheWindow();

    // The parameter's value in its unit, read from the processor.
    float plainValue(unsigned index) const;
    // Sets it as a host's automation does (one gesture, one value) and waits until it holds.
    void setPlainValue(unsigned index, float plain);

    // Runs the message loop until juce has handled all input sent so far: then what did not change
    // will not.
    void handled();
    // Runs the message loop until done() holds; fails the check after the deadline.
    void waitUntil(const std::function<bool()>& done, const std::string& what,
                   std::chrono::seconds deadline = windowCheckDeadline);
    void expectValue(unsigned index, float plain);
    // Runs the message loop for a while: spacing between inputs, never a check's decision.
    void letTimePass(std::chrono::milliseconds time);

    // The editor's pixels as the X server shows them.
    RGBAImage pixels();
    // The editor's pixels once two readings 300 ms apart agree with the window at rest at both
    // (ZebAudioProcessorEditor::isAtRest: every change drawn, no animation running).
    RGBAImage settledPixels();
    // How many pixels of a canvas area differ between two of the editor's images by more than a
    // faint shade in some channel.
    int changedPixels(const RGBAImage& before, const RGBAImage& after, juce::Rectangle<float> canvasArea);
    // Those pixels' centres in canvas units.
    std::vector<juce::Point<float>> changedPoints(const RGBAImage& before, const RGBAImage& after,
                                                  juce::Rectangle<float> canvasArea);
    // The pixels around the parameter's control (where its ring overlay lies) whose colour changed
    // from the image before to the parameter's accent colour laid at the ring's opacity.
    int focusRingPixels(const RGBAImage& before, unsigned parameterIndex);
    // The same around another component that marks the parameter.
    int focusRingPixels(const RGBAImage& before, juce::Component& ringed, unsigned parameterIndex);
    // Writes the editor's pixels as the running check's screenshot.
    void screenshot(const std::string& step = {});

    ZebWindowHost& host;
    XServerInput input;
    ZebGestureCounter gestures;
};

// The preferences a check's window starts from (every check writes them).
struct ZebWindowPreferences
{
    std::int32_t uiScale = 100;
    bool alwaysOpenAdvPane = false;
};

struct ZebWindowCheck
{
    // The check's test name.
    const char* name;
    void (*run)(ZebWindowCheckContext&);
    ZebWindowPreferences preferences{};
    ZebWindowHostOptions options{};
    // The X server it runs on: a program runs the checks of one kind of server (--server).
    TestServerGL server = TestServerGL::softwareRasteriser;
    // A window manager (openbox) runs on the check's X server, started before the host.
    bool underWindowManager = false;
};

// The desktop's settings on the checks' X server; its theme is light ("Adwaita") unless a check
// changes it, and a check that does sets it back.
XDesktopSettings& desktopSettings();

juce::Rectangle<float> canvasRect(const CanvasRect& rect);
// Where the checks open the window's own context menu and rest the pointer: the first point of a
// grid over the main panel that no control and no visualisation covers (the visualisations take
// the clicks inside their areas, the right button's too).
juce::Point<float> barePanel();

// The stereo field's screen in the window at 100 %.
inline const juce::Rectangle<float> stereoField{120.0f, 0.0f, 250.0f, 250.0f};

// Every window check, in the order they run: the tables of the window's features one after the
// other.
const std::vector<ZebWindowCheck>& windowChecks();
// The window itself: its size, the slider's clicks and drags, a toggle, painting in software,
// closing and opening again.
const std::vector<ZebWindowCheck>& editorWindowChecks();
// The plug-in's window: keyboard focus with its ring, and tooltips.
const std::vector<ZebWindowCheck>& focusWindowChecks();
// The task buttons, the toolbar items and their menus: the pane, the window sizes, MIDI learn.
const std::vector<ZebWindowCheck>& menuWindowChecks();
// The menus' and main toolbar's actions: reset, copy and paste of the settings text, undo, A/B,
// dark mode, the diagnostics report and a link opened without a browser.
const std::vector<ZebWindowCheck>& menuActionWindowChecks();
// The visualisations: the level bar, the Sidebar's and the stereo field's focus modes, the meters
// after the window was hidden.
const std::vector<ZebWindowCheck>& sketchWindowChecks();
// The goniometer and the stereoscope under the host's test signals and at 32 kHz.
const std::vector<ZebWindowCheck>& scopeWindowChecks();
// MIDI learn's target picked by clicks and by Tab, in a window of its own and embedded in a host's
// window under a window manager, with MIDI messages through the host's audio thread.
const std::vector<ZebWindowCheck>& midiLearnWindowChecks();
// The preset browser and the preset forms: opening, the modal backdrop, saving, Escape.
const std::vector<ZebWindowCheck>& presetWindowChecks();
// The window at rest: no frames while nothing changes, a change shown by the next frame, and the
// road on a software rasteriser.
const std::vector<ZebWindowCheck>& idleWindowChecks();

// Runs the checks as tests on an X server of the program's own, with the preferences and preset
// files in a temporary home; the arguments are the test framework's, and --server=without-glx or
// --server=without-gl-driver for the checks on such a server. The program's exit code.
int runWindowChecks(int argc, char** argv);
