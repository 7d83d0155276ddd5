#pragma once

// juce handles the events of its X connection when the connection has news. Xlib also reads the
// events waiting on the connection whenever juce makes a round trip outside that handling, as it
// does when it waits for its image puts to complete: those events then wait in Xlib's queue for
// the next news, which a window at rest may not get for long. The exposure of what a closed menu
// covered is one of them. Message thread.

namespace juce
{
class ComponentPeer;

// Has juce handle the events Xlib has queued for it, if any.
void handleQueuedXEvents();
// Whether the X server told the peer's window that it took the input focus and juce has yet to
// handle that event (it waits in Xlib's queue or on the connection).
bool focusInQueued(ComponentPeer& peer);
} // namespace juce
