#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNRingBufferM.h"
#include "dsp/MeterData.h"
#include "ui/sketches/KRNSketch.h"
#include "ui/sketches/SketchAudioParams.h"
#include "ui/sketches/ColorHSL.h"

#include <memory>

// The stereo goniometer: the latest samples as dots, side (right minus left) across and mid
// (left plus right) up, scaled by an automatic gain, over a trail of earlier frames that fades
// and shrinks towards the centre. Runs on the OpenGL thread.
class KRNGoniometer : public KRNSketch
{
public:
    KRNGoniometer(int id, const ZevSketchAudioParams& audio);

    // Appends one meter message's stereo samples to the sample window; std::bad_cast for a
    // message of another type.
    void processMeterData(const MeterData& message);

    void update(float dt) override;
    void releaseGPUResources() override;
    bool mouseEvent(int, const juce::MouseEvent&, std::vector<SketchChange>&) override { return false; }
    void resetMeters() override;
    // Only the top 20 units of the area count as the widget.
    bool contains(float x, float y) const override;

    // The number of samples kept: the last 1/30 s in whole blocks.
    static unsigned windowLength(double sampleRate, unsigned blockSize);

    const ZevSketchAudioParams audio;
    const unsigned windowSize;
    KRNArray<float> xSamples, ySamples, points, negatedLeft, gain;
    float gainState = 0.5f;
    unsigned pointCount = 0;
    float axisStrokeWidth = 1.0f;
    SketchRGBA dotColour{1.0f, 1.0f, 1.0f, 1.0f};
    SketchRGBA axisColour{1.0f, 1.0f, 1.0f, 0.2f};
    SketchRGBA traceFillColour;
    float dotSize = 1.0f;
    float trailOpacity = 0.7f;
    int readPosition = 0;
    KRNRingBufferM<float> sampleWindow;
    KRNArrayM<float> staging;
    std::shared_ptr<const gfx::Image> previousTrace;
    bool silent = false;

private:
    void drawCrossHair(gfx::Canvas* canvas) const;
    void drawTrace(gfx::Canvas* canvas);
};
