// Correlation (filter stride +1) and convolution (filter stride -1, the filter pointer at its
// last tap): out[i] = sum over k of a[i + k] * f[k * stride]. The input and output strides are
// not used; both arrays are contiguous.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Lanes.h"

#include <cstddef>

namespace krn_sse41
{
namespace
{
template <typename T>
void convolve(const T* a, const T* f, int filterStride, T* out, unsigned int n, unsigned int m)
{
    constexpr int lanes = kLanes<T>;
    const auto tap = [f, filterStride](unsigned int k) { return f[static_cast<std::ptrdiff_t>(k) * filterStride]; };
    // s plus the products of the taps from..m-1 with the inputs from x on, one at a time.
    const auto addTaps = [&](T s, const T* x, unsigned int from) {
        for (unsigned int k = from; k < m; ++k)
            s = add(s, mul(x[k], tap(k)));
        return s;
    };

    // Blocks of one register's worth of outputs; each output has one accumulator whose lane l
    // sums the taps k = l (mod lanes) below mt, and every filter load serves the whole block.
    const unsigned int nb = vectorCount(n, lanes);
    const unsigned int mt = vectorCount(m, lanes);
    for (unsigned int i = 0; i < nb; i += lanes)
    {
        Reg<T> acc[lanes];
        for (Reg<T>& r : acc)
            r = splat(T(0));
        for (unsigned int k = 0; k < mt; k += lanes)
        {
            const Reg<T> taps = filterStride == -1 ? reversed(Unaligned::load(f - k - (lanes - 1)))
                                                   : Unaligned::load(f + k);
            for (int o = 0; o < lanes; ++o)
                acc[o] = add(acc[o], mul(Unaligned::load(a + i + o + k), taps));
        }
        for (int o = 0; o < lanes; ++o)
            out[i + o] = addTaps(laneSum(acc[o]), a + i + o, mt);
    }
    for (unsigned int i = nb; i < n; ++i)
        out[i] = addTaps(T(0), a + i, 0);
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
