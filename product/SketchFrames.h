#pragma once

// The frames the visualisation areas are shown in: the inside of the edge that the panel artwork
// draws around each area (the stereo field's screen, the output card). A widget's drawing is
// clipped to its area's frame, so nothing it draws lies over the edge or beyond it.

#include "product/CanvasTypes.h"

#include <cstdint>
#include <optional>

struct SketchFrame
{
    // Canvas units.
    CanvasRect rect;
    float cornerRadius = 0.0f;
};

// The frame of the area with the sketch id; none for an area drawn without one.
std::optional<SketchFrame> sketchFrame(std::int32_t sketchId);
