#pragma once

#include "product/ParameterQuantiser.h"

#include <vector>

// Snapping of the controls' values: the quantiser in a granularity, and in coarse granularity
// the detents of a parameter that has them.

// The nearer of the two detents around the value, the lower one on a tie; below the first
// detent the first, beyond the last the last. The detents are ascending and not empty.
float snapToDetent(const std::vector<float>& detents, float plain);

// A normalised value quantised in the granularity (and snapped to the detents in coarse
// granularity), as a normalised value again; a negative zero comes back positive. An index
// above 23 fails with std::out_of_range "array::at".
float quantiseNormalisedValue(unsigned index, StepGranularity granularity, float normalised);
