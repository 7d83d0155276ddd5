#pragma once

#include <type_traits>

namespace vplat
{
// The float or the double routine of a pair, by the element type T, so that code over both
// precisions is written once: pick<T>(vDSP_vadd, vDSP_vaddD)(...).
template <class T, class FloatRoutine, class DoubleRoutine>
constexpr auto pick(FloatRoutine floatRoutine, DoubleRoutine doubleRoutine)
{
    if constexpr (std::is_same_v<T, float>)
        return floatRoutine;
    else
        return doubleRoutine;
}
} // namespace vplat
