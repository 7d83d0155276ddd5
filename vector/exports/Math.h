#pragma once

#include "vector/exports/Conventions.h"

// Elementary functions (T float and double unless a line says otherwise).
//   vSin, vCos, vExp, vLog      sin x, cos x, e^x, ln x
//   vSinCos(x, sinOut, cosOut, n)  both in one call
//   vPow(a, b, out, n)          a^b element by element
//   vSqrt, vInvSqrt             sqrt(x), 1 / sqrt(x)
//   vAtan                       atan(x)
//   vAtan2(y, x, out, n)        atan2(y, x): the first array is y
//   vFloor                      the largest integer not above x
//   vRound                      the nearest integer, a tie to the even one (0.5 gives 0, 2.5 gives 2)
//   vFrac                       x - trunc(x): the fraction with the sign of x
//   vCopySign(a, b, out, n)     |a| with the sign of b
//   vDist(a, b, out, n)         sqrt(a * a + b * b)
//   vExp2                       2^x as e^(x * ln 2)
//   vLog2                       ln(x) / ln 2
//   vExpConstBase(base, x, out, n)  base^x as e^(x * ln(base))
//   vConstantPow(x, p, out, n)  x^p as e^(ln(x) * p): p = 0 gives 1 for every x (NaN included),
//                               p = 1 gives x; otherwise a negative x gives NaN (-3 squared is
//                               NaN, not 9), x = 0 gives 0 for p > 0 and infinity for p < 0
//   vExpComplex(re, im, scratch, outRe, outIm, n)
//                               e^(re + i im): scratch = e^re, outRe = e^re cos(im),
//                               outIm = e^re sin(im)
//   vWaveshapeAtan(x, limit, out, n)  double only: k atan(x / k) with k = limit * 2/pi, slope 1
//                               at 0 and tending to plus or minus limit
//   vSincD(x, out, n)           the normalised sinc sin(pi x) / (pi x), 1 at x = 0; x is left
//                               holding pi x, and 1 where that is 0

// clang-format off
#define KRN_VECTOR_REAL_MATH(OP, T) \
    OP(void, vKRN_vSin, (const T* x, T* out, unsigned int n), pick<T>(vvsinf, vvsin), (out, x, ForceCount{n})) \
    OP(void, vKRN_vCos, (const T* x, T* out, unsigned int n), pick<T>(vvcosf, vvcos), (out, x, ForceCount{n})) \
    OP(void, vKRN_vSinCos, (const T* x, T* sinOut, T* cosOut, unsigned int n), pick<T>(vvsincosf, vvsincos), (sinOut, cosOut, x, ForceCount{n})) \
    OP(void, vKRN_vExp, (const T* x, T* out, unsigned int n), exponential, (x, out, n)) \
    OP(void, vKRN_vLog, (const T* x, T* out, unsigned int n), naturalLog, (x, out, n)) \
    OP(void, vKRN_vPow, (const T* a, const T* b, T* out, unsigned int n), pick<T>(vvpowf, vvpow), (out, b, a, ForceCount{n})) \
    OP(void, vKRN_vSqrt, (const T* x, T* out, unsigned int n), pick<T>(vvsqrtf, vvsqrt), (out, x, ForceCount{n})) \
    OP(void, vKRN_vInvSqrt, (const T* x, T* out, unsigned int n), pick<T>(vvrsqrtf, vvrsqrt), (out, x, ForceCount{n})) \
    OP(void, vKRN_vAtan, (const T* x, T* out, unsigned int n), pick<T>(vvatanf, vvatan), (out, x, ForceCount{n})) \
    OP(void, vKRN_vAtan2, (const T* y, const T* x, T* out, unsigned int n), pick<T>(vvatan2f, vvatan2), (out, y, x, ForceCount{n})) \
    OP(void, vKRN_vFloor, (const T* x, T* out, unsigned int n), pick<T>(vvfloorf, vvfloor), (out, x, ForceCount{n})) \
    OP(void, vKRN_vRound, (const T* x, T* out, unsigned int n), nearestInteger, (x, out, n)) \
    OP(void, vKRN_vFrac, (const T* x, T* out, unsigned int n), fraction, (x, out, n)) \
    OP(void, vKRN_vCopySign, (const T* a, const T* b, T* out, unsigned int n), pick<T>(vvcopysignf, vvcopysign), (out, a, b, ForceCount{n})) \
    OP(void, vKRN_vDist, (const T* a, const T* b, T* out, unsigned int n), pick<T>(vDSP_vdist, vDSP_vdistD), (a, 1, b, 1, out, 1, n)) \
    OP(void, vKRN_vExp2, (const T* x, T* out, unsigned int n), scaledExponential, (x, ln2<T>, out, n)) \
    OP(void, vKRN_vLog2, (const T* x, T* out, unsigned int n), binaryLog, (x, out, n)) \
    OP(void, vKRN_vExpConstBase, (T base, const T* x, T* out, unsigned int n), scaledExponential, (x, std::log(base), out, n)) \
    OP(void, vKRN_vConstantPow, (const T* x, T p, T* out, unsigned int n), constantPower, (x, p, out, n)) \
    OP(void, vKRN_vExpComplex, (const T* re, const T* im, T* scratch, T* outRe, T* outIm, unsigned int n), complexExponential, (re, im, scratch, outRe, outIm, n)) \
    OP(void, vKRN_vSincD, (T* x, T* out, unsigned int n), sinc, (x, out, n))

#define KRN_VECTOR_MATH(OP) \
    KRN_VECTOR_REAL_MATH(OP, float) \
    KRN_VECTOR_REAL_MATH(OP, double) \
    OP(void, vKRN_vWaveshapeAtan, (const double* x, double limit, double* out, unsigned int n), arctangentShaper, (x, limit, out, n))
// clang-format on

KRN_VECTOR_MATH(KRN_VECTOR_DECLARE)
