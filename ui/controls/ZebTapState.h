#pragma once

#include "product/ParameterSpec.h"

#include <cstdint>
#include <optional>

namespace juce
{
// Tap tempo: the interval between taps, smoothed over the series, becomes a time or a rate. A
// series restarts when an interval falls outside (0, maximum], when the taps change source ("t"
// key or mouse click) and when the control loses the focus.
struct ZebTapState
{
    enum Source : std::int32_t
    {
        none = 0,
        key = 1,
        click = 2,
    };

    // min(1.2 × reference, 5) seconds, the reference following from the parameter's tap factor
    // and range: factor ÷ minimum for rates, maximum ÷ factor for milliseconds, 5 s otherwise.
    static double maximumIntervalFor(const ParameterSpec& spec);
    // The weight of the old estimate when `elapsed` seconds of the series (at most 4 counted)
    // hold intervals of about `smoothed` seconds: 0.3 for one interval, towards 1 for many.
    static double smoothingWeight(double elapsed, double smoothed);

    explicit ZebTapState(const ParameterSpec& spec) : maximumInterval(maximumIntervalFor(spec)) {}

    // One tap at `seconds`: the smoothed interval in seconds when it continues the series.
    std::optional<double> tap(std::int32_t source, double seconds);
    // Forgets the series; the maximum and the last estimate stay.
    void disarm();

    double maximumInterval;
    bool armed = false;
    double smoothedInterval = 0.0;
    bool smoothedValid = false;
    double seriesStart = 0.0;
    double lastTap = 0.0;
    std::int32_t source = none;
};

// The value of a tapped interval for the parameter's unit: the factor over the interval for
// rates, the interval times the factor for milliseconds; nothing for any other unit.
std::optional<float> tappedValue(const ParameterSpec& spec, double interval);
} // namespace juce
