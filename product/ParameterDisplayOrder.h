#pragma once

#include "product/ParameterRangeSpec.h"

#include <array>
#include <cstdint>

// The order in which the parameters' controls are walked (keyboard focus, the parameter menu,
// the heads-up rows): entry p is the parameter at display position p. It is the inverse of the
// descriptors' displayPosition, built from them on first use.
const std::array<std::int32_t, parameterCount>& parameterDisplayOrder();
