/*
 * Reverses a strided vector in place.
 */
#include "platform/StridedLoops.h"
#include "platform/VectorRoutines.h"

#include <utility>

namespace vplat
{
namespace
{
using detail::Strided;

template <class T>
void reverse(T* c, vDSP_Stride ic, vDSP_Length n)
{
    const Strided data{c, ic};
    // With n 5 this swaps 0 with 4 and 1 with 3; the middle stays. With n 0, n - 1 is never
    // formed.
    for (vDSP_Length i = 0; i < n / 2; ++i)
        std::swap(data[i], data[n - 1 - i]);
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
} // namespace vplat
