// The standalone application ended as a desktop ends programs, on a JACK server of the test's own
// (with-jack-server) with the audio running through it: by the signals that ask a program to end
// (SIGTERM at a logout, SIGINT from Ctrl+C, SIGHUP when its terminal goes away), after a switch was
// changed by a click, and by its X server going away (a session's end, a dropped ssh -X link). The
// program runs as a user starts it, in a home of the test's own; what it kept is read from its
// settings file through juce's own reader and the processor.

#include "plugin/ZebAudioProcessor.h"
#include "product/ParameterSpec.h"
#include "product/WindowRects.h"
#include "testing/Deadlines.h"
#include "testing/TemporaryFolder.h"
#include "ui/foundation/tests/support/ChildProcess.h"
#include "ui/foundation/tests/support/TestDisplay.h"
#include "ui/foundation/tests/support/TestImages.h"
#include "ui/foundation/tests/support/XServerInput.h"
#include "ui/foundation/tests/support/XvfbProcess.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Last: Xlib's macros (None, Bool ...) would rename what the headers above declare.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace standalone_ending_checks
{

namespace
{
constexpr const char* kTitle = "Tessaphon Studio";
// A start on Mesa's software rasteriser beside a loaded machine, or an end that saves the state.
constexpr auto kProgramDeadline = 3 * testDeadline;

// The window's canvas at 100 %, the advanced pane closed: the main panel, the task buttons' strip
// and the banner below.
const juce::Rectangle<int> kEditor{0, 0, static_cast<int>(stripBounds.x + stripBounds.width),
                                   static_cast<int>(bannerBounds.y + bannerBounds.height)};

// Polls until the condition holds, reading again after an interval: each reading asks another
// process (the X server, the JACK server), which must not be kept busy by the asking.
template <typename Condition>
bool pollSpaced(Condition&& condition, std::chrono::milliseconds deadline = kProgramDeadline)
{
    return pollUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return condition();
        },
        deadline);
}

std::string describe(int status)
{
    if (WIFSIGNALED(status))
        return std::string("ended by signal ") + std::to_string(WTERMSIG(status)) +
               (WCOREDUMP(status) ? ", core dumped" : "");
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// The built standalone program on a display, in the test's home; killed if the test leaves it
// running.
class Standalone
{
public:
    explicit Standalone(const std::string& display)
        : pid(startChildProcess({ZEB_STANDALONE_PROGRAM}, {"DISPLAY=" + display, "LIBGL_ALWAYS_SOFTWARE=1"}, false))
    {
    }

    ~Standalone()
    {
        if (pid > 0)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    Standalone(const Standalone&) = delete;
    Standalone& operator=(const Standalone&) = delete;

    bool running() { return pid > 0 && !ended(); }

    void signal(int number) const { ::kill(pid, number); }

    // The wait status once the program has ended; throws when it has not by the deadline.
    int waitForEnd()
    {
        if (!pollSpaced([this] { return ended(); }))
            throw std::runtime_error("the standalone did not end");
        return *status;
    }

private:
    bool ended()
    {
        if (!status)
        {
            int raw = 0;
            if (::waitpid(pid, &raw, WNOHANG) == pid)
            {
                status = raw;
                pid = -1;
            }
        }
        return status.has_value();
    }

    pid_t pid = -1;
    std::optional<int> status;
};

// The standalone's top-level window on the display once it is shown, in screen pixels.
struct ShownWindow
{
    unsigned long id = 0;
    juce::Rectangle<int> bounds;
};

// While it lives, errors about a window the program destroyed between the server's answers (its
// start makes and destroys windows of its own) end nothing: that window is not the one looked for.
class XErrorsIgnored
{
public:
    explicit XErrorsIgnored(Display* display_) : display(display_), previous(XSetErrorHandler(ignore)) {}
    ~XErrorsIgnored()
    {
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    XErrorsIgnored(const XErrorsIgnored&) = delete;
    XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;

private:
    static int ignore(Display*, XErrorEvent*) { return 0; }

    Display* const display;
    const XErrorHandler previous;
};

std::optional<ShownWindow> shownWindow(const std::string& displayName)
{
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr)
        return std::nullopt;
    const std::unique_ptr<Display, int (*)(Display*)> connection(display, XCloseDisplay);
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    std::optional<ShownWindow> found;
    const XErrorsIgnored errorsIgnored(display);
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return std::nullopt;
    for (unsigned i = 0; i < count && !found; ++i)
    {
        // juce names its windows in UTF-8, which XFetchName does not read.
        XTextProperty name{};
        XWindowAttributes attributes;
        if (XGetWMName(display, children[i], &name) != 0 && name.value != nullptr &&
            std::string(reinterpret_cast<const char*>(name.value), name.nitems) == kTitle &&
            XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            found = ShownWindow{children[i], {attributes.x, attributes.y, attributes.width, attributes.height}};
        XFree(name.value);
    }
    XFree(children);
    return found;
}

ShownWindow waitForWindow(const std::string& display, Standalone& program)
{
    std::optional<ShownWindow> window;
    if (!pollSpaced([&] { return !program.running() || (window = shownWindow(display)).has_value(); }) || !window)
        throw std::runtime_error("the standalone's window did not show");
    return *window;
}

// The plug-in's window inside the standalone's: at the bottom, a border as wide as the sides'
// below it (juce's title bar above, and the notice that the input is muted).
juce::Rectangle<int> editorOnScreen(const ShownWindow& window)
{
    const int border = (window.bounds.getWidth() - kEditor.getWidth()) / 2;
    if (border < 0 || border > 8)
        throw std::runtime_error("the standalone's window is not the plug-in's at 100 %");
    return kEditor.withPosition(window.bounds.getX() + border,
                                window.bounds.getBottom() - border - kEditor.getHeight());
}

// The settings file the standalone keeps, read and written through juce's own properties file.
std::unique_ptr<juce::PropertiesFile> settingsFile()
{
    juce::PropertiesFile::Options options;
    options.applicationName = kTitle;
    options.filenameSuffix = ".settings";
    options.folderName = "~/.config";
    return std::make_unique<juce::PropertiesFile>(options);
}

// Settings that play through the JACK server's own ports, as a user who chose JACK has them.
void startWithJack()
{
    settingsFile()->getFile().deleteFile();
    const auto settings = settingsFile();
    juce::XmlElement setup("DEVICESETUP");
    setup.setAttribute("deviceType", "JACK");
    setup.setAttribute("audioOutputDeviceName", "system");
    setup.setAttribute("audioInputDeviceName", "system");
    settings->setValue("audioSetup", &setup);
    ASSERT_TRUE(settings->save());
}

// The plug-in's state the standalone kept, restored into a processor; none when it kept none.
std::unique_ptr<juce::ZebAudioProcessor> keptState()
{
    juce::MemoryBlock state;
    if (!state.fromBase64Encoding(settingsFile()->getValue("filterState")) || state.getSize() == 0)
        return nullptr;
    auto processor = std::make_unique<juce::ZebAudioProcessor>();
    processor->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    return processor;
}

// Whether the JACK server runs a client of the standalone's, by its port names.
bool playsThroughJack()
{
    juce::ChildProcess lister;
    return lister.start("jack_lsp") && lister.readAllProcessOutput().contains(juce::String(kTitle) + ":out_");
}

// The screen's pixels of an area once the window has drawn it (not one colour, as before its first
// frame) and two readings some time apart agree: the window at rest. Throws when that does not
// come before the deadline.
RGBAImage settled(const juce::Rectangle<int>& area, const std::string& display = testDisplay())
{
    const auto grab = [&] { return grabScreen(area.getX(), area.getY(), area.getWidth(), area.getHeight(), display); };
    RGBAImage before = grab();
    for (const auto end = std::chrono::steady_clock::now() + kProgramDeadline; std::chrono::steady_clock::now() < end;)
    {
        // Spacing between readings, not a decision: the window may draw a frame between them.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        RGBAImage after = grab();
        const bool drawn = std::any_of(after.pixels.begin(), after.pixels.end(),
                                       [&](const RGBAImage::Pixel& pixel) { return pixel != after.pixels.front(); });
        if (drawn && after.pixels == before.pixels)
            return after;
        before = std::move(after);
    }
    throw std::runtime_error("the standalone's window did not come to rest");
}

class StandaloneEnding : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        home = newTemporaryFolder("zeb-standalone-home");
        ::setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        ::setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    }

    static void TearDownTestSuite() { home.deleteRecursively(); }

    void SetUp() override
    {
        ASSERT_NE(std::getenv("JACK_DEFAULT_SERVER"), nullptr) << "run through with-jack-server";
        startWithJack();
    }

    static inline juce::File home;
    juce::ScopedJuceInitialiser_GUI juce;
};

struct Ending
{
    int signal;
    const char* name;
    // The switch the run turns on before it is ended.
    unsigned parameter;
};

// Each run starts from what the one before kept and turns one more switch on.
const Ending endings[] = {{SIGTERM, "SIGTERM", 5}, {SIGINT, "SIGINT", 6}, {SIGHUP, "SIGHUP", 7}};

TEST_F(StandaloneEnding, KeepsTheSettingsWhenASignalEndsIt)
{
    std::vector<unsigned> turnedOn;
    for (const Ending& ending : endings)
    {
        SCOPED_TRACE(ending.name);
        Standalone program(testDisplay());
        const ShownWindow window = waitForWindow(testDisplay(), program);
        const juce::Rectangle<int> editor = editorOnScreen(window);
        const CanvasRect& bounds = parameterSpecs[ending.parameter].bounds;
        const juce::Rectangle<int> control =
            juce::Rectangle<float>{bounds.x, bounds.y, bounds.width, bounds.height}.toNearestInt() +
            editor.getPosition();

        // The pointer on the switch first, so that what changes after the click is the switch.
        XServerInput input;
        input.focus(window.id);
        input.moveTo(control.getCentre());
        const RGBAImage before = settled(control);
        input.click(control.getCentre());
        ASSERT_TRUE(pollSpaced([&] {
            return grabScreen(control.getX(), control.getY(), control.getWidth(), control.getHeight()).pixels !=
                   before.pixels;
        })) << "the switch did not change";
        const RGBAImage shown = grabScreen(editor.getX(), editor.getY(), editor.getWidth(), editor.getHeight());
        saveTestImage(shown, ending.name);

        program.signal(ending.signal);
        const int status = program.waitForEnd();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);

        turnedOn.push_back(ending.parameter);
        const auto kept = keptState();
        ASSERT_NE(kept, nullptr) << "no state kept";
        for (const Ending& each : endings)
        {
            const bool on = std::find(turnedOn.begin(), turnedOn.end(), each.parameter) != turnedOn.end();
            EXPECT_EQ(kept->getParameters()[static_cast<int>(each.parameter)]->getValue() > 0.5f, on)
                << parameterSpecs[each.parameter].displayName;
        }
    }
}

// The crash is racy: before the audio was stopped in order, two of three tries met objects being
// destroyed under the audio thread on a JACK server with 32-frame periods (one of six with 256
// frames). Five tries catch it in 99.6 % of runs; every try also asks for the state kept, which
// the old end never kept.
constexpr int kServerLosses = 5;

TEST_F(StandaloneEnding, EndsWithoutACrashWhenItsXServerGoesAway)
{
    for (int attempt = 1; attempt <= kServerLosses; ++attempt)
    {
        SCOPED_TRACE("try " + std::to_string(attempt));
        startWithJack();
        XvfbProcess server(true);
        Standalone program(server.name());
        const juce::Rectangle<int> editor = editorOnScreen(waitForWindow(server.name(), program));
        ASSERT_TRUE(pollSpaced(playsThroughJack)) << "the standalone plays no audio through JACK";
        // The window drawn and at rest, as a user leaves it while listening.
        const RGBAImage shown = settled(editor, server.name());
        if (attempt == 1)
            saveTestImage(shown);

        server.end();
        const int status = program.waitForEnd();
        EXPECT_TRUE(WIFEXITED(status)) << describe(status);
        EXPECT_NE(keptState(), nullptr) << "no state kept";
    }
}
} // namespace

} // namespace standalone_ending_checks
