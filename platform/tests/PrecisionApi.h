#pragma once

#include "platform/PrecisionPick.h"

#include <type_traits>

using vplat::pick;

// Accepted deviation from a long double reference, relative to max(1, |reference|): a few
// roundings of the element type.
template <class T>
constexpr long double roundingTolerance = std::is_same_v<T, float> ? 2e-6L : 1e-14L;
