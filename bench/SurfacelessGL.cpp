/*
 * Builds one EGL context with no window or pixel surface behind it, held in a function-local
 * static, so the first call does the work and later calls return at once. Callers must bring a
 * framebuffer object to draw into.
 */
#include "bench/SurfacelessGL.h"

#include "ui/foundation/ZebGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>
#include <stdexcept>

namespace
{
class SurfacelessContext
{
public:
    SurfacelessContext()
    {
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE ||
            eglBindAPI(EGL_OPENGL_API) != EGL_TRUE)
            throw std::runtime_error("no surfaceless EGL display");
        const EGLint attributes[] = {
            EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context == EGL_NO_CONTEXT || eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE)
            throw std::runtime_error("no OpenGL 3.3 core context");
        juce::gl::loadFunctions();
    }

    ~SurfacelessContext()
    {
        // Unbound first, since EGL defers destroying a context that is still current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        eglTerminate(display);
    }

private:
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};
} // namespace

void makeSurfacelessContextCurrent()
{
    static const SurfacelessContext context;
}
