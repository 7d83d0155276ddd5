/*
 * Collects the parameters' plain values for one handover to the unit and marks those that are not
 * to be sent as invalid. The two Master On/Off overrides must come after refresh, which overwrites
 * every entry.
 */
#include "plugin/ZebEngineValues.h"

#include "product/ParameterIndex.h"
#include "product/ParameterSpec.h"

namespace
{
// A parameter of this role hands the unit the value before its latest change as well.
constexpr std::int32_t edgeRole = 1;
} // namespace

void ZebEngineValues::refresh(const Parameters& parameters)
{
    for (std::uint32_t i = 0; i < parameterCount; ++i)
    {
        juce::ZebAudioParameter& parameter = *parameters[i];
        const float current = parameter.getPlainValue();
        if (parameterSpecs[i].role == edgeRole)
            previousValues[i] = parameter.convertValue(juce::ZebAudioParameter::quantisedConversion,
                                                       parameter.exchangePreviousAudioValue(current));
        else
            previousValues[i].invalidate();
        values[i] = parameter.convertValue(juce::ZebAudioParameter::quantisedConversion, current);
    }
}

void ZebEngineValues::forceMasterOff()
{
    // With a 1 left here and the 0 below, handOver would send the 1 first.
    previousValues[ParameterIndex::masterOnOff].invalidate();
    values[ParameterIndex::masterOnOff] = 0.0f;
}

void ZebEngineValues::skipMaster()
{
    previousValues[ParameterIndex::masterOnOff].invalidate();
    // handOver sends nothing for an invalid current value, whatever the previous one is.
    values[ParameterIndex::masterOnOff].invalidate();
}
