// Correlation (filter stride +1) and convolution (filter stride -1, the filter pointer at its
// last tap): out[i] = sum over k of a[i + k] * f[k * stride], in the summation order of the
// shared FIR sums. The input and output strides are not used; both arrays are contiguous.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Fir.h"

namespace krn_sse41
{
namespace
{
template <typename T>
void convolve(const T* a, const T* f, int filterStride, T* out, unsigned int n, unsigned int m)
{
    // A filter read with any negative stride runs backwards from f, any other forwards.
    if (filterStride < 0)
        firSums({a}, 1, BackwardTaps<T>{f}, m, {out}, n);
    else
        firSums({a}, 1, ForwardTaps<T>{f}, m, {out}, n);
}
} // namespace
} // namespace krn_sse41

void KRNSSE41::vConv(const float* a, int, const float* filter, int filterStride, float* out, int, unsigned int n,
                     unsigned int m) const
{
    krn_sse41::convolve(a, filter, filterStride, out, n, m);
}

void KRNSSE41::vConv(const double* a, int, const double* filter, int filterStride, double* out, int, unsigned int n,
                     unsigned int m) const
{
    krn_sse41::convolve(a, filter, filterStride, out, n, m);
}
