/*
 * Converts between float, double and integer arrays at any stride, and fills arrays with ramps or
 * constants. The conversions hand elementwise a small function chosen by target type. Those to
 * integers first make the value whole, by truncating or rounding, and then saturate it, so
 * out-of-range input gives the nearest limit instead of an undefined cast.
 */
#include "platform/NearestInteger.h"
#include "platform/StridedLoops.h"
#include "platform/VectorRoutines.h"

#include <cmath>
#include <limits>

namespace vplat
{
namespace
{
using detail::elementwise;
using detail::nearestEven;
using detail::Strided;

// A plain cast, for targets where no saturation is needed. Integers beyond 2^24 may round in
// float: 16777217 becomes 16777216.
template <class To>
constexpr auto convertTo = [](auto x) { return static_cast<To>(x); };

// An integral value as Int, saturated to Int's range; NaN has no integer and gives 0.
template <class Int, class T>
Int saturated(T whole)
{
    constexpr T lowest = static_cast<T>(std::numeric_limits<Int>::min()); // -2^31 or -2^15, exact
    // Tested first because NaN fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(whole))
        return 0;
    // Compares with -lowest, a power of two and exact in T; int's maximum 2147483647 is not a
    // float and would round up to 2^31. For short, 32768 gives 32767.
    if (whole >= -lowest)
        return std::numeric_limits<Int>::max();
    // Strictly less, since lowest itself fits and casts exactly.
    if (whole < lowest)
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(whole);
}

// Drops the fraction towards zero, so -2.7 gives -2, and 40000.9 as short saturates to 32767.
template <class Int>
constexpr auto truncateTo = [](auto x) { return saturated<Int>(std::trunc(x)); };

// Rounding comes before the range test, so 32767.6 as short becomes 32768 and is then held at
// 32767.
template <class Int>
constexpr auto roundTo = [](auto x) { return saturated<Int>(nearestEven(x)); };

template <class T>
void ramp(T start, T step, T* c, vDSP_Stride ic, vDSP_Length n)
{
    // Each value from its index, so no error accumulates along the ramp.
    Strided out{c, ic};
    // Start 1 and step 0.5 give 2.5 at i = 3. In float the index itself is exact up to 2^24.
    for (vDSP_Length i = 0; i < n; ++i)
        out[i] = start + static_cast<T>(i) * step;
}

// The function given to elementwise takes no arguments, as there are no input arrays.
template <class T>
void fill(T value, T* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, [value] { return value; });
}
} // namespace

void vDSP_vspdp(const float* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, convertTo<double>, Strided{a, ia});
}

void vDSP_vdpsp(const double* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, convertTo<float>, Strided{a, ia});
}

void vDSP_vflt32(const int* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, convertTo<float>, Strided{a, ia});
}

// Exact for every 32-bit int, as double has 53 bits of precision.
void vDSP_vflt32D(const int* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, convertTo<double>, Strided{a, ia});
}

void vDSP_vfix32(const float* a, vDSP_Stride ia, int* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, truncateTo<int>, Strided{a, ia});
}

void vDSP_vfix32D(const double* a, vDSP_Stride ia, int* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, truncateTo<int>, Strided{a, ia});
}

void vDSP_vfixr32(const float* a, vDSP_Stride ia, int* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, roundTo<int>, Strided{a, ia});
}

void vDSP_vfixr32D(const double* a, vDSP_Stride ia, int* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, roundTo<int>, Strided{a, ia});
}

void vDSP_vfix16(const float* a, vDSP_Stride ia, short* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, truncateTo<short>, Strided{a, ia});
}

void vDSP_vfix16D(const double* a, vDSP_Stride ia, short* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, truncateTo<short>, Strided{a, ia});
}

void vDSP_vfixr16(const float* a, vDSP_Stride ia, short* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, roundTo<short>, Strided{a, ia});
}

void vDSP_vfixr16D(const double* a, vDSP_Stride ia, short* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, roundTo<short>, Strided{a, ia});
}

// Start and step are read before the first write, so c may overlap them.
void vDSP_vramp(const float* start, const float* step, float* c, vDSP_Stride ic, vDSP_Length n)
{
    ramp(*start, *step, c, ic, n);
}

void vDSP_vrampD(const double* start, const double* step, double* c, vDSP_Stride ic, vDSP_Length n)
{
    ramp(*start, *step, c, ic, n);
}

void vDSP_vfilli(const int* value, int* c, vDSP_Stride ic, vDSP_Length n)
{
    fill(*value, c, ic, n);
}

// Writes only the n elements at stride ic; those between them keep their values.
void vDSP_vclr(float* c, vDSP_Stride ic, vDSP_Length n)
{
    fill(0.0f, c, ic, n);
}

void vDSP_vclrD(double* c, vDSP_Stride ic, vDSP_Length n)
{
    fill(0.0, c, ic, n);
}
} // namespace vplat
