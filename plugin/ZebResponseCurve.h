#pragma once

#include "plugin/ZebAudioParameter.h"
#include "product/ParameterRangeSpec.h"

#include <array>

// The frequency response a host may draw for the instance's bass and treble settings.

// For the equaliser type: a curve over 20 to 20000 Hz in dB (shown from -18 to 18) of the bass
// and treble shelves at the parameters' current quantised values, taken now; later changes do not
// alter a curve already handed out, and the curve may be called on any thread. Every other type
// gets an empty record without a curve.
juce::AudioProcessor::CurveData responseCurve(juce::AudioProcessor::CurveData::Type type,
                                              const std::array<juce::ZebAudioParameter*, parameterCount>& parameters);
