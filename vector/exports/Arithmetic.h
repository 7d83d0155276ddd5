#pragma once

#include "vector/exports/Conventions.h"

// Element-wise arithmetic (T float and double unless a table says otherwise).
//
// Kernel route, arguments handed on unchanged (the kernel operation of the same name):
//   vAdd(a, b, n)               b = b + a, b in place     vAdd(a, b, out, n)   out = a + b
//   vSub                        out = a - b               vMul(a, b, n)        b = b * a, b in place
//   vMul(a, b, out, n)          out = a * b               vMul(int a, b, int out, n)  a * b to int
//   vMulAdd                     out = a * b + c           vMulSub              out = a * b - c
//   vMulMul                     out = a * b * c           vMulMulAdd           out = a * b + c * d
//   vMulMulSub                  out = a * b - c * d       vAddMul              out = (a + b) * c
//   vSubMul                     out = (a - b) * c         vSubsMul             out = (a - b) * s
//   vsAdd (also int)            out = x + s               vsMul (also int)     out = x * s
//   vsMulAdd                    out = a * s + b           vsMulsMulAdd         out = a * s1 + b * s2
//   svDiv                       out = s / x               vRec                 out = 1 / x
//   vSq(x, n)                   x = x * x in place        vSq(x, out, n)       out = x * x
//   vCrossfade                  out = a * g + b - b * g (g = 1 gives a, g = 0 gives b)
//   vMidSide                    mode 0: mid = (a + b) / 2, side = (a - b) / 2; other modes unhalved
//   vSignSplit                  pos = the non-negative part of x, neg = the negative part (its
//                               magnitude when the flag is set)
//   vBiquadProcess              the biquad cascade in place over data; 0 sections do nothing
//
// Platform and own routes:
//   vDiv                        out = a / b               vsDiv                out = x / s
//   vNeg                        out = -x                  vAbs                 out = |x|
//   vsMulsAdd                   out = x * s1 + s2         vOneMinus            out = x * (-1) + 1
//   vAddsMul                    out = (a + b) * s
//   vMulOneMinus                out = a * (1 - b), as -(a * b - a): b = 1 gives -0 for finite a
//   vsCrossfade                 out = b + s * (a - b) (s = 1 gives a, s = 0 gives b)
//   vAdd (int)                  out = a + b
//   vAdd (strided)              out[i * strideOut] = a[i * strideA] + b[i * strideB]
//   vMax, vMin                  element-wise larger, smaller value
//   vMaxMag                     element-wise larger magnitude
//   vsMax                       out = x where x >= s, else s (NaN gives s)
//   vsMin                       out = x where x < s, else s (NaN gives s)

// clang-format off
#define KRN_VECTOR_REAL_ARITHMETIC(OP, T) \
    OP(void, vKRN_vAdd, (const T* a, T* b, unsigned int n), kernel().vAdd, (a, b, n)) \
    OP(void, vKRN_vAdd, (const T* a, const T* b, T* out, unsigned int n), kernel().vAdd, (a, b, out, n)) \
    OP(void, vKRN_vSub, (const T* a, const T* b, T* out, unsigned int n), kernel().vSub, (a, b, out, n)) \
    OP(void, vKRN_vMul, (const T* a, T* b, unsigned int n), kernel().vMul, (a, b, n)) \
    OP(void, vKRN_vMul, (const T* a, const T* b, T* out, unsigned int n), kernel().vMul, (a, b, out, n)) \
    OP(void, vKRN_vMul, (const int* a, const T* b, int* out, unsigned int n), kernel().vMul, (a, b, out, n)) \
    OP(void, vKRN_vMulAdd, (const T* a, const T* b, const T* c, T* out, unsigned int n), kernel().vMulAdd, (a, b, c, out, n)) \
    OP(void, vKRN_vMulSub, (const T* a, const T* b, const T* c, T* out, unsigned int n), kernel().vMulSub, (a, b, c, out, n)) \
    OP(void, vKRN_vMulMul, (const T* a, const T* b, const T* c, T* out, unsigned int n), kernel().vMulMul, (a, b, c, out, n)) \
    OP(void, vKRN_vMulMulAdd, (const T* a, const T* b, const T* c, const T* d, T* out, unsigned int n), kernel().vMulMulAdd, (a, b, c, d, out, n)) \
    OP(void, vKRN_vMulMulSub, (const T* a, const T* b, const T* c, const T* d, T* out, unsigned int n), kernel().vMulMulSub, (a, b, c, d, out, n)) \
    OP(void, vKRN_vAddMul, (const T* a, const T* b, const T* c, T* out, unsigned int n), kernel().vAddMul, (a, b, c, out, n)) \
    OP(void, vKRN_vSubMul, (const T* a, const T* b, const T* c, T* out, unsigned int n), kernel().vSubMul, (a, b, c, out, n)) \
    OP(void, vKRN_vSubsMul, (const T* a, const T* b, T s, T* out, unsigned int n), kernel().vSubsMul, (a, b, s, out, n)) \
    OP(void, vKRN_vsMulAdd, (const T* a, T s, const T* b, T* out, unsigned int n), kernel().vsMulAdd, (a, s, b, out, n)) \
    OP(void, vKRN_vsMulsMulAdd, (const T* a, T s1, const T* b, T s2, T* out, unsigned int n), kernel().vsMulsMulAdd, (a, s1, b, s2, out, n)) \
    OP(void, vKRN_svDiv, (T s, const T* x, T* out, unsigned int n), kernel().svDiv, (s, x, out, n)) \
    OP(void, vKRN_vRec, (const T* x, T* out, unsigned int n), kernel().vRec, (x, out, n)) \
    OP(void, vKRN_vSq, (T* x, unsigned int n), kernel().vSq, (x, n)) \
    OP(void, vKRN_vSq, (const T* x, T* out, unsigned int n), kernel().vSq, (x, out, n)) \
    OP(void, vKRN_vCrossfade, (const T* a, const T* b, const T* g, T* out, unsigned int n), kernel().vCrossfade, (a, b, g, out, n)) \
    OP(void, vKRN_vMidSide, (const T* a, const T* b, T* mid, T* side, unsigned int n, vKRN_vMidSide_Mode mode), kernel().vMidSide, (a, b, mid, side, n, mode == 0)) \
    OP(void, vKRN_vSignSplit, (const T* x, T* pos, T* neg, unsigned int n, bool magnitude), kernel().vSignSplit, (x, pos, neg, n, magnitude)) \
    OP(void, vKRN_vBiquadProcess, (T* data, unsigned int n, const T* coefficients, T* state, unsigned int sections), biquadCascade, (data, n, coefficients, state, sections)) \
    OP(void, vKRN_vDiv, (const T* a, const T* b, T* out, unsigned int n), pick<T>(vDSP_vdiv, vDSP_vdivD), (b, 1, a, 1, out, 1, n)) \
    OP(void, vKRN_vsDiv, (const T* x, T s, T* out, unsigned int n), pick<T>(vDSP_vsdiv, vDSP_vsdivD), (x, 1, &s, out, 1, n)) \
    OP(void, vKRN_vNeg, (const T* x, T* out, unsigned int n), pick<T>(vDSP_vneg, vDSP_vnegD), (x, 1, out, 1, n)) \
    OP(void, vKRN_vAbs, (const T* x, T* out, unsigned int n), pick<T>(vDSP_vabs, vDSP_vabsD), (x, 1, out, 1, n)) \
    OP(void, vKRN_vsMulsAdd, (const T* x, T s1, T s2, T* out, unsigned int n), pick<T>(vDSP_vsmsa, vDSP_vsmsaD), (x, 1, &s1, &s2, out, 1, n)) \
    OP(void, vKRN_vOneMinus, (const T* x, T* out, unsigned int n), oneMinus, (x, out, n)) \
    OP(void, vKRN_vAddsMul, (const T* a, const T* b, T s, T* out, unsigned int n), pick<T>(vDSP_vasm, vDSP_vasmD), (a, 1, b, 1, &s, out, 1, n)) \
    OP(void, vKRN_vMulOneMinus, (const T* a, const T* b, T* out, unsigned int n), timesOneMinus, (a, b, out, n)) \
    OP(void, vKRN_vsCrossfade, (const T* a, const T* b, T s, T* out, unsigned int n), pick<T>(vDSP_vintb, vDSP_vintbD), (b, 1, a, 1, &s, out, 1, n)) \
    OP(void, vKRN_vAdd, (const T* a, int strideA, const T* b, int strideB, T* out, int strideOut, unsigned int n), pick<T>(vDSP_vadd, vDSP_vaddD), (a, strideA, b, strideB, out, strideOut, n)) \
    OP(void, vKRN_vMax, (const T* a, const T* b, T* out, unsigned int n), pick<T>(vDSP_vmax, vDSP_vmaxD), (a, 1, b, 1, out, 1, n)) \
    OP(void, vKRN_vMin, (const T* a, const T* b, T* out, unsigned int n), pick<T>(vDSP_vmin, vDSP_vminD), (a, 1, b, 1, out, 1, n)) \
    OP(void, vKRN_vMaxMag, (const T* a, const T* b, T* out, unsigned int n), pick<T>(vDSP_vmaxmg, vDSP_vmaxmgD), (a, 1, b, 1, out, 1, n)) \
    OP(void, vKRN_vsMax, (const T* x, T s, T* out, unsigned int n), pick<T>(vDSP_vthr, vDSP_vthrD), (x, 1, &s, out, 1, n)) \
    OP(void, vKRN_vsMin, (const T* x, T s, T* out, unsigned int n), smallerThanScalar, (x, s, out, n))
// clang-format on

// T float, double and int.
#define KRN_VECTOR_SCALAR_ARITHMETIC(OP, T) \
    OP(void, vKRN_vsAdd, (const T* x, T s, T* out, unsigned int n), kernel().vsAdd, (x, s, out, n)) \
    OP(void, vKRN_vsMul, (const T* x, T s, T* out, unsigned int n), kernel().vsMul, (x, s, out, n))

#define KRN_VECTOR_ARITHMETIC(OP) \
    KRN_VECTOR_REAL_ARITHMETIC(OP, float) \
    KRN_VECTOR_REAL_ARITHMETIC(OP, double) \
    KRN_VECTOR_SCALAR_ARITHMETIC(OP, float) \
    KRN_VECTOR_SCALAR_ARITHMETIC(OP, double) \
    KRN_VECTOR_SCALAR_ARITHMETIC(OP, int) \
    OP(void, vKRN_vAdd, (const int* a, const int* b, int* out, unsigned int n), vDSP_vaddi, (a, 1, b, 1, out, 1, n))

KRN_VECTOR_ARITHMETIC(KRN_VECTOR_DECLARE)
