#include "platform/StridedLoops.h"
#include "platform/VectorRoutines.h"

#include <utility>

namespace vplat
{
namespace
{
using detail::elementwise;
using detail::Strided;

template <class T>
void reverse(T* c, vDSP_Stride ic, vDSP_Length n)
{
    const Strided data{c, ic};
    for (vDSP_Length i = 0; i < n / 2; ++i)
        std::swap(data[i], data[n - 1 - i]);
}

template <class T>
void index(const T* table, const T* b, vDSP_Stride ib, T* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, [table](T position) { return table[static_cast<long>(position)]; },
                Strided{b, ib});
}

template <class T>
void interpolate(const T* table, const T* b, vDSP_Stride ib, T* c, vDSP_Stride ic, vDSP_Length n, vDSP_Length m)
{
    const auto last = static_cast<long>(m) - 1;
    elementwise(
        Strided{c, ic}, n,
        [table, last](T position) {
            const long j = static_cast<long>(position);
            if (j >= last) // the last entry has no neighbour above it to read
                return table[j];
            return table[j] + (position - static_cast<T>(j)) * (table[j + 1] - table[j]);
        },
        Strided{b, ib});
}
} // namespace

void vDSP_vrvrs(float* c, vDSP_Stride ic, vDSP_Length n)
{
    reverse(c, ic, n);
}

void vDSP_vrvrsD(double* c, vDSP_Stride ic, vDSP_Length n)
{
    reverse(c, ic, n);
}

void vDSP_vindex(const float* a, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n)
{
    index(a, b, ib, c, ic, n);
}

void vDSP_vindexD(const double* a, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic, vDSP_Length n)
{
    index(a, b, ib, c, ic, n);
}

void vDSP_vlint(const float* a, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n,
                vDSP_Length m)
{
    interpolate(a, b, ib, c, ic, n, m);
}

void vDSP_vlintD(const double* a, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic, vDSP_Length n,
                 vDSP_Length m)
{
    interpolate(a, b, ib, c, ic, n, m);
}
} // namespace vplat
