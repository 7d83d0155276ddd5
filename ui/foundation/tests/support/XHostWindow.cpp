/*
 * Creates and maps a plain black X window, then holds the constructor back until the server
 * reports it viewable, so that its handle can be used at once. The connection opened first also
 * serves the later coordinate queries and is closed last, after the window is destroyed.
 */
#include "ui/foundation/tests/support/XHostWindow.h"

#include "testing/Deadlines.h"
#include "ui/foundation/tests/support/TestDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace
{
Display* openDisplay()
{
    Display* display = XOpenDisplay(testDisplay().c_str());
    if (display == nullptr)
        throw std::runtime_error("XHostWindow: can't connect to " + testDisplay());
    return display;
}
} // namespace

XHostWindow::XHostWindow(juce::Rectangle<int> area) : display(openDisplay())
{
    const int screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), area.getX(), area.getY(),
                                 static_cast<unsigned>(area.getWidth()), static_cast<unsigned>(area.getHeight()), 0,
                                 BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, window, "Host");
    // Where the window manager places it: where asked.
    XSizeHints hints{};
    hints.flags = USPosition | PPosition;
    hints.x = area.getX();
    hints.y = area.getY();
    XSetWMNormalHints(display, window, &hints);
    XMapWindow(display, window);
    XSync(display, False);
    // The sync only proves that the server got the request; a window manager may map the window
    // later, hence the polling.
    const bool viewable = pollUntil([this] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
    });
    if (!viewable)
    {
        // The destructor does not run for a constructor that throws.
        XDestroyWindow(display, window);
        XCloseDisplay(display);
        throw std::runtime_error("XHostWindow: the window was not mapped");
    }
}

XHostWindow::~XHostWindow()
{
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

juce::Point<int> XHostWindow::screenPosition(XWindowHandle of) const
{
    int x = 0, y = 0;
    Window child = 0;
    // The window's own origin in root coordinates: the offsets of its parents, such as a window
    // manager's frame, are included.
    XTranslateCoordinates(display, of, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y};
}
