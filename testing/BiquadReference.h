#pragma once

// Textbook references for the filter tests: the direct evaluation of a section's transfer
// function on the unit circle, and the audio-EQ cookbook's second-order designs.
#include "dsp/KRNBiquadDesign.h"

#include <cmath>
#include <complex>
#include <vector>

namespace biquad_ref
{
constexpr double kPi = 3.14159265358979323846;

// H(e^{jw}) of one section, w = 2π·f/fs.
inline std::complex<double> response(const KRNBiquadSection& s, double frequency, double sampleRate)
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * frequency / sampleRate);
    const std::complex<double> z2 = z1 * z1;
    return (s.b0 + s.b1 * z1 + s.b2 * z2) / (s.a0 + s.a1 * z1 + s.a2 * z2);
}

inline std::complex<double> response(const std::vector<KRNBiquadSection>& sections, unsigned int count,
                                     double frequency, double sampleRate)
{
    std::complex<double> h = 1.0;
    for (unsigned int i = 0; i < count; ++i)
        h *= response(sections[i], frequency, sampleRate);
    return h;
}

// |H| of a cascade in long double, a reference finer than the double arithmetic under test,
// with the condition of evaluating it in double: the sum over the polynomials of
// (|p0| + |p1| + |p2|) / |p0 + p1·z⁻¹ + p2·z⁻²|, the loss to cancellation near a zero or pole.
struct PreciseMagnitude
{
    double magnitude;
    double condition;
};

inline PreciseMagnitude preciseMagnitude(const std::vector<KRNBiquadSection>& sections, unsigned int count,
                                         double frequency, double sampleRate)
{
    using C = std::complex<long double>;
    const C z1 = std::polar(1.0L, -2.0L * 3.141592653589793238462643383279503L * frequency / sampleRate);
    const C z2 = z1 * z1;
    long double magnitude = 1.0L;
    long double condition = 0.0L;
    for (unsigned int i = 0; i < count; ++i)
    {
        const KRNBiquadSection& s = sections[i];
        const long double num = std::abs(C(s.b0) + C(s.b1) * z1 + C(s.b2) * z2);
        const long double den = std::abs(C(s.a0) + C(s.a1) * z1 + C(s.a2) * z2);
        magnitude *= num / den;
        condition += (std::fabs(s.b0) + std::fabs(s.b1) + std::fabs(s.b2)) / num;
        condition += (std::fabs(s.a0) + std::fabs(s.a1) + std::fabs(s.a2)) / den;
    }
    return {double(magnitude), double(condition)};
}

inline double magnitudeDb(const std::vector<KRNBiquadSection>& sections, unsigned int count, double frequency,
                          double sampleRate)
{
    return 20.0 * std::log10(std::abs(response(sections, count, frequency, sampleRate)));
}

// The section divided by a0, so that designs of different scale compare.
inline KRNBiquadSection normalised(const KRNBiquadSection& s)
{
    return {s.b0 / s.a0, s.b1 / s.a0, s.b2 / s.a0, 1.0, s.a1 / s.a0, s.a2 / s.a0};
}

// The cookbook's designs (w0 = 2π·f0/fs, alpha = sin w0 / 2Q), written out here on purpose.
enum class Cookbook
{
    LowPass,
    HighPass,
    BandPassPeakGain0dB,
    Notch,
    Peaking,
    LowShelf,
    HighShelf,
};

inline KRNBiquadSection cookbook(Cookbook kind, double fs, double f0, double dbGain, double qOrSlope)
{
    const double w0 = 2.0 * kPi * f0 / fs;
    const double cw = std::cos(w0);
    const double sw = std::sin(w0);
    const double alpha = sw / (2.0 * qOrSlope);
    const double A = std::pow(10.0, dbGain / 40.0);
    switch (kind)
    {
    case Cookbook::LowPass: return {(1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
    case Cookbook::HighPass: return {(1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
    case Cookbook::BandPassPeakGain0dB: return {alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha};
    case Cookbook::Notch: return {1, -2 * cw, 1, 1 + alpha, -2 * cw, 1 - alpha};
    case Cookbook::Peaking: return {1 + alpha * A, -2 * cw, 1 - alpha * A, 1 + alpha / A, -2 * cw, 1 - alpha / A};
    case Cookbook::LowShelf:
    case Cookbook::HighShelf:
    {
        const double S = qOrSlope;
        const double shelfAlpha = sw / 2 * std::sqrt((A + 1 / A) * (1 / S - 1) + 2);
        const double root = 2 * std::sqrt(A) * shelfAlpha;
        if (kind == Cookbook::LowShelf)
            return {A * ((A + 1) - (A - 1) * cw + root), 2 * A * ((A - 1) - (A + 1) * cw),
                    A * ((A + 1) - (A - 1) * cw - root), (A + 1) + (A - 1) * cw + root,
                    -2 * ((A - 1) + (A + 1) * cw),       (A + 1) + (A - 1) * cw - root};
        return {A * ((A + 1) + (A - 1) * cw + root), -2 * A * ((A - 1) + (A + 1) * cw),
                A * ((A + 1) + (A - 1) * cw - root), (A + 1) - (A - 1) * cw + root,
                2 * ((A - 1) - (A + 1) * cw),        (A + 1) - (A - 1) * cw - root};
    }
    }
    return {};
}
} // namespace biquad_ref
