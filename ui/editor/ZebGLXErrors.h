#pragma once

// A plug-in's X errors go to the host's error handler, and Xlib's default one ends the process.
// When the server cannot make the OpenGL context the window asks for (no 3.2 context, no such
// framebuffer configuration), its GLX request fails with an X error on the OpenGL thread; the
// window then paints in software, so that error must not end the host.

typedef struct _XDisplay Display;

// Installs, once per process, an X error handler that drops errors of GLX requests and hands
// every other error to the handler that was installed before. Message thread, before the window
// attaches its OpenGL context; nothing without an X server.
void ignoreGLXErrors();

// While it lives, every X error of requests on the connection is counted and dropped, whatever
// the request: for trying out on a connection of its own what juce will ask of the server. One at
// a time; the thread that owns the connection.
class ZebXErrorTrap
{
public:
    explicit ZebXErrorTrap(Display* display);
    ~ZebXErrorTrap();
    ZebXErrorTrap(const ZebXErrorTrap&) = delete;
    ZebXErrorTrap& operator=(const ZebXErrorTrap&) = delete;

    // Whether the server reported an error for a request sent since the trap was set or last asked
    // (waits for the server's answers).
    bool takeErrors();

private:
    Display* display;
};
