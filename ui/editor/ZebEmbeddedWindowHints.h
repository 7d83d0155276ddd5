#pragma once

#include <memory>

// A host that embeds the window through X (suil's X11-in-GTK wrapper, as jalv and other GTK hosts
// use it) sizes its own window from the size hints of the plug-in's X window: the smallest size
// from the minimum, the size it prefers from the base size, its first size where there is none.
// juce writes only the window's size there, again whenever it repaints after a pause, so such a
// host kept the largest size the window had had. Message thread.

namespace juce
{
class ComponentPeer;

// Keeps the minimum, maximum and base size in the hints of a window the user may not resize at the
// size juce last gave the window, on an X connection of its own that hears each change of them.
class ZebFixedSizeHints
{
public:
    ZebFixedSizeHints();
    ~ZebFixedSizeHints();
    ZebFixedSizeHints(const ZebFixedSizeHints&) = delete;
    ZebFixedSizeHints& operator=(const ZebFixedSizeHints&) = delete;

    // Follows the peer's window from now on (nothing for a window the user may resize) and brings
    // its hints to its present size.
    void follow(ComponentPeer& peer);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
} // namespace juce
