// juce's X connection names the display; the window's hints are kept on a connection of our own.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ui/editor/ZebEmbeddedWindowHints.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
namespace
{
// Sets the minimum, maximum and base size to the size juce wrote (as the user-specified size, with
// each resize); false when they are that already or juce wrote none.
bool fixToSize(XSizeHints& hints)
{
    // Without this flag the width and height hold no size to copy.
    if ((hints.flags & USSize) == 0)
        return false;
    constexpr long fixed = PMinSize | PMaxSize | PBaseSize;
    const int w = hints.width;
    const int h = hints.height;
    // Returning false for settled hints also ends a loop: each write raises a PropertyNotify on
    // the connection that listens for them, and the second pass must find nothing left to write.
    if ((hints.flags & fixed) == fixed && hints.min_width == w && hints.max_width == w && hints.base_width == w &&
        hints.min_height == h && hints.max_height == h && hints.base_height == h)
        return false;
    hints.flags |= fixed;
    hints.min_width = hints.max_width = hints.base_width = w;
    hints.min_height = hints.max_height = hints.base_height = h;
    return true;
}
} // namespace

// Owns the display connection and its event callback, but not the window, which belongs to the
// peer.
struct ZebFixedSizeHints::Connection
{
    ::Display* display = nullptr;
    ::Window window = 0;
    Atom normalHints = None;

    ~Connection()
    {
        // Comes before the close, while the descriptor is still open; the callback holds a raw
        // pointer to this object and must not outlive it.
        LinuxEventLoop::unregisterFdCallback(XConnectionNumber(display));
        XCloseDisplay(display);
    }

    void fixHints() const
    {
        XSizeHints hints{};
        long supplied = 0;
        // A window without the property gives zero, and nothing is written.
        if (XGetWMNormalHints(display, window, &hints, &supplied) != 0 && fixToSize(hints))
            XSetWMNormalHints(display, window, &hints);
        XFlush(display);
    }

    void readEvents() const
    {
        bool hintsChanged = false;
        // Empties the queue before acting, so several changes in one batch cost a single
        // fixHints().
        while (XPending(display) > 0)
        {
            XEvent event{};
            XNextEvent(display, &event);
            hintsChanged = hintsChanged || (event.type == PropertyNotify && event.xproperty.window == window &&
                                            event.xproperty.atom == normalHints);
        }
        if (hintsChanged)
            fixHints();
    }
};

ZebFixedSizeHints::ZebFixedSizeHints() = default;

// Defined here, where Connection is a complete type that unique_ptr can delete.
ZebFixedSizeHints::~ZebFixedSizeHints() = default;

void ZebFixedSizeHints::follow(ComponentPeer& peer)
{
    if ((peer.getStyleFlags() & ComponentPeer::windowIsResizable) != 0)
        return;
    const auto window = reinterpret_cast<::Window>(peer.getNativeHandle());
    // For the same window the connection is kept and only the hints are brought up to date.
    if (connection == nullptr || connection->window != window)
    {
        XWindowSystem* system = XWindowSystem::getInstanceWithoutCreating();
        if (system == nullptr || system->getDisplay() == nullptr)
            return;
        ::Display* display = XOpenDisplay(XDisplayString(system->getDisplay()));
        if (display == nullptr)
            return;
        // The old connection goes only once the new display has opened; a failed open leaves it in
        // place.
        connection.reset();
        connection = std::make_unique<Connection>();
        connection->display = display;
        connection->window = window;
        connection->normalHints = XInternAtom(display, "WM_NORMAL_HINTS", False);
        // Event masks are kept per client, so this does not disturb what juce selected on the
        // window.
        XSelectInput(display, window, PropertyChangeMask);
        LinuxEventLoop::registerFdCallback(XConnectionNumber(display),
                                           [owner = connection.get()](int) { owner->readEvents(); });
    }
    // juce's own connection may not have sent the new size yet.
    {
        XWindowSystemUtilities::ScopedXLock lock;
        XFlush(XWindowSystem::getInstance()->getDisplay());
    }
    // The flush above does not wait for the server. Should the new size arrive after this read,
    // its PropertyNotify leads back here through readEvents().
    connection->fixHints();
}
} // namespace juce
