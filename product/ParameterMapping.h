#pragma once

#include "product/ParameterRangeSpec.h"

// The one conversion between plain values (the parameter's own unit) and normalised values
// (0..1, as the host, the plug-in state and the controls exchange them). Single precision in a
// fixed order of operations, so every caller gets the same bits. Safe on any thread; nothing
// allocates, locks or throws.

// How a parameter's plain range is spread over 0..1.
enum class ParameterScale : std::int32_t
{
    linear = 0,
    logarithmic = 1,
    gainTaper = 2,
};

ParameterScale parameterScale(unsigned index);

// Not clamped and not quantised; 0 for an index above 23.
float normalisedValueFromPlain(unsigned index, float plain);

// The plain value of a normalised value, quantised in fine granularity; 0 for an index above 23.
float plainValueFromNormalised(unsigned index, float normalised);

// The same mapping without the quantiser, for callers that quantise in another granularity.
float unquantisedPlainValueFromNormalised(unsigned index, float normalised);

// The normalised value of the parameter's default, to which the controls reset.
float normalisedDefaultValue(unsigned index);
