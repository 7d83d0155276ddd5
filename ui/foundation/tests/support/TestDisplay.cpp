#include "ui/foundation/tests/support/TestDisplay.h"

#include "ui/foundation/tests/support/ChildProcess.h"
#include "ui/foundation/tests/support/GLDriverResidency.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr auto startDeadline = std::chrono::seconds(30);

TestServerGL chosenGL = TestServerGL::softwareRasteriser;
bool serverStarted = false;

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error("test X server: " + what);
}

// Xvfb, from the start to the end of the test process.
class XvfbServer
{
public:
    // Displays from 100 up: a program that finds no DISPLAY talks to ":0" (JUCE does), and a test
    // program running beside this one must never find this short-lived server there.
    XvfbServer()
    {
        serverStarted = true;
        const int first = 100 + static_cast<int>(::getpid() % 400);
        for (int number = first;; ++number)
        {
            try
            {
                start(number);
                break;
            }
            catch (const std::runtime_error&)
            {
                // Taken by another server: the next number, a few times.
                if (number - first >= 20)
                    throw;
            }
        }
        ::setenv("DISPLAY", name.c_str(), 1);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (chosenGL == TestServerGL::withoutGLDriver)
            ::setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
#if defined(__SANITIZE_THREAD__)
        // llvmpipe's rasteriser threads and its shader cache's writer thread synchronise inside
        // the driver, which the thread sanitizer cannot see (the driver is not instrumented) and
        // reports as races of the driver's own; without them the driver rasterises on the calling
        // thread and compiles every shader anew.
        ::setenv("LP_NUM_THREADS", "0", 1);
        ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
#endif
        if (chosenGL != TestServerGL::withoutGLX)
            loadGLDriver();
    }

    ~XvfbServer()
    {
        stop();
    }

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    std::string name;

private:
    void start(int number)
    {
        // Formatted before the fork: the child may only make calls that are safe after it.
        std::string display = std::to_string(number);
        display.insert(display.begin(), ':');
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
            fail("no pipe");
        const pid_t parent = ::getpid();
        pid = ::fork();
        if (pid < 0)
            fail("can't fork");
        const char* glx = chosenGL == TestServerGL::withoutGLX ? "-extension" : "+extension";
        if (pid == 0)
            runServer(pipeEnds[1], parent, display.c_str(), glx);
        ::close(pipeEnds[1]);
        try
        {
            name = readDisplayName(pipeEnds[0]);
        }
        catch (...)
        {
            ::close(pipeEnds[0]);
            stop();
            throw;
        }
        ::close(pipeEnds[0]);
        waitUntilServerAnswers();
    }

    // In the child: only calls that are safe after fork, then Xvfb in its place.
    [[noreturn]] static void runServer(int displayPipe, pid_t parent, const char* display, const char* glx)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(1);
        // -displayfd writes the chosen number to this descriptor once the server accepts clients.
        const int descriptor = ::dup2(displayPipe, 3);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (descriptor != 3 || ::fcntl(3, F_SETFD, 0) != 0 || quiet < 0)
            ::_exit(1);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        // The screen holds the window whole at its largest offered size (200 % with the advanced pane
        // open, 1472 x 764): checks read its pixels from the screen.
        ::execlp("Xvfb", "Xvfb", display, "-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp", glx,
                 "GLX", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }

    // Loads the GL driver the process's contexts will use (GLX picks it when it first meets the
    // display) and keeps it loaded, whichever window makes the contexts later.
    void loadGLDriver() const
    {
        Display* display = XOpenDisplay(name.c_str());
        if (display == nullptr)
            fail("can't connect to " + name);
        glXQueryExtensionsString(display, DefaultScreen(display));
        keepGLDriverLoaded();
        XCloseDisplay(display);
    }

    // ":" and the number Xvfb writes.
    static std::string readDisplayName(int descriptor)
    {
        const auto end = Clock::now() + startDeadline;
        std::string display(1, ':');
        for (;;)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0)
                fail("Xvfb did not report a display within the deadline");
            pollfd request{descriptor, POLLIN, 0};
            const int ready = ::poll(&request, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                continue;
            char c = 0;
            const ssize_t got = ::read(descriptor, &c, 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                fail("Xvfb ended without reporting a display (is it installed?)");
            if (c == '\n')
                break;
            display.push_back(c);
        }
        if (display.size() == 1)
            fail("Xvfb reported no display number");
        return display;
    }

    // Once it answers, the server gets the window-manager atoms a desktop has: JUCE sets some
    // properties under them without creating them first (and a fresh server has none of them).
    // They outlive this connection because the server never resets (-noreset).
    void waitUntilServerAnswers() const
    {
        const auto end = Clock::now() + startDeadline;
        while (Clock::now() < end)
        {
            if (Display* display = XOpenDisplay(name.c_str()))
            {
                for (const char* atom :
                     {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                      "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
                    XInternAtom(display, atom, False);
                XCloseDisplay(display);
                return;
            }
        }
        fail("Xvfb on " + name + " does not answer");
    }

    void stop()
    {
        endChildProcess(pid);
    }

    pid_t pid = -1;
};

XvfbServer& server()
{
    static XvfbServer instance;
    return instance;
}
} // namespace

void chooseTestServerGL(TestServerGL kind)
{
    if (serverStarted && kind != chosenGL)
        throw std::logic_error("test X server: its kind is chosen before it starts");
    chosenGL = kind;
}

const std::string& testDisplay()
{
    return server().name;
}

RGBAImage grabScreen(int x, int y, int width, int height)
{
    Display* display = XOpenDisplay(testDisplay().c_str());
    if (display == nullptr)
        fail("can't connect to " + testDisplay());
    const std::unique_ptr<Display, int (*)(Display*)> connection(display, XCloseDisplay);
    XImage* grabbed = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (grabbed == nullptr)
        fail("can't read the screen");
    RGBAImage image{width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
        {
            const unsigned long pixel = XGetPixel(grabbed, column, row);
            image.pixels.push_back({static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                    static_cast<std::uint8_t>(pixel), 255});
        }
    XDestroyImage(grabbed);
    return image;
}
