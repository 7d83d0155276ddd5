#include "platform/StridedLoops.h"
#include "platform/VectorRoutines.h"

namespace vplat
{
namespace
{
using detail::elementwise;
using detail::Strided;

template <class To>
constexpr auto convertTo = [](auto x) { return static_cast<To>(x); };

template <class T>
void ramp(T start, T step, T* c, vDSP_Stride ic, vDSP_Length n)
{
    // Each value from its index, so no error accumulates along the ramp.
    Strided out{c, ic};
    for (vDSP_Length i = 0; i < n; ++i)
        out[i] = start + static_cast<T>(i) * step;
}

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

void vDSP_vclr(float* c, vDSP_Stride ic, vDSP_Length n)
{
    fill(0.0f, c, ic, n);
}

void vDSP_vclrD(double* c, vDSP_Stride ic, vDSP_Length n)
{
    fill(0.0, c, ic, n);
}
} // namespace vplat
