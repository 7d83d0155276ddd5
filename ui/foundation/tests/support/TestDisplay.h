#pragma once

// The X server the window tests run on: an Xvfb of the test process's own, started on first use
// on a display number it picks itself (-displayfd), with GLX unless chosen otherwise; GL renders in
// software through Mesa (LIBGL_ALWAYS_SOFTWARE=1), whose driver stays loaded from the start to the
// end of the process. DISPLAY points to it from then on. The server ends with the process. When no
// server answers before the deadline this throws, so the test fails.

#include "ui/foundation/tests/support/TestImages.h"

#include <string>

// How the server and the process offer OpenGL: Mesa's software rasteriser; no GLX on the server
// (as many remote desktops and VNC servers); or GLX on the server but no client driver to load
// (LIBGL_DRIVERS_PATH names a folder without one), as on a machine without Mesa's drivers.
enum class TestServerGL
{
    softwareRasteriser,
    withoutGLX,
    withoutGLDriver,
};

// Chooses the server's kind before it starts; throws once a server of another kind runs.
void chooseTestServerGL(TestServerGL kind);

// The display name (":<number>"), once the server answers.
const std::string& testDisplay();

// The screen's pixels in the area, top row first, as the X server holds them (the test's, or
// another server by its display name).
RGBAImage grabScreen(int x, int y, int width, int height, const std::string& displayName = testDisplay());
