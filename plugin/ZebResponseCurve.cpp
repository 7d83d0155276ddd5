/*
 * Builds the curve record a host may draw. responseCurve copies the parameters' values into an
 * array, and the curve's function keeps that copy and hands it with each frequency to
 * shelvesDecibels, which adds the gains of the two shelves and limits the sum.
 */
#include "plugin/ZebResponseCurve.h"

#include "dsp/KRNShelfCurves.h"
#include "product/ParameterIndex.h"

#include <cmath>

namespace
{
// Hosts get a finite value in [-144, 144] dB at every frequency.
constexpr float floorDecibels = -144.0f;
constexpr float ceilingDecibels = 144.0f;

float shelvesDecibels(const std::array<float, parameterCount>& plain, float frequency)
{
    const float low = KRNShelfCurves::bassShelfDecibels(frequency, plain[ParameterIndex::bassFreq],
                                                        plain[ParameterIndex::bassGain]);
    const float high = KRNShelfCurves::trebleShelfDecibels(frequency, plain[ParameterIndex::trebleFreq],
                                                           plain[ParameterIndex::trebleGain]);
    // Adding decibels multiplies the linear gains: 6 dB and -2 dB give 4 dB.
    const float sum = high + low;
    // Infinities of opposite sign add up to NaN; a single infinity is limited to the bound on its
    // side below.
    if (std::isnan(sum))
        return floorDecibels;
    return std::fmin(std::fmax(sum, floorDecibels), ceilingDecibels);
}
} // namespace

juce::AudioProcessor::CurveData responseCurve(juce::AudioProcessor::CurveData::Type type,
                                              const std::array<juce::ZebAudioParameter*, parameterCount>& parameters)
{
    juce::AudioProcessor::CurveData curve;
    if (type != juce::AudioProcessor::CurveData::Type::EQ)
        return curve;

    std::array<float, parameterCount> snapshot{};
    for (std::size_t index = 0; index < parameterCount; ++index)
        snapshot[index] = parameters[index]->getQuantisedValue();

    curve.xRange = {20.0f, 20000.0f};
    curve.yRange = {-18.0f, 18.0f};
    // Captured by value, so the function outlives this call's locals.
    curve.curve = [snapshot](float frequency) { return shelvesDecibels(snapshot, frequency); };
    return curve;
}
