#pragma once

#include "ui/sketches/KRNSketch.h"

#include <vector>

// The stereo-field display's static frame of reference: frequency grid lines and labels on the
// stereoscope's logarithmic axis (40 Hz at the bottom, 20 kHz at the top) and a dashed centre
// line. One layer, drawn once and again on a full render.
class KRNStereoscopeBackground : public KRNSketch
{
public:
    explicit KRNStereoscopeBackground(int id);
};

struct StereoscopeTick
{
    float frequency;
    // Sketch units from the top, on a pixel centre.
    float y;
    const char* label;
    // A power of ten: labelled on both sides with a grid line between.
    bool major;
};

// The labelled frequencies whose tick lies within an area h units high, low to high.
std::vector<StereoscopeTick> stereoscopeTicks(float h);

// Draws the background of an area h units high inside its frame (area coordinates), in the
// colours of the theme: the labels stand inside the frame's sides, and a tick whose label the
// frame's top or bottom would cut is left out.
void drawStereoscopeBackground(gfx::Canvas* canvas, float h, const gfx::Rect& frame, bool darkColours);
