// Operations on the sign bit alone: they move bits and never round.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Loop.h"

namespace krn_sse41
{
namespace
{
template <typename T>
void absolute(const T* x, T* out, unsigned int n)
{
    // The mask goes first because bitAndNot inverts its first operand: ~sign & v clears the top
    // bit, so -0 becomes +0 and a NaN keeps its payload.
    map<1>(
        n, [](auto v, auto sign) { return bitAndNot(sign, v); }, out, Array{x}, Scalar{signBit<T>()});
}

template <typename T>
void negate(const T* x, T* out, unsigned int n)
{
    // Flipping the bit turns +0 into -0, which 0 - x would not do when rounding to nearest.
    map<1>(
        n, [](auto v, auto sign) { return bitXor(v, sign); }, out, Array{x}, Scalar{signBit<T>()});
}

template <typename T>
void copySign(const T* a, const T* b, T* out, unsigned int n)
{
    // The two parts share no bits, so the OR joins them without disturbing either. With a = 3 and
    // b = -0 the result is -3, where a test of b < 0 would leave 3.
    map<1>(
        n,
        [](auto magnitude, auto signOf, auto sign) { return bitOr(bitAndNot(sign, magnitude), bitAnd(signOf, sign)); },
        out, Array{a}, Array{b}, Scalar{signBit<T>()});
}
} // namespace
} // namespace krn_sse41

void KRNSSE41::vAbs(const float* x, float* out, unsigned int n) const { krn_sse41::absolute(x, out, n); }
void KRNSSE41::vAbs(const double* x, double* out, unsigned int n) const { krn_sse41::absolute(x, out, n); }
void KRNSSE41::vNeg(const float* x, float* out, unsigned int n) const { krn_sse41::negate(x, out, n); }
void KRNSSE41::vNeg(const double* x, double* out, unsigned int n) const { krn_sse41::negate(x, out, n); }
void KRNSSE41::vCopySign(const float* a, const float* b, float* out, unsigned int n) const
{
    krn_sse41::copySign(a, b, out, n);
}
void KRNSSE41::vCopySign(const double* a, const double* b, double* out, unsigned int n) const
{
    krn_sse41::copySign(a, b, out, n);
}
