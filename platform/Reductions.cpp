/*
 * Folds a strided vector into a single result: an extreme, a sum, a mean or a root mean square,
 * and for some extremes also where it lies. Plain results come from reduce with a lambda and a
 * start value; the indexed ones go through detail::extreme with a key and a comparison. The start
 * value is also what an empty vector gives, except for the two averages, which divide by the
 * count.
 */
#include "platform/StridedLoops.h"
#include "platform/VectorRoutines.h"

#include <cmath>
#include <limits>

namespace vplat
{
namespace
{
using detail::reduce;
using detail::Strided;

// NaN elements never win a comparison, so they are passed over.
constexpr auto keepLarger = [](auto best, auto x) { return x > best ? x : best; };
constexpr auto keepSmaller = [](auto best, auto x) { return x < best ? x : best; };
// best is already a magnitude, so only x needs fabs; this holds because the fold starts from 0.
// The elements -5 and 3 give 5.
constexpr auto keepLargerMagnitude = [](auto best, auto x) { return std::fabs(x) > best ? std::fabs(x) : best; };
// Unlike in the comparisons above, one NaN element makes the whole sum NaN.
constexpr auto add = [](auto sum, auto x) { return sum + x; };
// The square is formed in the element type, so a float beyond about 1.8e19 overflows to infinity
// even where the root would fit.
constexpr auto addSquare = [](auto sum, auto x) { return sum + x * x; };

// Keys for detail::extreme, which both compares the key and reports it as the value.
constexpr auto itself = [](auto x) { return x; };
constexpr auto magnitude = [](auto x) { return std::fabs(x); };
// Strict, so that a later equal key does not displace the one held; with >= a tie would go to the
// last.
constexpr auto greater = [](auto a, auto b) { return a > b; };
constexpr auto less = [](auto a, auto b) { return a < b; };

template <class T>
constexpr T infinity = std::numeric_limits<T>::infinity();

// With n 0 this is 0 / 0, which is NaN.
template <class T>
T mean(const T* a, vDSP_Stride ia, vDSP_Length n)
{
    return reduce(Strided{a, ia}, n, T(0), add) / static_cast<T>(n);
}

// The elements 3 and 4 give sqrt(25 / 2), about 3.54; n 0 gives NaN.
template <class T>
T rootMeanSquare(const T* a, vDSP_Stride ia, vDSP_Length n)
{
    return std::sqrt(reduce(Strided{a, ia}, n, T(0), addSquare) / static_cast<T>(n));
}

// The index counts array elements, not steps: at stride 2 the third element reports 4. At a
// negative stride the offset wraps in the unsigned result, and converting it back to vDSP_Stride
// recovers it. Both outputs are written even when n is 0.
template <class T, class Key, class Beats>
void extremeWithIndex(const T* a, vDSP_Stride ia, T* c, vDSP_Length* i, vDSP_Length n, T init, Key key, Beats beats)
{
    const detail::Extreme<T> best = detail::extreme(Strided{a, ia}, n, init, key, beats);
    *c = best.value;
    *i = static_cast<vDSP_Length>(best.offset);
}
} // namespace

void vDSP_maxv(const float* a, vDSP_Stride ia, float* c, vDSP_Length n)
{
    *c = reduce(Strided{a, ia}, n, -infinity<float>, keepLarger);
}

void vDSP_maxvD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n)
{
    *c = reduce(Strided{a, ia}, n, -infinity<double>, keepLarger);
}

void vDSP_minv(const float* a, vDSP_Stride ia, float* c, vDSP_Length n)
{
    *c = reduce(Strided{a, ia}, n, infinity<float>, keepSmaller);
}

void vDSP_minvD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n)
{
    *c = reduce(Strided{a, ia}, n, infinity<double>, keepSmaller);
}

void vDSP_maxmgv(const float* a, vDSP_Stride ia, float* c, vDSP_Length n)
{
    *c = reduce(Strided{a, ia}, n, 0.0f, keepLargerMagnitude);
}

void vDSP_maxmgvD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n)
{
    *c = reduce(Strided{a, ia}, n, 0.0, keepLargerMagnitude);
}

void vDSP_sve(const float* a, vDSP_Stride ia, float* c, vDSP_Length n)
{
    *c = reduce(Strided{a, ia}, n, 0.0f, add);
}

void vDSP_sveD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n)
{
    *c = reduce(Strided{a, ia}, n, 0.0, add);
}

void vDSP_meanv(const float* a, vDSP_Stride ia, float* c, vDSP_Length n)
{
    *c = mean(a, ia, n);
}

void vDSP_meanvD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n)
{
    *c = mean(a, ia, n);
}

void vDSP_rmsqv(const float* a, vDSP_Stride ia, float* c, vDSP_Length n)
{
    *c = rootMeanSquare(a, ia, n);
}

void vDSP_rmsqvD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n)
{
    *c = rootMeanSquare(a, ia, n);
}

void vDSP_maxvi(const float* a, vDSP_Stride ia, float* c, vDSP_Length* i, vDSP_Length n)
{
    // The first number is taken without comparing it to the start value, so NaN followed by
    // -infinity still reports the second element's offset, ia.
    extremeWithIndex(a, ia, c, i, n, -infinity<float>, itself, greater);
}

void vDSP_maxviD(const double* a, vDSP_Stride ia, double* c, vDSP_Length* i, vDSP_Length n)
{
    extremeWithIndex(a, ia, c, i, n, -infinity<double>, itself, greater);
}

void vDSP_minvi(const float* a, vDSP_Stride ia, float* c, vDSP_Length* i, vDSP_Length n)
{
    extremeWithIndex(a, ia, c, i, n, infinity<float>, itself, less);
}

void vDSP_minviD(const double* a, vDSP_Stride ia, double* c, vDSP_Length* i, vDSP_Length n)
{
    extremeWithIndex(a, ia, c, i, n, infinity<double>, itself, less);
}

void vDSP_maxmgvi(const float* a, vDSP_Stride ia, float* c, vDSP_Length* i, vDSP_Length n)
{
    // c receives the magnitude, so the sign is lost: 2, -7, 5 at stride 1 give 7 and index 1.
    extremeWithIndex(a, ia, c, i, n, 0.0f, magnitude, greater);
}

void vDSP_maxmgviD(const double* a, vDSP_Stride ia, double* c, vDSP_Length* i, vDSP_Length n)
{
    extremeWithIndex(a, ia, c, i, n, 0.0, magnitude, greater);
}
} // namespace vplat
