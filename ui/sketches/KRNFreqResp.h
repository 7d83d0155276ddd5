#pragma once

#include "platform/gfx/Path.h"
#include "ui/sketches/ColorHSL.h"
#include "ui/sketches/KRNSketch.h"
#include "vector/KRNTypes.h"

// A response curve in decibels over a logarithmic frequency axis, with a dashed reference line
// and a grid every 6 dB. It only displays: the owner computes curves on frequencies (the
// widget's grid), sets the dB range and hands each curve over with setCurve.
class KRNFreqResp : public KRNSketch
{
public:
    // resolution: grid points per unit of width; above 0 the curve is also smoothed.
    KRNFreqResp(int id, KRNRange<float> frequencyRange, float resolution);

    // pointCount values in dB, one per grid frequency; pixel positions use the current range.
    void setCurve(const float* curve);
    // Marks the reference line and the grid for a redraw when the range changed.
    void setRange(KRNRange<float> range);

    gfx::Path curvePath;
    bool curveValid = false;
    bool showGrid = false;
    bool showReferenceLine = true;
    unsigned pointCount = 0;
    SketchRGBA curveColour;
    SketchRGBA darkCurveColour;
    SketchRGBA gridColour;
    KRNRange<float> dbRange{-12.0f, 12.0f};
    float lineWidth = 2.0f;
    float referenceLevel = 0.0f;
    KRNArray<float> xPositions;
    KRNArray<float> frequencies;
    KRNArray<float> paddedCurve;
    KRNArray<float> drawnX;
    KRNArray<float> yValues;
    unsigned drawnCount = 0;
    unsigned kernelLength = 0;
    unsigned smoothingSpan = 1;
    KRNArray<float> kernel;

private:
    float levelY(float level) const;
    void drawReferenceLine(gfx::Canvas* canvas) const;
    void drawGrid(gfx::Canvas* canvas) const;
    void drawCurve(gfx::Canvas* canvas) const;
};
