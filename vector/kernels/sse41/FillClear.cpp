// Filling with a value and clearing to all-bits-zero.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Loop.h"

#include <cstring>

namespace krn_sse41
{
namespace
{
// The value's bit pattern goes unchanged into every element, -0 and NaN payloads included.
template <typename T>
void fill(T* x, T s, unsigned int n)
{
    map<1>(
        n, [](auto value) { return value; }, x, Scalar{s});
}

// Left to the library's byte-zeroing routine: the whole-register part in one call, the rest
// in another; no call for nothing.
template <typename T>
void clear(T* x, unsigned int n)
{
    const unsigned int nv = vectorCount(n, kLanes<T>);
    if (nv != 0)
        std::memset(x, 0, std::size_t{nv} * sizeof(T));
    if (n != nv)
        std::memset(x + nv, 0, std::size_t{n - nv} * sizeof(T));
}
} // namespace
} // namespace krn_sse41

void KRNSSE41::vFill(float* x, float s, unsigned int n) const { krn_sse41::fill(x, s, n); }
void KRNSSE41::vFill(double* x, double s, unsigned int n) const { krn_sse41::fill(x, s, n); }
void KRNSSE41::vClr(float* x, unsigned int n) const { krn_sse41::clear(x, n); }
void KRNSSE41::vClr(double* x, unsigned int n) const { krn_sse41::clear(x, n); }
