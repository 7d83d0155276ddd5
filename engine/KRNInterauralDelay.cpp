#include "engine/KRNInterauralDelay.h"

#include <cmath>

namespace
{
// Head radius over the speed of sound, seconds: 0.093 m / 344 m/s.
constexpr double kHeadRadiusSeconds = 0.0002703488372093023;
// sin θ + θ at θ = π/4, half of a 90-degree speaker angle.
constexpr double kWidestPath = 1.4925049445839957;
constexpr double kPi = 3.141592653589793;
// Below this delay the Thiran all-pass of order 2 is not usable.
constexpr double kThiranOrder = 2.0;
} // namespace

KRNCrossfeedRealism crossfeedRealismFrom(float choice)
{
    switch (static_cast<int>(choice))
    {
    case 0: return KRNCrossfeedRealism::hyperrealistic;
    case 2: return KRNCrossfeedRealism::standard;
    default: return KRNCrossfeedRealism::realistic;
    }
}

double interauralDelaySamples(double speakerAngleDegrees, double sampleRate)
{
    const double theta = speakerAngleDegrees / 360.0 * kPi;
    return (std::sin(theta) + theta) * sampleRate * kHeadRadiusSeconds;
}

unsigned int maxInterauralDelaySamples(double sampleRate)
{
    return static_cast<unsigned int>(std::ceil(sampleRate * kHeadRadiusSeconds * kWidestPath));
}

KRNInterauralDelayPlan planInterauralDelay(double delaySamples, KRNCrossfeedRealism realism)
{
    switch (realism)
    {
    case KRNCrossfeedRealism::standard: return {0.0, 0.0};
    case KRNCrossfeedRealism::hyperrealistic:
        if (delaySamples > kThiranOrder)
            return {0.0, delaySamples};
        return {std::round(delaySamples), 0.0};
    case KRNCrossfeedRealism::realistic: break;
    }
    return {std::round(delaySamples), 0.0};
}

void thiranAllpass(double delay, double normalised[5])
{
    const double d = delay - kThiranOrder;
    const double a1 = -2.0 * d / (d + 3.0);
    const double a2 = d * (d + 1.0) / ((d + 3.0) * (d + 4.0));
    // The numerator is the denominator reversed.
    normalised[0] = a2;
    normalised[1] = a1;
    normalised[2] = 1.0;
    normalised[3] = a1;
    normalised[4] = a2;
}
