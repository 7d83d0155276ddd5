/*
 * Filters X errors through one process-wide handler. Errors on a trapped display are counted and
 * dropped, other errors of GLX requests are dropped, and the rest go to the handler found at
 * installation.
 */
#include "ui/editor/ZebGLXErrors.h"

#include <X11/Xlib.h>

#include <atomic>
#include <mutex>

namespace
{
// No request code is negative, so nothing matches until the opcode is known.
std::atomic<int> glxMajorOpcode{-1};
std::atomic<Display*> trappedDisplay{nullptr};
std::atomic<int> trappedErrors{0};
XErrorHandler previousHandler = nullptr;

int dropGLXErrors(Display* display, XErrorEvent* event)
{
    if (display == trappedDisplay.load())
    {
        trappedErrors.fetch_add(1);
        return 0;
    }
    if (event->request_code == glxMajorOpcode.load())
        return 0;
    return previousHandler != nullptr ? previousHandler(display, event) : 0;
}

void installHandler()
{
    static std::once_flag installed;
    // Installing twice would save this handler as its own predecessor and make it call itself
    // without end.
    std::call_once(installed, [] { previousHandler = XSetErrorHandler(dropGLXErrors); });
}
} // namespace

void ignoreGLXErrors()
{
    static std::once_flag found;
    std::call_once(found, [] {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr)
            return;
        int opcode = 0;
        int firstEvent = 0;
        int firstError = 0;
        const bool hasGLX = XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError) != 0;
        XCloseDisplay(display);
        if (!hasGLX)
            return;
        glxMajorOpcode = opcode;
        installHandler();
    });
}

ZebXErrorTrap::ZebXErrorTrap(Display* display_) : display(display_)
{
    installHandler();
    // Errors of requests sent earlier arrive before the trap is set and are not counted.
    XSync(display, False);
    trappedErrors = 0;
    trappedDisplay = display;
}

ZebXErrorTrap::~ZebXErrorTrap()
{
    // Late errors must still arrive while the trap is set.
    XSync(display, False);
    trappedDisplay = nullptr;
}

bool ZebXErrorTrap::takeErrors()
{
    XSync(display, False);
    return trappedErrors.exchange(0) != 0;
}
