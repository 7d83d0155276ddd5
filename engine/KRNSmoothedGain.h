#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNEasingFloat.h"

// How the engine's smoothed values move and are applied.

// The slope of gains and crossfade weights: a full step of 1 takes 0.15 s.
inline constexpr double kGainSlopePerSecond = 6.666666666666667;
// The time argument of every target change; the slope limit usually decides the length.
inline constexpr double kTargetTime = 0.25;

// Sets the maximum slope of value from a slope per second at its sample rate.
template <typename T>
void setSlopePerSecond(KRNEasingFloat<T>& value, double perSecond);

// samples ×= the gain's rendered values: sample by sample while it ramps, otherwise its
// constant, and nothing at all while that constant is 1.
template <typename T>
void applySmoothedGain(const KRNEasingFloat<T>& gain, T* samples, unsigned int n);
// The same on every channel of block.
template <typename T>
void applySmoothedGain(const KRNEasingFloat<T>& gain, KRNArrayM<T>& block, unsigned int n);
