#include "platform/StridedLoops.h"
#include "platform/VectorRoutines.h"

#include <algorithm>

namespace vplat
{
namespace
{
using detail::Strided;

// Every output sums its taps from 0 in tap order, whichever loop computes it.
template <class T>
void correlate(const T* a, vDSP_Stride ia, const T* f, vDSP_Stride ifs, T* c, vDSP_Stride ic, vDSP_Length n,
               vDSP_Length p)
{
    const Strided signal{a, ia};
    const Strided filter{f, ifs};
    const Strided out{c, ic};
    if (ia != 1 || ic != 1)
    {
        for (vDSP_Length i = 0; i < n; ++i)
        {
            T sum = 0;
            for (vDSP_Length k = 0; k < p; ++k)
                sum += signal[i + k] * filter[k];
            out[i] = sum;
        }
        return;
    }
    // Dense data: taps in the outer loop and a block of outputs in the inner one, which the
    // compiler vectorises across outputs.
    constexpr vDSP_Length blockLength = 256;
    T sums[blockLength];
    for (vDSP_Length start = 0; start < n; start += blockLength)
    {
        const vDSP_Length length = std::min(blockLength, n - start);
        const T* x = a + start;
        std::fill_n(sums, length, T(0));
        for (vDSP_Length k = 0; k < p; ++k)
        {
            const T tap = filter[k];
            for (vDSP_Length i = 0; i < length; ++i)
                sums[i] += x[i + k] * tap;
        }
        std::copy_n(sums, length, c + start);
    }
}
} // namespace

void vDSP_conv(const float* a, vDSP_Stride ia, const float* f, vDSP_Stride ifs, float* c, vDSP_Stride ic,
               vDSP_Length n, vDSP_Length p)
{
    correlate(a, ia, f, ifs, c, ic, n, p);
}

void vDSP_convD(const double* a, vDSP_Stride ia, const double* f, vDSP_Stride ifs, double* c, vDSP_Stride ic,
                vDSP_Length n, vDSP_Length p)
{
    correlate(a, ia, f, ifs, c, ic, n, p);
}
} // namespace vplat
