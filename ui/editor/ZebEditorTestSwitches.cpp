/*
 * Fills the switches from the environment on the first call and hands every caller the same
 * changeable object, so later changes to the environment have no effect.
 */
#include "ui/editor/ZebEditorTestSwitches.h"

#include <cstdlib>
#include <string>

ZebEditorTestSwitches& editorTestSwitches()
{
    static ZebEditorTestSwitches switches = [] {
        ZebEditorTestSwitches read;
        // Only the exact text "1" turns the switch on.
        if (const char* force = std::getenv("ZEB_FORCE_SOFTWARE_RENDERING"))
            read.forceSoftwareRendering = std::string(force) == "1";
        if (const char* gl = std::getenv("ZEB_OPENGL_ON_SOFTWARE_RASTERISER"))
            read.openGLOnSoftwareRasteriser = std::string(gl) == "1";
        if (const char* budget = std::getenv("ZEB_SKETCH_FRAME_BUDGET_MS"))
            read.sketchFrameBudgetMs = std::strtof(budget, nullptr);
        return read;
    }();
    return switches;
}
