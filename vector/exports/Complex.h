#pragma once

#include "vector/exports/Conventions.h"

// Complex arithmetic and conversions (T float and double). The product is
// (ar br - ai bi) + i (ar bi + ai br); nothing is conjugated. Split arrays come as separate
// re and im pointers or as a pointer to a KRNSplitComplex<T> descriptor, also for outputs.
//
//   zvMul                       out = a * b (interleaved, split descriptors, six arrays), or
//                               a = a * b in place (zvMul(a, b, n) on descriptors)
//   zvAdd                       out = a + b on split arrays
//   zvMulAdd                    out = out + a * b (interleaved, six arrays or descriptors)
//   zvMulAdd2                   out1 = out1 + a * c and out2 = out2 + b * c
//   zvAbs(re, im, out, n)       out = sqrt(re * re + im * im)
//   vComplexToReal              de-interleaves n complex values into re and im arrays
//   vRealToComplex              interleaves re and im into n complex values
//
// Packed layout: with packed true, element 0 of every split operand holds two unrelated real
// values, as the real FFT leaves them (frequency 0 in re, the Nyquist frequency in im), and
// the multiply-accumulates accumulate aRe[0] * bRe[0] into outRe[0] and aIm[0] * bIm[0] into
// outIm[0] as two real products (with out = 0, a[0] = 2 + 3i and b[0] = 5 + 7i, out[0] becomes
// 10 + 21i, not -11 + 29i). With n = 0 nothing is read or written.

// clang-format off
#define KRN_VECTOR_REAL_COMPLEX(OP, T) \
    OP(void, vKRN_zvMul, (const KRNComplex<T>* a, const KRNComplex<T>* b, KRNComplex<T>* out, unsigned int n), kernel().zvMul, (a, b, out, n)) \
    OP(void, vKRN_zvMul, (const KRNSplitComplex<T>* a, const KRNSplitComplex<T>* b, const KRNSplitComplex<T>* out, unsigned int n), splitProduct, (a, b, out, n)) \
    OP(void, vKRN_zvMul, (KRNSplitComplex<T>* a, const KRNSplitComplex<T>* b, unsigned int n), kernel().zvMul, (a, b, n)) \
    OP(void, vKRN_zvMul, (const T* aRe, const T* aIm, const T* bRe, const T* bIm, T* outRe, T* outIm, unsigned int n), splitProduct, (aRe, aIm, bRe, bIm, outRe, outIm, n)) \
    OP(void, vKRN_zvAdd, (const T* aRe, const T* aIm, const T* bRe, const T* bIm, T* outRe, T* outIm, unsigned int n), kernel().zvAdd, (aRe, aIm, bRe, bIm, outRe, outIm, n)) \
    OP(void, vKRN_zvMulAdd, (const KRNComplex<T>* a, const KRNComplex<T>* b, KRNComplex<T>* out, unsigned int n), kernel().zvMulAdd, (a, b, out, n)) \
    OP(void, vKRN_zvMulAdd, (const T* aRe, const T* aIm, const T* bRe, const T* bIm, T* outRe, T* outIm, unsigned int n, bool packed), multiplyAccumulate, (aRe, aIm, bRe, bIm, outRe, outIm, n, packed)) \
    OP(void, vKRN_zvMulAdd, (const KRNSplitComplex<T>* a, const KRNSplitComplex<T>* b, const KRNSplitComplex<T>* out, unsigned int n, bool packed), multiplyAccumulate, (a->re, a->im, b->re, b->im, out->re, out->im, n, packed)) \
    OP(void, vKRN_zvMulAdd2, (const T* aRe, const T* aIm, const T* bRe, const T* bIm, const T* cRe, const T* cIm, T* out1Re, T* out1Im, T* out2Re, T* out2Im, unsigned int n, bool packed), multiplyAccumulateTwo, (aRe, aIm, bRe, bIm, cRe, cIm, out1Re, out1Im, out2Re, out2Im, n, packed)) \
    OP(void, vKRN_zvAbs, (const T* re, const T* im, T* out, unsigned int n), magnitudes, (re, im, out, n)) \
    OP(void, vKRN_vComplexToReal, (const T* src, T* re, T* im, unsigned int n), kernel().vComplexToReal, (src, re, im, n)) \
    OP(void, vKRN_vComplexToReal, (const KRNComplex<T>* src, T* re, T* im, unsigned int n), kernel().vComplexToReal, (src, re, im, n)) \
    OP(void, vKRN_vComplexToReal, (const KRNComplex<T>* src, const KRNSplitComplex<T>* dst, unsigned int n), kernel().vComplexToReal, (src, dst->re, dst->im, n)) \
    OP(void, vKRN_vRealToComplex, (const T* re, const T* im, KRNComplex<T>* dst, unsigned int n), interleave, (re, im, dst, n))
// clang-format on

#define KRN_VECTOR_COMPLEX(OP) \
    KRN_VECTOR_REAL_COMPLEX(OP, float) \
    KRN_VECTOR_REAL_COMPLEX(OP, double)

KRN_VECTOR_COMPLEX(KRN_VECTOR_DECLARE)
