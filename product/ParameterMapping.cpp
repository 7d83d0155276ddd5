#include "product/ParameterMapping.h"

#include "product/ParameterQuantiser.h"

#include <cmath>

namespace
{
// An exponential range runs as exp(n * logSpan + logMinimum); the constants are the
// single-precision values the mapping is defined with, not recomputed logarithms.
struct ParameterMapping
{
    ParameterScale scale = ParameterScale::linear;
    float logMinimum = 0.0f;
    float logSpan = 0.0f;
    float inverseLogSpan = 0.0f;
};

constexpr ParameterMapping linear{};
constexpr ParameterMapping gainTaper{ParameterScale::gainTaper};
//                                                              ln min      ln(max/min)  1/ln(max/min)
constexpr ParameterMapping bassFrequency{ParameterScale::logarithmic, 2.9957323f, 3.912023f, 0.2556222f};
constexpr ParameterMapping trebleFrequency{ParameterScale::logarithmic, 6.9077554f, 2.9957323f, 0.3338082f};

// clang-format off
constexpr std::array<ParameterMapping, parameterCount> parameterMappings{{
    linear,          //  0 power
    linear,          //  1 amt
    linear,          //  2 ang
    linear,          //  3 bg
    linear,          //  4 tg
    linear,          //  5 mno
    linear,          //  6 flp
    linear,          //  7 pol
    linear,          //  8 dim
    linear,          //  9 bal
    linear,          // 10 og
    linear,          // 11 cr
    bassFrequency,   // 12 bf: 20 * 50^n
    trebleFrequency, // 13 tf: 1000 * 20^n
    linear,          // 14 sst
    linear,          // 15 dl
    linear,          // 16 cmp
    linear,          // 17 sg
    linear,          // 18 d
    linear,          // 19 hq
    gainTaper,       // 20 mdg
    gainTaper,       // 21 sdg
    linear,          // 22 ppig
    linear,          // 23 ppog
}};
// clang-format on

// The gain taper: the amplitude relative to +12 dB raised to 10^-0.6, shifted and scaled so that
// -96 dB maps to 0 and +12 dB to 1.
constexpr float decibelsToLogAmplitude = 0.115129255f; // ln 10 / 20
constexpr float logAmplitudeToDecibels = 8.685889f;    // 20 / ln 10
constexpr float fullScaleAmplitude = 3.9810717f;       // 10^0.6, the amplitude of +12 dB
constexpr float taperExponent = 0.25118864f;           // 10^-0.6
constexpr float taperAtMinimum = 0.044013035f;         // the taper at -96 dB
constexpr float taperSpan = 0.955987f;                 // 1 - taperAtMinimum
constexpr float taperOffset = 0.046039365f;            // taperAtMinimum / taperSpan

float taperFromDecibels(float decibels)
{
    const float amplitude = std::exp(decibels * decibelsToLogAmplitude);
    const float taper = std::pow(amplitude / fullScaleAmplitude, taperExponent);
    return (taper - taperAtMinimum) / taperSpan;
}

float decibelsFromTaper(float normalised)
{
    const float taper = (normalised + taperOffset) * taperSpan;
    const float amplitude = std::pow(taper, fullScaleAmplitude) * fullScaleAmplitude;
    return std::log(amplitude) * logAmplitudeToDecibels;
}
} // namespace

ParameterScale parameterScale(unsigned index)
{
    return index < parameterCount ? parameterMappings[index].scale : ParameterScale::linear;
}

float normalisedValueFromPlain(unsigned index, float plain)
{
    if (index >= parameterCount)
        return 0.0f;
    const ParameterMapping& mapping = parameterMappings[index];
    const ParameterRangeSpec& range = parameterRangeSpecs[index];
    switch (mapping.scale)
    {
    case ParameterScale::logarithmic: return (std::log(plain) - mapping.logMinimum) * mapping.inverseLogSpan;
    case ParameterScale::gainTaper: return taperFromDecibels(plain);
    default: return (plain - range.minimum) / (range.maximum - range.minimum);
    }
}

float unquantisedPlainValueFromNormalised(unsigned index, float normalised)
{
    if (index >= parameterCount)
        return 0.0f;
    const ParameterMapping& mapping = parameterMappings[index];
    const ParameterRangeSpec& range = parameterRangeSpecs[index];
    switch (mapping.scale)
    {
    case ParameterScale::logarithmic: return std::exp(normalised * mapping.logSpan + mapping.logMinimum);
    case ParameterScale::gainTaper: return decibelsFromTaper(normalised);
    default:
        // The minimum is added even when it is 0, so a negative zero comes out positive.
        return normalised * (range.maximum - range.minimum) + range.minimum;
    }
}

float plainValueFromNormalised(unsigned index, float normalised)
{
    if (index >= parameterCount)
        return 0.0f;
    return quantiseParameterValue(index, unquantisedPlainValueFromNormalised(index, normalised));
}

float normalisedDefaultValue(unsigned index)
{
    if (index >= parameterCount)
        return 0.0f;
    return normalisedValueFromPlain(index, parameterRangeSpecs[index].defaultValue);
}
