#include "ui/foundation/tests/support/XvfbProcess.h"

#include "ui/foundation/tests/support/ChildProcess.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr auto startDeadline = std::chrono::seconds(30);

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error("test X server: " + what);
}

// In the child: only calls that are safe after fork, then Xvfb in its place.
[[noreturn]] void runServer(int displayPipe, pid_t parent, const char* display, const char* glx)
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
    ::execlp("Xvfb", "Xvfb", display, "-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp", glx, "GLX",
             "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
}

// ":" and the number Xvfb writes.
std::string readDisplayName(int descriptor)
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
void waitUntilServerAnswers(const std::string& name)
{
    const auto end = Clock::now() + startDeadline;
    while (Clock::now() < end)
    {
        if (Display* display = XOpenDisplay(name.c_str()))
        {
            for (const char* atom :
                 {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
                  "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
                XInternAtom(display, atom, False);
            XCloseDisplay(display);
            return;
        }
    }
    fail("Xvfb on " + name + " does not answer");
}
} // namespace

// Displays from 100 up: a program that finds no DISPLAY talks to ":0" (JUCE does), and a test
// program running beside this one must never find this short-lived server there.
XvfbProcess::XvfbProcess(bool withGLX)
{
    const int first = 100 + static_cast<int>(::getpid() % 400);
    for (int number = first;; ++number)
    {
        try
        {
            start(number, withGLX);
            return;
        }
        catch (const std::runtime_error&)
        {
            // Taken by another server: the next number, a few times.
            if (number - first >= 20)
                throw;
        }
    }
}

XvfbProcess::~XvfbProcess()
{
    end();
}

void XvfbProcess::end()
{
    endChildProcess(pid);
}

void XvfbProcess::start(int number, bool withGLX)
{
    // Formatted before the fork: the child may only make calls that are safe after it.
    std::string name = std::to_string(number);
    name.insert(name.begin(), ':');
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        fail("no pipe");
    const pid_t parent = ::getpid();
    pid = ::fork();
    if (pid < 0)
        fail("can't fork");
    if (pid == 0)
        runServer(pipeEnds[1], parent, name.c_str(), withGLX ? "+extension" : "-extension");
    ::close(pipeEnds[1]);
    try
    {
        display = readDisplayName(pipeEnds[0]);
    }
    catch (...)
    {
        ::close(pipeEnds[0]);
        end();
        throw;
    }
    ::close(pipeEnds[0]);
    waitUntilServerAnswers(display);
}
