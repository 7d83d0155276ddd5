// juce's own X connection and its handler of the connection's news.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ui/editor/ZebXEventQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>
// After juce's modules: the header is juce's own and needs theirs.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <utility>

namespace juce
{
namespace
{
// XCheckIfEvent's test: notes a FocusIn of the window and takes nothing out of the queue.
Bool notesFocusIn(::Display*, XEvent* event, XPointer found)
{
    auto* search = reinterpret_cast<std::pair<::Window, bool>*>(found);
    if (event->type == FocusIn && event->xfocus.window == search->first)
        search->second = true;
    return False;
}
} // namespace

bool focusInQueued(ComponentPeer& peer)
{
    XWindowSystem* system = XWindowSystem::getInstanceWithoutCreating();
    if (system == nullptr || system->getDisplay() == nullptr)
        return false;
    ::Display* display = system->getDisplay();
    std::pair<::Window, bool> search{reinterpret_cast<::Window>(peer.getNativeHandle()), false};
    XWindowSystemUtilities::ScopedXLock lock;
    X11Symbols::getInstance()->xEventsQueued(display, QueuedAfterReading);
    XEvent unused;
    XCheckIfEvent(display, &unused, notesFocusIn, reinterpret_cast<XPointer>(&search));
    return search.second;
}

void handleQueuedXEvents()
{
    XWindowSystem* system = XWindowSystem::getInstanceWithoutCreating();
    if (system == nullptr || system->getDisplay() == nullptr)
        return;
    ::Display* display = system->getDisplay();
    int queued = 0;
    int connection = -1;
    {
        XWindowSystemUtilities::ScopedXLock lock;
        queued = X11Symbols::getInstance()->xEventsQueued(display, QueuedAlready);
        connection = X11Symbols::getInstance()->xConnectionNumber(display);
    }
    if (queued > 0)
        LinuxEventLoopInternal::invokeEventLoopCallbackForFd(connection);
}
} // namespace juce
