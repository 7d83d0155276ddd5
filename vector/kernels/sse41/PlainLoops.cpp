// Operations without a vector part of their own: one forward loop over the elements that
// reads an element's inputs and then writes its outputs, whatever the overlap between the
// arrays. The compiler may process several elements at once only behind its own overlap
// test, which never changes the result.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Loop.h"

namespace krn_sse41
{
namespace
{
template <typename T>
void mulSub(const T* a, const T* b, const T* c, T* out, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
        out[i] = (a[i] * b[i]) - c[i];
}

template <typename T>
void mulMulSub(const T* a, const T* b, const T* c, const T* d, T* out, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
        out[i] = (a[i] * b[i]) - (c[i] * d[i]);
}

// Truncation toward zero; NaN and values outside int give -2147483648, as the instruction does.
int truncateToInt(float v) { return _mm_cvttss_si32(_mm_set_ss(v)); }
int truncateToInt(double v) { return _mm_cvttsd_si32(_mm_set_sd(v)); }

template <typename T>
void mulIntByReal(const int* a, const T* b, int* out, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
        out[i] = truncateToInt(static_cast<T>(a[i]) * b[i]);
}

template <typename T>
void swapArrays(T* a, T* b, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
    {
        const T kept = a[i];
        a[i] = b[i];
        b[i] = kept;
    }
}
} // namespace
} // namespace krn_sse41

using namespace krn_sse41;

void KRNSSE41::vMulSub(const float* a, const float* b, const float* c, float* out, unsigned int n) const
{
    mulSub(a, b, c, out, n);
}
void KRNSSE41::vMulSub(const double* a, const double* b, const double* c, double* out, unsigned int n) const
{
    mulSub(a, b, c, out, n);
}
void KRNSSE41::vMulMulSub(const float* a, const float* b, const float* c, const float* d, float* out,
                          unsigned int n) const
{
    mulMulSub(a, b, c, d, out, n);
}
void KRNSSE41::vMulMulSub(const double* a, const double* b, const double* c, const double* d, double* out,
                          unsigned int n) const
{
    mulMulSub(a, b, c, d, out, n);
}
void KRNSSE41::vMul(const int* a, const float* b, int* out, unsigned int n) const { mulIntByReal(a, b, out, n); }
void KRNSSE41::vMul(const int* a, const double* b, int* out, unsigned int n) const { mulIntByReal(a, b, out, n); }
void KRNSSE41::vSwap(float* a, float* b, unsigned int n) const { swapArrays(a, b, n); }
void KRNSSE41::vSwap(double* a, double* b, unsigned int n) const { swapArrays(a, b, n); }
