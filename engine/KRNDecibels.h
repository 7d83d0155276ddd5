#pragma once

#include <cmath>

// Decibels and amplitudes: amplitude = exp(dB × ln 10 / 20), dB = 20 / ln 10 × ln(amplitude).
inline constexpr double kNepersPerDecibel = 0.11512925464970228;
inline constexpr double kDecibelsPerNeper = 8.685889638065037;

inline double gainFromDecibels(double decibels)
{
    return std::exp(decibels * kNepersPerDecibel);
}
