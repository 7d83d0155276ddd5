#include "ui/foundation/tests/support/XWindowManager.h"

#include "testing/Deadlines.h"
#include "ui/foundation/tests/support/ChildProcess.h"
#include "ui/foundation/tests/support/TestDisplay.h"

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
// As Xvfb's start: a loaded machine may take its time.
constexpr auto startDeadline = std::chrono::seconds(30);

using Connection = std::unique_ptr<Display, int (*)(Display*)>;

Connection connect()
{
    Display* display = XOpenDisplay(testDisplay().c_str());
    if (display == nullptr)
        throw std::runtime_error("XWindowManager: can't connect to " + testDisplay());
    return {display, XCloseDisplay};
}

// Whether a window manager holds screen 0's selection (ICCCM's WM_S0).
bool windowManagerRuns()
{
    const Connection display = connect();
    return XGetSelectionOwner(display.get(), XInternAtom(display.get(), "WM_S0", False)) != None;
}

// Whether the window manager has taken over the windows that were there (it lists them on the
// root window then, none or some): it manages every window mapped from then on.
bool windowManagerManages()
{
    const Connection display = connect();
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    const Atom clientList = XInternAtom(display.get(), "_NET_CLIENT_LIST", False);
    const bool read = XGetWindowProperty(display.get(), DefaultRootWindow(display.get()), clientList, 0, 0, False,
                                         AnyPropertyType, &type, &format, &items, &left, &data) == Success;
    if (data != nullptr)
        XFree(data);
    return read && type != None;
}
} // namespace

XWindowManager::XWindowManager()
{
    if (windowManagerRuns())
        throw std::logic_error("XWindowManager: a window manager already runs");
    // The window manager's themes are in the system's data folders, which a test's isolated home
    // hides. On DISPLAY, the test's server. No session: the window manager alone, with its
    // default bindings.
    pid = startChildProcess({"openbox", "--sm-disable"}, {"XDG_DATA_DIRS=/usr/local/share:/usr/share"}, true);
    if (!pollUntil([] { return windowManagerRuns() && windowManagerManages(); }, startDeadline))
    {
        stop();
        throw std::runtime_error("XWindowManager: openbox did not take the screen (is it installed?)");
    }
}

XWindowManager::~XWindowManager()
{
    stop();
}

void XWindowManager::stop()
{
    if (pid <= 0)
        return;
    endChildProcess(pid);
    pollUntil([] { return !windowManagerRuns(); });
}
