// Element-wise maxima with the SSE rule in the vector part and the tail alike: a NaN in either
// operand or an equal pair (+0 and -0) gives the second operand.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Select.h"

namespace krn_sse41
{
namespace
{
template <typename T>
void larger(const T* a, const T* b, T* out, unsigned int n)
{
    map<1>(
        n, [](auto p, auto q) { return sseMax(p, q); }, out, Array{a}, Array{b});
}

// Magnitudes with the sign bit cleared, NaNs included, so the result never carries a sign.
template <typename T>
void largerMagnitude(const T* a, const T* b, T* out, unsigned int n)
{
    map<1>(
        n, [](auto p, auto q, auto sign) { return sseMax(bitAndNot(sign, p), bitAndNot(sign, q)); }, out, Array{a},
        Array{b}, Scalar{signBit<T>()});
}
} // namespace
} // namespace krn_sse41

using namespace krn_sse41;

void KRNSSE41::vMax(const float* a, const float* b, float* out, unsigned int n) const { larger(a, b, out, n); }
void KRNSSE41::vMax(const double* a, const double* b, double* out, unsigned int n) const { larger(a, b, out, n); }
void KRNSSE41::vMaxMag(const float* a, const float* b, float* out, unsigned int n) const
{
    largerMagnitude(a, b, out, n);
}
void KRNSSE41::vMaxMag(const double* a, const double* b, double* out, unsigned int n) const
{
    largerMagnitude(a, b, out, n);
}
