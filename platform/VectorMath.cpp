/*
 * Each public function takes its length through a pointer, turns it into an unsigned count and
 * runs one scalar function over dense arrays. Most go through apply, which hands a lambda and
 * unit-stride views to elementwise. The sine and cosine pair has its own loop because it writes
 * two outputs, and vvatan2f calls arcTangents instead. The float and double versions share their
 * lambdas, the element type choosing the std overload.
 */
#include "platform/VectorMath.h"

#include "platform/ArcTangent.h"
#include "platform/NearestInteger.h"
#include "platform/StridedLoops.h"

#include <cmath>

namespace vplat
{
namespace
{
using detail::elementwise;
using detail::Strided;

vDSP_Length count(const int* n)
{
    // The test comes before the cast because vDSP_Length is unsigned: -1 would turn into a huge
    // count, whereas here it gives 0.
    return *n > 0 ? static_cast<vDSP_Length>(*n) : 0;
}

// z = f(x...) over *n dense elements.
template <class T, class F, class... In>
void apply(T* z, const int* n, F f, const In*... x)
{
    // The inputs reach f in the order they are passed to apply, which matters for pow, atan2 and
    // copysign.
    elementwise(Strided{z, 1}, count(n), f, Strided{x, 1}...);
}

// These are lambdas because F cannot be deduced from an overloaded name such as std::exp.
constexpr auto exp = [](auto x) { return std::exp(x); };
constexpr auto log = [](auto x) { return std::log(x); };
constexpr auto sqrt = [](auto x) { return std::sqrt(x); };
// The int 1 converts to the type of x, so a float is divided in float.
constexpr auto rsqrt = [](auto x) { return 1 / std::sqrt(x); };
constexpr auto sin = [](auto x) { return std::sin(x); };
constexpr auto cos = [](auto x) { return std::cos(x); };
constexpr auto atan = [](auto x) { return std::atan(x); };
constexpr auto floor = [](auto x) { return std::floor(x); };
constexpr auto nearest = [](auto x) { return detail::nearestEven(x); };
constexpr auto pow = [](auto base, auto exponent) { return std::pow(base, exponent); };
constexpr auto atan2 = [](auto y, auto x) { return std::atan2(y, x); };
constexpr auto copysign = [](auto magnitude, auto sign) { return std::copysign(magnitude, sign); };

template <class T>
void sincos(T* sine, T* cosine, const T* x, const int* n)
{
    for (vDSP_Length i = 0; i < count(n); ++i)
    {
        const T v = x[i]; // either output may be the input
        sine[i] = std::sin(v);
        cosine[i] = std::cos(v);
    }
}
} // namespace

// clang-format off
void vvexp(double* y, const double* x, const int* n) { apply(y, n, exp, x); }
void vvexpf(float* y, const float* x, const int* n) { apply(y, n, exp, x); }
void vvlog(double* y, const double* x, const int* n) { apply(y, n, log, x); }
void vvlogf(float* y, const float* x, const int* n) { apply(y, n, log, x); }
void vvsqrt(double* y, const double* x, const int* n) { apply(y, n, sqrt, x); }
void vvsqrtf(float* y, const float* x, const int* n) { apply(y, n, sqrt, x); }
void vvrsqrt(double* y, const double* x, const int* n) { apply(y, n, rsqrt, x); }
void vvrsqrtf(float* y, const float* x, const int* n) { apply(y, n, rsqrt, x); }
void vvsin(double* y, const double* x, const int* n) { apply(y, n, sin, x); }
void vvsinf(float* y, const float* x, const int* n) { apply(y, n, sin, x); }
void vvcos(double* y, const double* x, const int* n) { apply(y, n, cos, x); }
void vvcosf(float* y, const float* x, const int* n) { apply(y, n, cos, x); }
void vvatan(double* y, const double* x, const int* n) { apply(y, n, atan, x); }
void vvatanf(float* y, const float* x, const int* n) { apply(y, n, atan, x); }
void vvfloor(double* y, const double* x, const int* n) { apply(y, n, floor, x); }
void vvfloorf(float* y, const float* x, const int* n) { apply(y, n, floor, x); }
void vvnint(double* y, const double* x, const int* n) { apply(y, n, nearest, x); }
void vvnintf(float* y, const float* x, const int* n) { apply(y, n, nearest, x); }
void vvsincos(double* sine, double* cosine, const double* x, const int* n) { sincos(sine, cosine, x, n); }
void vvsincosf(float* sine, float* cosine, const float* x, const int* n) { sincos(sine, cosine, x, n); }
// The arguments swap here, since the lambda wants the base first: y = 3 and x = 2 give 2 ^ 3 = 8.
void vvpow(double* z, const double* y, const double* x, const int* n) { apply(z, n, pow, x, y); }
void vvpowf(float* z, const float* y, const float* x, const int* n) { apply(z, n, pow, x, y); }
void vvatan2(double* z, const double* y, const double* x, const int* n) { apply(z, n, atan2, y, x); }
// This call bypasses apply, so it has to clamp the count itself.
void vvatan2f(float* z, const float* y, const float* x, const int* n) { detail::arcTangents(z, y, x, count(n)); }
void vvcopysign(double* z, const double* mag, const double* sign, const int* n) { apply(z, n, copysign, mag, sign); }
void vvcopysignf(float* z, const float* mag, const float* sign, const int* n) { apply(z, n, copysign, mag, sign); }
// clang-format on
} // namespace vplat
