#pragma once

#include "product/ParameterQuantiser.h"

#include <functional>
#include <optional>

// Stepping a parameter's plain value up and down in a granularity: the fine step to take away
// from a value where the step size changes with the value, the next value of a granularity (or
// the next detent in coarse granularity), wrapping at the ends, and skipping values the
// parameter refuses. Pure functions of the parameter table; an index above 23 fails with
// std::out_of_range "array::at".

// The fine step to take when moving from `plain` one step up or down. Where the fine step
// changes with the value (a new decade, the finer steps below ten), a step is never so large
// that it jumps over the first value on the other side of the change.
StepRatio stepDisplayValue(unsigned index, bool up, float plain);

// The next value one step of the granularity above (or below) `plain`. A value between two
// steps goes to the nearest step in that direction; at the end of the range a wrapping control
// continues at the other end, any other stays. In coarse granularity a parameter with detents
// steps from detent to detent, and stays at the first and the last.
float nextSteppedValue(unsigned index, StepGranularity granularity, bool wrap, bool up, float plain);

// The next stepped value that `accepts` takes. Nothing when the steps reach the end of a range
// that does not wrap, or come round to `plain` again, without an accepted value.
std::optional<float> nextAcceptedValue(unsigned index, StepGranularity granularity, bool wrap, bool up, float plain,
                                       const std::function<bool(float)>& accepts);
