/*
 * Appends one line for each condition that fails and carries on, so a single input can report
 * several broken rules and an empty text means none.
 */
#include "fuzz/ZebBrokenRules.h"

#include "plugin/ZebAudioParameter.h"
#include "product/ParameterRangeSpec.h"

#include <cmath>

void ZebBrokenRules::require(bool holds, const std::string& rule)
{
    if (!holds)
        text += rule + "\n";
}

void ZebBrokenRules::requireInRange(const juce::ZebAudioParameter& parameter, unsigned index)
{
    const float normalised = parameter.getValue();
    require(std::isfinite(normalised) && normalised >= 0.0f && normalised <= 1.0f,
            "parameter " + std::to_string(index) + " normalised " + std::to_string(normalised));
    const float plain = parameter.getPlainValue();
    // The index must be the parameter's own, as it alone picks the range the plain value is held
    // to.
    const ParameterRangeSpec& range = parameterRangeSpecs[index];
    require(std::isfinite(plain) && plain >= range.minimum && plain <= range.maximum,
            "parameter " + std::to_string(index) + " plain " + std::to_string(plain));
}
