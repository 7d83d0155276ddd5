#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Reg.h"

#include <array>
#include <cstddef>

// Correlation (filter stride +1) and convolution (filter stride -1, the filter pointer at its
// last tap): out[i] = sum over k of a[i + k] * f[k * stride]. The input and output strides are
// not used; both arrays are contiguous.

using namespace krn_sse41;

namespace
{
template <typename T>
void convolve(const T* a, const T* f, int filterStride, T* out, unsigned n, unsigned m)
{
    constexpr int lanes = Reg<T>::lanes;
    const auto tap = [f, filterStride](unsigned k) { return f[static_cast<std::ptrdiff_t>(k) * filterStride]; };
    // s plus the products of taps from..m-1 with the inputs from x on, one at a time.
    const auto addTaps = [&](T s, const T* x, unsigned from) {
        for (unsigned k = from; k < m; ++k)
            s = s + x[k] * tap(k);
        return s;
    };

    // Blocks of one register's worth of outputs; each output has one accumulator whose lane l
    // sums the taps k = l (mod lanes) below mt, and every filter load serves the whole block.
    const int nb = static_cast<int>(n) / lanes * lanes;
    const int mt = static_cast<int>(m) / lanes * lanes;
    for (int i = 0; i < nb; i += lanes)
    {
        std::array<Reg<T>, lanes> acc;
        acc.fill(Reg<T>::zero());
        for (int k = 0; k < mt; k += lanes)
        {
            const Reg<T> taps = filterStride == -1 ? Reg<T>::template load<false>(f - k - (lanes - 1)).reversed()
                                                   : Reg<T>::template load<false>(f + k);
            for (int o = 0; o < lanes; ++o)
                acc[o] = acc[o] + Reg<T>::template load<false>(a + i + o + k) * taps;
        }
        for (int o = 0; o < lanes; ++o)
            out[i + o] = addTaps(acc[o].hsum(), a + i + o, static_cast<unsigned>(mt));
    }
    for (unsigned i = static_cast<unsigned>(nb); i < n; ++i)
        out[i] = addTaps(T(0), a + i, 0);
}
} // namespace

void KRNSSE41::vConv(const float* a, int, const float* filter, int filterStride, float* out, int, unsigned int n,
                     unsigned int m) const
{
    convolve(a, filter, filterStride, out, n, m);
}

void KRNSSE41::vConv(const double* a, int, const double* filter, int filterStride, double* out, int, unsigned int n,
                     unsigned int m) const
{
    convolve(a, filter, filterStride, out, n, m);
}
