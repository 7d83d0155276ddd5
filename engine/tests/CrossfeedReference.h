#pragma once

// The crossfeed as its formulas describe it, written out for the tests: amount law, cross
// shelf, normalisation, interaural delay.
#include "testing/BiquadReference.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace crossfeed_ref
{
// g = min(amount/100, 1)^0.8518310380901359.
inline double amountGain(double percent)
{
    return std::pow(std::min(percent / 100.0, 1.0), 0.8518310380901359);
}

// −16 dB up to 100 %, rising linearly to −12 dB at 150 %.
inline double shelfGainDb(double percent)
{
    return std::clamp(-16.0 + (percent - 100.0) * 4.0 / 50.0, -16.0, -12.0);
}

inline KRNBiquadSection crossShelf(double percent, double sampleRate)
{
    return biquad_ref::cookbook(biquad_ref::Cookbook::HighShelf, sampleRate, 1335.0, shelfGainDb(percent),
                                0.3535533905932738);
}

// (1 + g)^(−1/√2).
inline double normalisation(double g)
{
    return std::pow(1.0 + g, -1.0 / std::sqrt(2.0));
}

// The gain of the direct path and of the cross path at a frequency, one channel driven.
inline double ipsilateralGain(double percent, double frequency, double sampleRate)
{
    const double g = amountGain(percent);
    const std::complex<double> shelf = biquad_ref::response(crossShelf(percent, sampleRate), frequency, sampleRate);
    return normalisation(g) * std::abs((1.0 + g) - g * shelf);
}

inline double contralateralGain(double percent, double frequency, double sampleRate)
{
    const double g = amountGain(percent);
    return normalisation(g) * g *
           std::abs(biquad_ref::response(crossShelf(percent, sampleRate), frequency, sampleRate));
}

// D = (sin θ + θ) · fs · 0.093 / 344 with θ half the speaker angle in radians.
inline double interauralDelay(double angleDegrees, double sampleRate)
{
    const double theta = angleDegrees * biquad_ref::kPi / 360.0;
    return (std::sin(theta) + theta) * sampleRate * 0.093 / 344.0;
}

// A section run sample by sample in direct form I.
inline std::vector<double> filter(const KRNBiquadSection& s, const std::vector<double>& x)
{
    std::vector<double> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        y[i] = (s.b0 * x[i] + s.b1 * x1 + s.b2 * x2 - s.a1 * y1 - s.a2 * y2) / s.a0;
        x2 = x1;
        x1 = x[i];
        y2 = y1;
        y1 = y[i];
    }
    return y;
}
} // namespace crossfeed_ref
