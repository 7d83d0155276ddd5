#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Select.h"

// Integer parts and triangle waves. Each rounding names its direction, so no result depends
// on the thread's rounding mode beyond the one rounding of each product.
namespace
{
using namespace krn_sse41;

template <typename T>
void floorOf(const T* x, T* out, unsigned int n)
{
    map<1>(
        n, [](auto v) { return roundTo<_MM_FROUND_TO_NEG_INF>(v); }, out, Array{x});
}

template <typename T>
void fractionOf(const T* x, T* out, unsigned int n)
{
    // x - trunc(x): the fraction keeps the sign of x; whole numbers give +0, infinities NaN.
    map<1>(
        n, [](auto v) { return sub(v, roundTo<_MM_FROUND_TO_ZERO>(v)); }, out, Array{x});
}

template <typename T>
void triangle(const T* x, T amplitude, T frequency, T* out, unsigned int n)
{
    // y = x·b; out = |y - nearest(y)|·(a + a). At a tie both neighbours lie 0.5 away.
    map<1>(
        n,
        [](auto v, auto b, auto twoA, auto sign) {
            const auto y = mul(v, b);
            return mul(bitAndNot(sign, sub(y, roundTo<_MM_FROUND_TO_NEAREST_INT>(y))), twoA);
        },
        out, Array{x}, Scalar{frequency}, Scalar{amplitude + amplitude}, Scalar{signBit<T>()});
}

template <typename T>
void unitTriangle(const T* x, T* out, unsigned int n)
{
    // Twice the distance to the exactly nearest integer: d = x - nearest(x) and d + d are
    // exact, so the result lies in [0, 1] for every finite x and every integer gives 0.
    map<1>(
        n,
        [](auto v, auto sign) {
            const auto d = sub(v, roundTo<_MM_FROUND_TO_NEAREST_INT>(v));
            return bitAndNot(sign, add(d, d));
        },
        out, Array{x}, Scalar{signBit<T>()});
}
} // namespace

void KRNSSE41::vFloor(const float* x, float* out, unsigned int n) const { floorOf(x, out, n); }
void KRNSSE41::vFloor(const double* x, double* out, unsigned int n) const { floorOf(x, out, n); }

void KRNSSE41::vFrac(const float* x, float* out, unsigned int n) const { fractionOf(x, out, n); }
void KRNSSE41::vFrac(const double* x, double* out, unsigned int n) const { fractionOf(x, out, n); }

void KRNSSE41::vTri(const float* x, float amplitude, float frequency, float* out, unsigned int n) const
{
    triangle(x, amplitude, frequency, out, n);
}
void KRNSSE41::vTri(const double* x, double amplitude, double frequency, double* out, unsigned int n) const
{
    triangle(x, amplitude, frequency, out, n);
}

void KRNSSE41::vTriNorm(const float* x, float* out, unsigned int n) const { unitTriangle(x, out, n); }
void KRNSSE41::vTriNorm(const double* x, double* out, unsigned int n) const { unitTriangle(x, out, n); }
