#include "ui/editor/ZebGLXErrors.h"

#include <X11/Xlib.h>

#include <atomic>
#include <mutex>

namespace
{
std::atomic<int> glxMajorOpcode{-1};
XErrorHandler previousHandler = nullptr;

int dropGLXErrors(Display* display, XErrorEvent* event)
{
    if (event->request_code == glxMajorOpcode.load())
        return 0;
    return previousHandler != nullptr ? previousHandler(display, event) : 0;
}
} // namespace

void ignoreGLXErrors()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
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
        previousHandler = XSetErrorHandler(dropGLXErrors);
    });
}
