#pragma once

// Painting into memory for the drawing tests: the pixels as the tests look at them, and the
// screenshot of a paint written under the build's test output.

#include "platform/gfx/tests/Raster.h"

#include <string>

struct InkBox
{
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    bool empty = true;
};

// The box of every pixel whose alpha is above the threshold.
InkBox inkBox(const gfxtest::Raster& raster, unsigned alphaThreshold = 0);

// Writes the raster over an opaque backdrop as "<test>[-suffix].png" under the controls' test
// output; returns the path.
std::string saveScreenshot(const gfxtest::Raster& raster, const std::string& suffix = {},
                           gfx::Color backdrop = 0xffffffff);
