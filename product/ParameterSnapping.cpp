/*
 * Takes a control's normalised value to its plain unit, quantises it there, snaps it to a detent
 * in coarse granularity and maps it back.
 */
#include "product/ParameterSnapping.h"

#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"

#include <algorithm>

float snapToDetent(const std::vector<float>& detents, float plain)
{
    const auto above = std::upper_bound(detents.begin(), detents.end(), plain);
    if (above == detents.end())
        return detents.back();
    if (above == detents.begin())
        return *above;
    const float below = *(above - 1);
    // Between the detents 20 and 25, 22 goes to 20 (3 is not less than 2); at 22.5 the strict
    // comparison fails too, so a tie also gives 20.
    return *above - plain < plain - below ? *above : below;
}

float quantiseNormalisedValue(unsigned index, StepGranularity granularity, float normalised)
{
    const ParameterSpec& spec = parameterSpecs.at(index);
    float plain = quantiseDisplayValue(index, granularity, unquantisedPlainValueFromNormalised(index, normalised));
    if (granularity == StepGranularity::coarse && !spec.detents.empty())
        plain = snapToDetent(spec.detents, plain);
    const float positiveZero = plain + 0.0f; // -0 + 0 is +0; every other value stays
    return normalisedValueFromPlain(index, positiveZero);
}
