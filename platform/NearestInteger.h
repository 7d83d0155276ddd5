#pragma once

#include <cmath>

namespace vplat::detail
{
// The nearest integer, a tie to the even one, independent of the thread's rounding mode.
// Infinities, NaN and values too large to have a fraction come back as they are.
template <class T>
T nearestEven(T x)
{
    const T whole = std::trunc(x);
    const T rest = std::fabs(x - whole); // exact; NaN for infinities, which then stay as they are
    if (rest > T(0.5) || (rest == T(0.5) && std::fmod(whole, T(2)) != 0))
        return whole + std::copysign(T(1), x);
    return whole;
}
} // namespace vplat::detail
