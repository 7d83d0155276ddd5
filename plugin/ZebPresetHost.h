#pragma once

#include "product/ParameterRangeSpec.h"

#include <juce_core/juce_core.h>

#include <array>

namespace juce
{
class ZebAudioParameter;
}

// What the preset store needs of the processor that owns it: the parameters it applies presets
// to, their lock states, the last preset recorded in the plug-in state and the main channel
// counts that decide which presets are offered. Message thread only.
class ZebPresetHost
{
public:
    virtual ~ZebPresetHost() = default;

    // The parameter of an index below 24, or nullptr when the processor has none there.
    virtual juce::ZebAudioParameter* getPresetParameter(unsigned index) = 0;
    // True where the user locked the parameter against preset changes.
    virtual std::array<bool, parameterCount> getParameterLockStates() const = 0;
    // The plug-in state's "LastPresetRecorded"; empty when none was recorded.
    virtual juce::String getLastPresetRecorded() const = 0;
    // Channel counts of the first input and output bus; 0 where there is no such bus.
    virtual int getMainInputChannelCount() const = 0;
    virtual int getMainOutputChannelCount() const = 0;
};
