#pragma once

// What the window tests change in every window they open, for Mesa's software rasteriser on a
// virtual X server. Read once from the environment (ZEB_FORCE_SOFTWARE_RENDERING=1,
// ZEB_OPENGL_ON_SOFTWARE_RASTERISER=1, ZEB_SKETCH_FRAME_BUDGET_MS=<milliseconds>); a test program
// may also set them before it opens a window. Message thread.
struct ZebEditorTestSwitches
{
    // The window paints in software (render mode 1) without trying OpenGL.
    bool forceSoftwareRendering = false;
    // The window draws through OpenGL even on a software rasteriser, so that tests on Mesa's can
    // reach the OpenGL road.
    bool openGLOnSoftwareRasteriser = false;
    // A visualisation whose smoothed render time reaches this many milliseconds skips frames.
    float sketchFrameBudgetMs = 4.1666665f;
};

ZebEditorTestSwitches& editorTestSwitches();
