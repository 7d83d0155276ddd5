#pragma once

#include "product/ParameterRangeSpec.h"

// The step rule and the quantiser that snaps a plain value to its parameter's step grid and
// keeps it in range. Pure functions of constant data: safe on any thread, the audio thread
// included; nothing allocates, locks or throws.

// Rounds half away from zero the way the quantiser does: adds the largest float below one half
// with the value's sign and truncates, so a value just below a half rounds down. The value must
// fit 32-bit integers.
std::int32_t roundHalfAwayFromZero(float x);

// Values committed to a parameter are quantised in fine granularity; normal and coarse serve
// the controls' gestures. Any value other than fine and coarse selects the normal step.
enum class StepGranularity : std::int32_t
{
    fine = 0,
    normal = 1,
    coarse = 2,
};

// The step at a plain value. A value beyond the range (or not a number) takes the step at the
// nearest bound (at the minimum), so that no step ever outgrows 32-bit integers.
StepRatio stepForGranularity(const ParameterRangeSpec& spec, StepGranularity granularity, float plain);

// The plain value rounded to the step grid of the granularity (halves away from zero) and kept
// within the range; a value beyond a bound gives the bound, a value that is not a number the
// lower bound.
float quantiseDisplayValue(const ParameterRangeSpec& spec, StepGranularity granularity, float plain);

// By parameter index. An index above 23 is a caller error: the step is 1 and the value 0.
StepRatio stepForGranularity(unsigned index, StepGranularity granularity, float plain);
float quantiseDisplayValue(unsigned index, StepGranularity granularity, float plain);

// quantiseDisplayValue in fine granularity: the form in which every value is committed.
float quantiseParameterValue(unsigned index, float plain);
