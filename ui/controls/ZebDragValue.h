#pragma once

#include "product/ParameterQuantiser.h"
#include "product/ParameterSpec.h"

// The normalised value a drag reaches: a drag across the whole value area (its width along x,
// its height along y, upwards) covers the whole range. The value is mirrored while it moves when
// the parameter is inverted, held to 0..1 and quantised in the granularity (snapped to the
// detents in coarse granularity). An index above 23 fails with std::out_of_range "array::at".
float dragValue(const ParameterSpec& spec, StepGranularity granularity, float start, float dx, float dy);
float dragValue(unsigned index, StepGranularity granularity, float start, float dx, float dy);
