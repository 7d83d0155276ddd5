#pragma once

#include "dsp/KRNChecked.h"
#include "plugin/ZebAudioParameter.h"
#include "product/ParameterRangeSpec.h"

#include <array>
#include <cstdint>

// The plain values handed to the processing unit for one sub-block: every parameter's quantised
// value, and for parameters whose table role asks for it the value before the latest change, so
// that the unit sees that change as an edge. Audio thread only (or a reset or state restore that
// keeps blocks out); reading goes through the parameters' caches and allocates nothing.
class ZebEngineValues
{
public:
    using Parameters = std::array<juce::ZebAudioParameter*, parameterCount>;

    // Takes every parameter's current value.
    void refresh(const Parameters& parameters);
    // A bypassed block: the unit hears Master On/Off as off, so its power fade fades the
    // processing out; the parameter itself keeps its value.
    void forceMasterOff();
    // Master On/Off is not handed over this time.
    void skipMaster();

    // Calls setParameter(index, plainValue) for each parameter in index order: first the value
    // before the change where there is one that differs, then the current value. The values are
    // spent afterwards.
    template <typename SetParameter>
    void handOver(SetParameter&& setParameter)
    {
        for (std::uint32_t i = 0; i < parameterCount; ++i)
        {
            if (previousValues[i].isValid() && values[i].isValid() && previousValues[i].value() != values[i].value())
                setParameter(i, previousValues[i].value());
            if (values[i].isValid())
                setParameter(i, values[i].value());
            values[i].invalidate();
            previousValues[i].invalidate();
        }
    }

private:
    std::array<KRNChecked<float>, parameterCount> values{};
    std::array<KRNChecked<float>, parameterCount> previousValues{};
};
