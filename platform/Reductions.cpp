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
constexpr auto keepLargerMagnitude = [](auto best, auto x) { return std::fabs(x) > best ? std::fabs(x) : best; };
constexpr auto add = [](auto sum, auto x) { return sum + x; };

template <class T>
constexpr T minusInfinity = -std::numeric_limits<T>::infinity();
} // namespace

void vDSP_maxv(const float* a, vDSP_Stride ia, float* c, vDSP_Length n)
{
    *c = reduce(Strided{a, ia}, n, minusInfinity<float>, keepLarger);
}

void vDSP_maxvD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n)
{
    *c = reduce(Strided{a, ia}, n, minusInfinity<double>, keepLarger);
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
} // namespace vplat
