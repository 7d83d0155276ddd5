#include "vector/exports/Representations.h"

#include "vector/exports/Steps.h"

#include <cmath>

using namespace krn_exports;

namespace
{
// The constants in the element type: the double value, or the float nearest to it.
template <class T>
constexpr T decibelsPerNeper = static_cast<T>(8.685889638065037); // 20/ln 10
template <class T>
constexpr T nepersPerDecibel = static_cast<T>(0.11512925464970228); // ln 10/20
template <class T>
constexpr T degreesPerRadian = static_cast<T>(57.29577951308232);

template <class T>
void cartesianToPolar(const T* x, const T* y, T* mag, T* angle, unsigned int n)
{
    if (mag != x && mag != y)
    {
        pick<T>(vDSP_vdist, vDSP_vdistD)(x, 1, y, 1, mag, 1, n);
        pick<T>(vvatan2f, vvatan2)(angle, y, x, ForceCount{n});
        return;
    }
    // The magnitude overwrites an input: each element from the values read before.
    for (unsigned int i = 0; i < n; ++i)
    {
        const T xi = x[i], yi = y[i];
        angle[i] = xi == 0 && yi == 0 ? T(0) : std::atan2(yi, xi);
        mag[i] = std::sqrt(yi * yi + xi * xi);
    }
}

template <class T>
void polarToCartesian(const T* mag, const T* angle, T* x, T* y, unsigned int n)
{
    pick<T>(vvsincosf, vvsincos)(y, x, angle, ForceCount{n});
    kernel().vMul(mag, x, n);
    kernel().vMul(mag, y, n);
}

template <class T>
void rescale(const T* x, KRNRange<T> from, T* out, KRNRange<T> to, unsigned int n)
{
    kernel().vsAdd(x, -from.lo, out, n);
    const T scale = (to.hi - to.lo) / (from.hi - from.lo);
    pick<T>(vDSP_vsmsa, vDSP_vsmsaD)(out, 1, &scale, &to.lo, out, 1, n);
}

// Fewer than two values have no spacing: one value is the range's start.
template <class T>
void evenlySpaced(T* out, KRNRange<T> range, unsigned int n)
{
    if (n < 2)
    {
        if (n == 1)
            out[0] = range.lo;
        return;
    }
    const T step = (range.hi - range.lo) / static_cast<T>(n - 1);
    pick<T>(vDSP_vramp, vDSP_vrampD)(&range.lo, &step, out, 1, n);
}
} // namespace

KRN_VECTOR_REPRESENTATIONS(KRN_VECTOR_DEFINE)
