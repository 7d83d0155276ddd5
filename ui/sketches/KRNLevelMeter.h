#pragma once

#include "dsp/MeterData.h"
#include "ui/sketches/ColorHSL.h"
#include "ui/sketches/KRNSketch.h"

#include <array>

// The output level bar inside the value area of the control its area displays: the peak of
// each meter message with fast attack and slow release, tinted towards the peak colour for a
// while after the signal reached 0 dBFS. OpenGL thread only.
class KRNLevelMeter : public KRNSketch
{
public:
    enum class ColorPreset
    {
        monochrome = 0,
    };

    KRNLevelMeter(int id, ColorPreset preset);

    // Takes the peak of one SharedMeterTypes::KRNAudioBufferMeter<float> (std::bad_cast for any
    // other message) as the target level.
    void processMeterData(const MeterData& data);
    void update(float dt) override;
    void resetMeters() override;

    float rangeLow = 0.0f;
    float rangeHigh = 1.0f;
    float barThickness = 8.0f;
    float targetLevel = 0.0f;
    float currentLevel = 0.0f;
    float peakIndicator = 0.0f;
    float displayValue = 0.0f;
    // Low, high and peak for light colours, then the same for dark colours.
    std::array<SketchRGBA, 6> colours{};
    float attackTime = 10.0f;
    float releaseTime = 250.0f;

private:
    // What the bar shows: its height in steps of 1/1024 canvas unit, finer than a shade of a pixel
    // at any window size, and its colour while it has a height.
    struct Look
    {
        long steps = -1;
        gfx::Color colour = 0;
        bool operator==(const Look&) const = default;
    };

    float filledHeight() const;
    gfx::Color barColour() const;
    Look look() const;
    void drawBar(gfx::Canvas* canvas) const;

    // The look the layer was last marked for: a frame that keeps it draws nothing new.
    Look markedLook;
};
