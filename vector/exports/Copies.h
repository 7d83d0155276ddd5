#pragma once

#include "vector/exports/Conventions.h"

// Copies, conversions between element types, moves, clears and fills.
//
//   vCopy(src, dst, n)          dst = src, n elements of any listed type; the arrays must not
//                               overlap (vMove allows it)
//   vCopy(src, srcStride, dst, dstStride, n)
//                               dst[i * dstStride] = src[i * srcStride] (float, double)
//   vCopy(int src, dst, n)      exact in double, rounded to nearest in float; also with strides
//   vCopy(short src, dst, n)    each short as a real, unscaled: -32768 gives -32768.0
//   vCopy(src, int dst, n, mode), vCopy(src, short dst, n, mode)
//                               real to integer: mode 0 truncates toward zero, any other mode
//                               rounds to the nearest integer, a tie to the even one (2.5 and
//                               1.5 both give 2), whatever the thread's rounding mode; values
//                               beyond the integer type's range saturate to its minimum or
//                               maximum, and NaN gives 0
//   vCopy(src, srcStride, int dst, dstStride, n)
//                               real to int with strides, truncating, saturating as above
//   vCopy(double src, float dst, n)  rounded to nearest;  vCopy(float src, double dst, n)  exact
//   vMove(src, dst, n)          dst = src; the arrays may overlap
//   vClr(x, n)                  all bits zero;  vClr(x, stride, n)  x[i * stride] = 0
//   vFill(x, value, n)          x = value

// Every listed element type: float, double, int, unsigned int, unsigned long, short, char, bool.
#define KRN_VECTOR_ELEMENT_COPY(OP, T) \
    OP(void, vKRN_vCopy, (const T* src, T* dst, unsigned int n), copyElements, (src, dst, n))

// float, double, int, unsigned int, short, char.
// clang-format off
#define KRN_VECTOR_ELEMENT_CLEAR(OP, T) \
    OP(void, vKRN_vClr, (T* x, unsigned int n), clearElements, (x, n))

// unsigned int, short, char.
#define KRN_VECTOR_ELEMENT_FILL(OP, T) \
    OP(void, vKRN_vFill, (T* x, T value, unsigned int n), fillElements, (x, value, n))

#define KRN_VECTOR_REAL_COPIES(OP, T) \
    OP(void, vKRN_vCopy, (const T* src, unsigned int srcStride, T* dst, unsigned int dstStride, unsigned int n), pick<T>(cblas_scopy, cblas_dcopy), (static_cast<int>(n), src, static_cast<int>(srcStride), dst, static_cast<int>(dstStride))) \
    OP(void, vKRN_vCopy, (const int* src, T* dst, unsigned int n), pick<T>(vDSP_vflt32, vDSP_vflt32D), (src, 1, dst, 1, n)) \
    OP(void, vKRN_vCopy, (const int* src, int srcStride, T* dst, int dstStride, unsigned int n), pick<T>(vDSP_vflt32, vDSP_vflt32D), (src, srcStride, dst, dstStride, n)) \
    OP(void, vKRN_vCopy, (const short* src, T* dst, unsigned int n), convertElements, (src, dst, n)) \
    OP(void, vKRN_vCopy, (const T* src, int* dst, unsigned int n, vKRN_RoundingMode mode), (mode == 0 ? pick<T>(vDSP_vfix32, vDSP_vfix32D) : pick<T>(vDSP_vfixr32, vDSP_vfixr32D)), (src, 1, dst, 1, n)) \
    OP(void, vKRN_vCopy, (const T* src, short* dst, unsigned int n, vKRN_RoundingMode mode), (mode == 0 ? pick<T>(vDSP_vfix16, vDSP_vfix16D) : pick<T>(vDSP_vfixr16, vDSP_vfixr16D)), (src, 1, dst, 1, n)) \
    OP(void, vKRN_vCopy, (const T* src, int srcStride, int* dst, int dstStride, unsigned int n), pick<T>(vDSP_vfix32, vDSP_vfix32D), (src, srcStride, dst, dstStride, n)) \
    OP(void, vKRN_vMove, (const T* src, T* dst, unsigned int n), moveElements, (src, dst, n)) \
    OP(void, vKRN_vClr, (T* x, int stride, unsigned int n), pick<T>(vDSP_vclr, vDSP_vclrD), (x, stride, n)) \
    OP(void, vKRN_vFill, (T* x, T value, unsigned int n), kernel().vFill, (x, value, n))
// clang-format on

#define KRN_VECTOR_COPIES(OP) \
    KRN_VECTOR_ELEMENT_COPY(OP, float) \
    KRN_VECTOR_ELEMENT_COPY(OP, double) \
    KRN_VECTOR_ELEMENT_COPY(OP, int) \
    KRN_VECTOR_ELEMENT_COPY(OP, unsigned int) \
    KRN_VECTOR_ELEMENT_COPY(OP, unsigned long) \
    KRN_VECTOR_ELEMENT_COPY(OP, short) \
    KRN_VECTOR_ELEMENT_COPY(OP, char) \
    KRN_VECTOR_ELEMENT_COPY(OP, bool) \
    KRN_VECTOR_ELEMENT_CLEAR(OP, float) \
    KRN_VECTOR_ELEMENT_CLEAR(OP, double) \
    KRN_VECTOR_ELEMENT_CLEAR(OP, int) \
    KRN_VECTOR_ELEMENT_CLEAR(OP, unsigned int) \
    KRN_VECTOR_ELEMENT_CLEAR(OP, short) \
    KRN_VECTOR_ELEMENT_CLEAR(OP, char) \
    KRN_VECTOR_ELEMENT_FILL(OP, unsigned int) \
    KRN_VECTOR_ELEMENT_FILL(OP, short) \
    KRN_VECTOR_ELEMENT_FILL(OP, char) \
    KRN_VECTOR_REAL_COPIES(OP, float) \
    KRN_VECTOR_REAL_COPIES(OP, double) \
    OP(void, vKRN_vCopy, (const double* src, float* dst, unsigned int n), vDSP_vdpsp, (src, 1, dst, 1, n)) \
    OP(void, vKRN_vCopy, (const float* src, double* dst, unsigned int n), vDSP_vspdp, (src, 1, dst, 1, n)) \
    OP(void, vKRN_vFill, (int* x, int value, unsigned int n), vDSP_vfilli, (&value, x, 1, n))

KRN_VECTOR_COPIES(KRN_VECTOR_DECLARE)
