#include "platform/StridedLoops.h"
#include "platform/VectorRoutines.h"

namespace vplat
{
namespace
{
using detail::Strided;

template <class T>
void runningSum(const T* a, vDSP_Stride ia, T scale, T* c, vDSP_Stride ic, vDSP_Length n)
{
    if (n == 0)
        return;
    const Strided in{a, ia};
    const Strided out{c, ic};
    // The sum lives in a local, so writing c never disturbs an a that is the same array.
    T sum = 0;
    out[0] = sum;
    for (vDSP_Length k = 1; k < n; ++k)
    {
        sum = sum + scale * in[k];
        out[k] = sum;
    }
}

// Each window is summed afresh: a sum carried along the array would gather rounding errors.
template <class T>
void slidingWindowSum(const T* a, vDSP_Stride ia, T* c, vDSP_Stride ic, vDSP_Length n, vDSP_Length p)
{
    const Strided in{a, ia};
    const Strided out{c, ic};
    for (vDSP_Length k = 0; k < n; ++k)
        out[k] = detail::reduce(Strided{&in[k], ia}, p, T(0), [](T sum, T x) { return sum + x; });
}
} // namespace

void vDSP_vrsum(const float* a, vDSP_Stride ia, const float* s, float* c, vDSP_Stride ic, vDSP_Length n)
{
    runningSum(a, ia, *s, c, ic, n);
}

void vDSP_vrsumD(const double* a, vDSP_Stride ia, const double* s, double* c, vDSP_Stride ic, vDSP_Length n)
{
    runningSum(a, ia, *s, c, ic, n);
}

void vDSP_vswsum(const float* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n, vDSP_Length p)
{
    slidingWindowSum(a, ia, c, ic, n, p);
}

void vDSP_vswsumD(const double* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n, vDSP_Length p)
{
    slidingWindowSum(a, ia, c, ic, n, p);
}
} // namespace vplat
