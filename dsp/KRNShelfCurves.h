#pragma once

#include <cmath>

// The first-order bass and treble shelves as magnitude curves in dB. The equaliser, the response
// view and the host's response curve all draw the same shelves, in double or in single precision;
// the constants are taken to the precision of the caller's type.
//
// A shelf of g dB gets k = exp(|g| / 8.656170245333781) - 1, so that its full-band gain
// 20 / ln 10 * ln(1 + k) is |g| * 1.003433; a cut is the exact mirror of the boost of the same size.

namespace KRNShelfCurves
{
template <typename T>
T boostFactor(T gainDb)
{
    return std::exp(std::fabs(gainDb) / static_cast<T>(8.656170245333781)) - static_cast<T>(1);
}

// 1 far below the corner, 1/sqrt 2 at the corner, towards 0 far above it.
template <typename T>
T lowShape(T frequency, T corner)
{
    const T ratio = frequency / corner;
    return static_cast<T>(1) / std::sqrt(ratio * ratio + static_cast<T>(1));
}

// 0 at 0 Hz, 1 - 1/sqrt 2 at the corner, towards 1 far above it.
template <typename T>
T highShape(T frequency, T corner)
{
    return static_cast<T>(1) - lowShape(frequency, corner);
}

// The shelf of `gainDb` at a point whose corner shape is `shape`.
template <typename T>
T shelfDecibels(T gainDb, T shape)
{
    const T decibels = static_cast<T>(8.685889638065037) * std::log(static_cast<T>(1) + boostFactor(gainDb) * shape);
    return gainDb < static_cast<T>(0) ? -decibels : decibels;
}

template <typename T>
T bassShelfDecibels(T frequency, T corner, T gainDb)
{
    return shelfDecibels(gainDb, lowShape(frequency, corner));
}

template <typename T>
T trebleShelfDecibels(T frequency, T corner, T gainDb)
{
    return shelfDecibels(gainDb, highShape(frequency, corner));
}
} // namespace KRNShelfCurves
