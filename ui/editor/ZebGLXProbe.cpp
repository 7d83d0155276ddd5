#include "ui/editor/ZebGLXProbe.h"

#include "ui/editor/ZebEditorRules.h"
#include "ui/editor/ZebGLXErrors.h"

#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <memory>

namespace
{
// What the window asks of the server: 8 bits a channel with alpha, a 16-bit depth buffer, double
// buffered; without multisampling, which the window drops when no such configuration exists.
// clang-format off
constexpr int framebufferAttributes[] = {
    GLX_RENDER_TYPE, GLX_RGBA_BIT,
    GLX_DOUBLEBUFFER, True,
    GLX_RED_SIZE, 8,
    GLX_GREEN_SIZE, 8,
    GLX_BLUE_SIZE, 8,
    GLX_ALPHA_SIZE, 8,
    GLX_DEPTH_SIZE, 16,
    None};

constexpr int coreContextAttributes[] = {
    GLX_CONTEXT_MAJOR_VERSION_ARB, 3,
    GLX_CONTEXT_MINOR_VERSION_ARB, 2,
    GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_CORE_PROFILE_BIT_ARB,
    None};
// clang-format on

// As juce makes it: a 3.2 core context, else one of the old kind (whose version the window reads
// on its first frame). The refusal of the first is no fault of the second.
GLXContext createContext(Display* display, GLXFBConfig config, ZebXErrorTrap& trap)
{
    const auto createAttribs = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    GLXContext context = nullptr;
    if (createAttribs != nullptr)
    {
        context = createAttribs(display, config, nullptr, True, coreContextAttributes);
        if (context == nullptr)
            trap.takeErrors();
    }
    if (context == nullptr)
        context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    return context;
}

// Made current on an unmapped window of the configuration's visual, as juce's is on its own.
bool versionReadable(Display* display, GLXFBConfig config, GLXContext context, ZebXErrorTrap& trap)
{
    const std::unique_ptr<XVisualInfo, int (*)(void*)> visual(glXGetVisualFromFBConfig(display, config), XFree);
    if (visual == nullptr)
        return false;
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes attributes{};
    attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    const Window window = XCreateWindow(display, root, 0, 0, 1, 1, 0, visual->depth, InputOutput, visual->visual,
                                        CWBorderPixel | CWColormap, &attributes);
    // A host may have a context of its own current on this thread: it is made current again.
    Display* const hostDisplay = glXGetCurrentDisplay();
    const GLXContext hostContext = glXGetCurrentContext();
    const GLXDrawable hostDraw = glXGetCurrentDrawable();
    const GLXDrawable hostRead = glXGetCurrentReadDrawable();
    bool readable = false;
    if (!trap.takeErrors() && glXMakeCurrent(display, window, context) && !trap.takeErrors())
    {
        readable = ZebEditorRules::meetsRequiredGLVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION)), true);
        if (hostContext != nullptr)
            glXMakeContextCurrent(hostDisplay, hostDraw, hostRead, hostContext);
        else
            glXMakeCurrent(display, None, nullptr);
    }
    XDestroyWindow(display, window);
    XFreeColormap(display, attributes.colormap);
    return readable;
}

bool probe()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const std::unique_ptr<Display, int (*)(Display*)> connection(display, XCloseDisplay);
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError) == 0)
        return false;

    ZebXErrorTrap trap(display);
    int count = 0;
    const std::unique_ptr<GLXFBConfig, int (*)(void*)> configs(
        glXChooseFBConfig(display, DefaultScreen(display), framebufferAttributes, &count), XFree);
    if (configs == nullptr || count == 0)
        return false;
    const GLXContext context = createContext(display, configs.get()[0], trap);
    if (context == nullptr)
        return false;
    const bool usable = !trap.takeErrors() && versionReadable(display, configs.get()[0], context, trap);
    glXDestroyContext(display, context);
    return usable && !trap.takeErrors();
}
} // namespace

bool openGLContextCanBeMade()
{
    static const bool canBeMade = probe();
    return canBeMade;
}
