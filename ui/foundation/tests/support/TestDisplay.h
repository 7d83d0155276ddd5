#pragma once

// The X server the window tests run on: an Xvfb of the test process's own, started on first use
// on a display number it picks itself (-displayfd), with GLX; GL renders in software through
// Mesa (LIBGL_ALWAYS_SOFTWARE=1), whose driver stays loaded from the start to the end of the
// process. DISPLAY points to it from then on. The server ends with the process. When no server
// answers before the deadline this throws, so the test fails.

#include "ui/foundation/tests/support/TestImages.h"

#include <string>

// The display name (":<number>"), once the server answers.
const std::string& testDisplay();

// The screen's pixels in the area, top row first, as the X server holds them.
RGBAImage grabScreen(int x, int y, int width, int height);
