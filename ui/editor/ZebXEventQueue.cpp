// juce's own X connection and its handler of the connection's news.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ui/editor/ZebXEventQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>
// After juce's modules: the header is juce's own and needs theirs.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace juce
{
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
