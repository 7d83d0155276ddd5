#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Elementwise.h"

// Element-wise maxima with the SSE rule in the vector part and the tail alike: a NaN in either
// operand or an equal pair gives the second operand.

using namespace krn_sse41;

namespace
{
template <typename T, typename F>
void maxima(const T* a, const T* b, T* out, unsigned n, F formula)
{
    elementwise<T, 1>(std::array{a, b}, std::array{out}, n, formula);
}

constexpr auto larger = [](auto p, auto q) { return std::array{sseMax(p, q)}; };
constexpr auto largerMagnitude = [](auto p, auto q) { return std::array{sseMax(magnitude(p), magnitude(q))}; };
} // namespace

void KRNSSE41::vMax(const float* a, const float* b, float* out, unsigned int n) const { maxima(a, b, out, n, larger); }
void KRNSSE41::vMax(const double* a, const double* b, double* out, unsigned int n) const { maxima(a, b, out, n, larger); }

void KRNSSE41::vMaxMag(const float* a, const float* b, float* out, unsigned int n) const
{
    maxima(a, b, out, n, largerMagnitude);
}

void KRNSSE41::vMaxMag(const double* a, const double* b, double* out, unsigned int n) const
{
    maxima(a, b, out, n, largerMagnitude);
}
