#pragma once

#include "vector/exports/Conventions.h"

// Waveforms and windows (T float and double). Phases are in cycles: one period is 1.
//   vTri(x, a, b, out, n)       triangle 2a |x b - nearest integer(x b)|: 0 where x b is an
//                               integer, a where it is a half-integer (kernel)
//   vTriNorm                    unit triangle |2 (x - floor(x + 0.5))|: 0 at integers, 1 at
//                               half-integers (kernel)
//   vSquareNorm(x, out, n)      unit square wave nearest integer(frac(x + 0.25)): 1 for phases in
//                               (0.25, 0.75), 0 elsewhere (at 0.25 the tie goes to the even 0);
//                               0 or -1 where x + 0.25 < 0
//   vSquareNormBiased(x, out, e, n)
//                               pulse wave nearest integer(vTriNorm(x)^e); the exponent of each
//                               element sets the duty cycle
//   vSineNorm                   raised cosine 0.5 - 0.5 cos(2 pi x): 0 at integers, 1 at
//                               half-integers
//   vHann(out, n, type)         the periodic n-point Hann window 0.5 (1 - cos(2 pi i / n)), peak 1;
//                               type 0 (vKRN_vHann_Doubled) scales it by 2
// x and e of the square waves are only read.

// clang-format off
#define KRN_VECTOR_REAL_WAVEFORMS(OP, T) \
    OP(void, vKRN_vTri, (const T* x, T a, T b, T* out, unsigned int n), kernel().vTri, (x, a, b, out, n)) \
    OP(void, vKRN_vTriNorm, (const T* x, T* out, unsigned int n), kernel().vTriNorm, (x, out, n)) \
    OP(void, vKRN_vSquareNorm, (T* x, T* out, unsigned int n), squareWave, (x, out, n)) \
    OP(void, vKRN_vSquareNormBiased, (T* x, T* out, T* e, unsigned int n), pulseWave, (x, out, e, n)) \
    OP(void, vKRN_vSineNorm, (const T* x, T* out, unsigned int n), raisedCosine, (x, out, n)) \
    OP(void, vKRN_vHann, (T* out, unsigned int n, vKRN_vHann_Type type), hannWindow, (out, n, type))
// clang-format on

#define KRN_VECTOR_WAVEFORMS(OP) \
    KRN_VECTOR_REAL_WAVEFORMS(OP, float) \
    KRN_VECTOR_REAL_WAVEFORMS(OP, double)

KRN_VECTOR_WAVEFORMS(KRN_VECTOR_DECLARE)
