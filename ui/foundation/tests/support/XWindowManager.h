#pragma once

// A window manager on the test's X server, as on a desktop: openbox, started by the test and
// ended with it. It manages the top-level windows mapped after it is ready and focuses a window
// on every click into it, as desktops do. The test server has none otherwise.

#include <sys/types.h>

class XWindowManager
{
public:
    // Starts openbox and waits until it owns the screen's window-manager selection; throws when
    // it does not by the deadline (is it installed?).
    XWindowManager();
    // Ends it and waits until the selection is free again.
    ~XWindowManager();
    XWindowManager(const XWindowManager&) = delete;
    XWindowManager& operator=(const XWindowManager&) = delete;

private:
    void stop();

    pid_t pid = -1;
};
