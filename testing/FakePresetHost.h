#pragma once

#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebPresetHost.h"
#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"
#include "signals/ZebSignals.h"

#include <array>
#include <memory>

namespace presettest
{
// The 24 parameters at their table defaults, lock states, the plug-in state's last preset and
// the main bus channel counts, as the processor would hold them.
class FakePresetHost : public ZebPresetHost, public ZebSignals::Trackable
{
public:
    FakePresetHost()
    {
        for (unsigned index = 0; index < parameterCount; ++index)
            parameters[index] = std::make_unique<juce::ZebAudioParameter>(index, parameterSpecs[index].defaultValue);
    }

    juce::ZebAudioParameter* getPresetParameter(unsigned index) override { return parameters.at(index).get(); }
    std::array<bool, parameterCount> getParameterLockStates() const override { return locks; }
    juce::String getLastPresetRecorded() const override { return lastPresetRecorded; }
    int getMainInputChannelCount() const override { return inputs; }
    int getMainOutputChannelCount() const override { return outputs; }

    // The plug-in state's slot for the store's presetRecorded signal.
    void setLastPresetRecorded(const juce::String& uuid) { lastPresetRecorded = uuid; }

    float plain(unsigned index) const { return parameters[index]->getPlainValue(); }
    void setPlain(unsigned index, float plain) { parameters[index]->setValue(normalisedValueFromPlain(index, plain)); }

    std::array<std::unique_ptr<juce::ZebAudioParameter>, parameterCount> parameters;
    std::array<bool, parameterCount> locks{};
    juce::String lastPresetRecorded;
    int inputs = 2;
    int outputs = 2;
};

} // namespace presettest
