#include "ui/foundation/tests/support/TestDisplay.h"

#include "ui/foundation/tests/support/GLDriverResidency.h"
#include "ui/foundation/tests/support/XvfbProcess.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
TestServerGL chosenGL = TestServerGL::softwareRasteriser;
bool serverStarted = false;

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error("test X server: " + what);
}

// Xvfb, from the start to the end of the test process, and the process's environment for it.
class XvfbServer
{
public:
    XvfbServer() : process(chosenGL != TestServerGL::withoutGLX)
    {
        ::setenv("DISPLAY", process.name().c_str(), 1);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (chosenGL == TestServerGL::withoutGLDriver)
            ::setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
#if defined(__SANITIZE_THREAD__)
        // llvmpipe's rasteriser threads and its shader cache's writer thread synchronise inside
        // the driver, which the thread sanitizer cannot see (the driver is not instrumented) and
        // reports as races of the driver's own; without them the driver rasterises on the calling
        // thread and compiles every shader anew.
        ::setenv("LP_NUM_THREADS", "0", 1);
        ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
#endif
        if (chosenGL != TestServerGL::withoutGLX)
            loadGLDriver();
    }

    const std::string& name() const
    {
        return process.name();
    }

private:
    // Loads the GL driver the process's contexts will use (GLX picks it when it first meets the
    // display) and keeps it loaded, whichever window makes the contexts later.
    void loadGLDriver() const
    {
        Display* display = XOpenDisplay(name().c_str());
        if (display == nullptr)
            fail("can't connect to " + name());
        glXQueryExtensionsString(display, DefaultScreen(display));
        keepGLDriverLoaded();
        XCloseDisplay(display);
    }

    XvfbProcess process;
};

XvfbServer& server()
{
    serverStarted = true;
    static XvfbServer instance;
    return instance;
}
} // namespace

void chooseTestServerGL(TestServerGL kind)
{
    if (serverStarted && kind != chosenGL)
        throw std::logic_error("test X server: its kind is chosen before it starts");
    chosenGL = kind;
}

const std::string& testDisplay()
{
    return server().name();
}

RGBAImage grabScreen(int x, int y, int width, int height, const std::string& displayName)
{
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr)
        fail("can't connect to " + displayName);
    const std::unique_ptr<Display, int (*)(Display*)> connection(display, XCloseDisplay);
    XImage* grabbed = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (grabbed == nullptr)
        fail("can't read the screen");
    RGBAImage image{width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
        {
            const unsigned long pixel = XGetPixel(grabbed, column, row);
            image.pixels.push_back({static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                    static_cast<std::uint8_t>(pixel), 255});
        }
    XDestroyImage(grabbed);
    return image;
}
