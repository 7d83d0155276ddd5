#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNEasingFloat.h"

// How the unit's smoothed values move and are applied.

// The slope of gains and crossfade weights: a full step of 1 takes 0.15 s.
inline constexpr double kGainSlopePerSecond = 6.666666666666667;
// The time argument of every target change; the slope limit usually decides the length.
inline constexpr double kTargetTime = 0.25;

// Sets the maximum slope of value from a slope per second at its sample rate.
void setSlopePerSecond(KRNEasingFloat<double>& value, double perSecond);

// samples ×= the gain's rendered values: sample by sample while it ramps, otherwise its
// constant, and nothing at all while that constant is 1.
void applySmoothedGain(const KRNEasingFloat<double>& gain, double* samples, unsigned int n);
// The same on every channel of block.
void applySmoothedGain(const KRNEasingFloat<double>& gain, KRNArrayM<double>& block, unsigned int n);
