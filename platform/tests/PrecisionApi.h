#pragma once

#include <type_traits>

// Picks the float or the double routine of a pair, so a test is written once for both.
template <class T, class F, class D>
constexpr auto pick(F floatRoutine, D doubleRoutine)
{
    if constexpr (std::is_same_v<T, float>)
        return floatRoutine;
    else
        return doubleRoutine;
}

// Accepted deviation from a long double reference, relative to max(1, |reference|): a few
// roundings of the element type.
template <class T>
constexpr long double roundingTolerance = std::is_same_v<T, float> ? 2e-6L : 1e-14L;
