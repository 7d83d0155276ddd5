// Interleaved complex arithmetic ((re, im) pairs) and the split of such arrays into parts.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Lanes.h"

namespace krn_sse41
{
namespace
{
// out = a * b, or out += a * b when Accumulate. Blocks of one register's worth of complex
// values (two registers of parts). The accumulating vector part adds the finished product;
// its tail adds the accumulator into the partial products instead, so the last bits can differ.
template <bool Accumulate, typename T>
void products(const KRNComplex<T>* a, const KRNComplex<T>* b, KRNComplex<T>* out, unsigned int n)
{
    constexpr int lanes = kLanes<T>;
    // The parts as one array (real part first); no member access, as the arrays may be null
    // when the count is 0.
    const T* ap = reinterpret_cast<const T*>(a);
    const T* bp = reinterpret_cast<const T*>(b);
    T* op = reinterpret_cast<T*>(out);
    blockedLoop<lanes>(
        n,
        [&](auto access, unsigned int i) {
            using Access = decltype(access);
            for (unsigned int r = 2 * i; r < 2 * (i + lanes); r += lanes)
            {
                const Reg<T> p = complexProduct(Access::load(ap + r), Access::load(bp + r));
                if constexpr (Accumulate)
                    Access::store(op + r, add(Access::load(op + r), p));
                else
                    Access::store(op + r, p);
            }
        },
        [&](unsigned int i) {
            const KRNComplex<T> x = a[i];
            const KRNComplex<T> y = b[i];
            if constexpr (Accumulate)
            {
                const KRNComplex<T> acc = out[i];
                out[i] = {(x.re * y.re + acc.re) - x.im * y.im, (x.re * y.im + x.im * y.re) + acc.im};
            }
            else
                out[i] = {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
        },
        ap, bp, static_cast<const T*>(op));
}

// A plain loop that writes re[i] and then im[i], whatever the overlap.
template <typename T, typename Part>
void splitParts(T* re, T* im, unsigned int n, Part part)
{
    for (unsigned int i = 0; i < n; ++i)
    {
        re[i] = part(i, 0);
        im[i] = part(i, 1);
    }
}

template <typename T>
void toParts(const T* in, T* re, T* im, unsigned int n)
{
    splitParts(re, im, n, [in](unsigned int i, unsigned int k) { return in[2 * i + k]; });
}

template <typename T>
void toParts(const KRNComplex<T>* in, T* re, T* im, unsigned int n)
{
    splitParts(re, im, n, [in](unsigned int i, unsigned int k) { return k == 0 ? in[i].re : in[i].im; });
}
} // namespace
} // namespace krn_sse41

using namespace krn_sse41;

void KRNSSE41::vComplexToReal(const float* in, float* re, float* im, unsigned int n) const { toParts(in, re, im, n); }
void KRNSSE41::vComplexToReal(const double* in, double* re, double* im, unsigned int n) const
{
    toParts(in, re, im, n);
}

void KRNSSE41::vComplexToReal(const KRNComplex<float>* in, float* re, float* im, unsigned int n) const
{
    toParts(in, re, im, n);
}

void KRNSSE41::vComplexToReal(const KRNComplex<double>* in, double* re, double* im, unsigned int n) const
{
    toParts(in, re, im, n);
}

void KRNSSE41::zvMul(const KRNComplex<float>* a, const KRNComplex<float>* b, KRNComplex<float>* out,
                     unsigned int n) const
{
    products<false>(a, b, out, n);
}

void KRNSSE41::zvMul(const KRNComplex<double>* a, const KRNComplex<double>* b, KRNComplex<double>* out,
                     unsigned int n) const
{
    products<false>(a, b, out, n);
}

void KRNSSE41::zvMulAdd(const KRNComplex<float>* a, const KRNComplex<float>* b, KRNComplex<float>* out,
                        unsigned int n) const
{
    products<true>(a, b, out, n);
}

void KRNSSE41::zvMulAdd(const KRNComplex<double>* a, const KRNComplex<double>* b, KRNComplex<double>* out,
                        unsigned int n) const
{
    products<true>(a, b, out, n);
}
