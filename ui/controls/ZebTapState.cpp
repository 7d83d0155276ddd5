/*
 * Times a series of taps and turns the smoothed interval into a parameter value. A tap either
 * continues the series and yields an estimate, or starts a new one and yields nothing; tappedValue
 * then scales an estimate into the parameter's unit.
 */
#include "ui/controls/ZebTapState.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
// Rates: plain hertz, and the unit kind that stands for a tempo-synced rate.
bool isRateUnit(ParameterUnitKind unit)
{
    return unit == ParameterUnitKind::hertz || static_cast<std::int32_t>(unit) == 6;
}
} // namespace

double ZebTapState::maximumIntervalFor(const ParameterSpec& spec)
{
    const double factor = spec.tapFactor;
    double reference = 5.0;
    if (isRateUnit(spec.unitKind))
        reference = factor / spec.minimum;
    else if (spec.unitKind == ParameterUnitKind::milliseconds)
        reference = spec.maximum / factor;
    return std::min(1.2 * reference, 5.0);
}

double ZebTapState::smoothingWeight(double elapsed, double smoothed)
{
    // ln(0.3): one interval leaves 30 % of the old estimate.
    return std::exp(-1.2039728043259357 / (std::min(elapsed, 4.0) / smoothed));
}

std::optional<double> ZebTapState::tap(std::int32_t tapSource, double seconds)
{
    if (tapSource == source && armed)
    {
        double interval = seconds - lastTap;
        lastTap = seconds;
        if (interval > 0.0 && interval <= maximumInterval)
        {
            // The first interval stands unsmoothed. Later, a tap 0.6 s after the last one, 1.1 s
            // into the series and with an old estimate of 0.5 s, gives a weight of 0.58 and a
            // result of 0.54 s.
            if (smoothedValid)
                interval += (smoothedInterval - interval) * smoothingWeight(seconds - seriesStart, smoothedInterval);
            smoothedInterval = interval;
            smoothedValid = true;
            return interval;
        }
    }
    // A tap that cannot continue the series becomes the first of a new one, so the next estimate
    // needs one more tap.
    source = tapSource;
    armed = true;
    lastTap = seriesStart = seconds;
    smoothedValid = false;
    return std::nullopt;
}

void ZebTapState::disarm()
{
    armed = false;
    smoothedValid = false;
    seriesStart = lastTap = 0.0;
    source = none;
}

std::optional<float> tappedValue(const ParameterSpec& spec, double interval)
{
    if (isRateUnit(spec.unitKind))
        return static_cast<float>(spec.tapFactor / interval);
    if (spec.unitKind == ParameterUnitKind::milliseconds)
        return static_cast<float>(interval * spec.tapFactor);
    return std::nullopt;
}
} // namespace juce
