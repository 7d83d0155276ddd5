#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Elementwise.h"

// Split complex arithmetic: real and imaginary parts in separate arrays indexed alike.

using namespace krn_sse41;

namespace
{
constexpr auto sum = [](auto ar, auto ai, auto br, auto bi) { return std::array{ar + br, ai + bi}; };
constexpr auto product = [](auto ar, auto ai, auto br, auto bi) {
    return std::array{ar * br - ai * bi, ar * bi + ai * br};
};

template <typename T>
void add(const T* ar, const T* ai, const T* br, const T* bi, T* outRe, T* outIm, unsigned n)
{
    elementwise<T, 1>(std::array{ar, ai, br, bi}, std::array{outRe, outIm}, n, sum);
}

template <typename T>
void multiply(const KRNSplitComplex<T>& a, const KRNSplitComplex<T>& b, const KRNSplitComplex<T>& out, unsigned n)
{
    elementwise<T, 1>(std::array<const T*, 4>{a.re, a.im, b.re, b.im}, std::array{out.re, out.im}, n, product);
}
} // namespace

void KRNSSE41::zvAdd(const float* are, const float* aim, const float* bre, const float* bim, float* outRe,
                     float* outIm, unsigned int n) const
{
    add(are, aim, bre, bim, outRe, outIm, n);
}

void KRNSSE41::zvAdd(const double* are, const double* aim, const double* bre, const double* bim, double* outRe,
                     double* outIm, unsigned int n) const
{
    add(are, aim, bre, bim, outRe, outIm, n);
}

void KRNSSE41::zvMul(const KRNSplitComplex<float>* a, const KRNSplitComplex<float>* b,
                     const KRNSplitComplex<float>* out, unsigned int n) const
{
    multiply(*a, *b, *out, n);
}

void KRNSSE41::zvMul(const KRNSplitComplex<double>* a, const KRNSplitComplex<double>* b,
                     const KRNSplitComplex<double>* out, unsigned int n) const
{
    multiply(*a, *b, *out, n);
}

void KRNSSE41::zvMul(KRNSplitComplex<float>* a, const KRNSplitComplex<float>* b, unsigned int n) const
{
    multiply(*a, *b, *a, n);
}

void KRNSSE41::zvMul(KRNSplitComplex<double>* a, const KRNSplitComplex<double>* b, unsigned int n) const
{
    multiply(*a, *b, *a, n);
}
