#pragma once

// An Xvfb process of the test's own, on a display number it picks itself (-displayfd), with a
// 1600 × 1200 screen, with or without GLX; it ends with its object, or when the test ends it (as
// a session's end or a dropped ssh -X link takes an X server from its clients). When no server
// answers before the deadline this throws, so the test fails.

#include <string>
#include <sys/types.h>

class XvfbProcess
{
public:
    explicit XvfbProcess(bool withGLX);
    ~XvfbProcess();
    XvfbProcess(const XvfbProcess&) = delete;
    XvfbProcess& operator=(const XvfbProcess&) = delete;

    // The display name (":<number>").
    const std::string& name() const { return display; }
    // Ends the server (SIGTERM) and waits until it has ended.
    void end();

private:
    void start(int number, bool withGLX);

    std::string display;
    pid_t pid = -1;
};
