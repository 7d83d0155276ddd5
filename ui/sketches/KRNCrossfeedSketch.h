#pragma once

#include "dsp/KRNBiquadResponse.h"
#include "ui/controls/SketchTransition.h"
#include "ui/sketches/KRNSketch.h"
#include "ui/sketches/SketchAudioParams.h"

#include <memory>

// Over the stereo field: how much of each channel the crossfeed sends to the other side at
// every frequency, as two mirrored curves from the edges (40 Hz at the bottom, 20 kHz at the
// top) with tinted areas between edges and curves. Shown while the Amount control has focus,
// fading in and out. OpenGL thread only.
class KRNCrossfeedSketch : public KRNSketch
{
public:
    KRNCrossfeedSketch(int id, const ZevSketchAudioParams& params);

    // Every frame: the Amount control has focus. A change starts the fade.
    void setHighlighted(bool on);
    // Amount in percent: starts the fade and recomputes the curves.
    void setAmount(float amountPercent);
    void startTransition();

    ZevSketchAudioParams audioParams;
    unsigned pointCount = 0;
    bool highlighted = false;
    float fade = 0.0f;
    float amount = 0.0f;
    KRNArray<float> frequencies;
    KRNArray<float> directMagnitude;
    KRNArray<float> crossMagnitude;
    KRNArray<float> leftX;
    KRNArray<float> rightX;
    KRNArray<float> y;
    SketchTransition transition;
    std::unique_ptr<KRNBiquadResponse> response;

private:
    void draw(gfx::Canvas* canvas);
    void stepTransition();
    // Magnitudes of one section on the grid, as floats into out.
    void evaluate(const KRNBiquadSection& section, KRNArray<float>& out);

    KRNArray<double> mMagnitude;
};
