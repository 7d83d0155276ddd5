#pragma once

#include "vector/exports/Conventions.h"

// Clipping, wrapping and thresholds (T float and double).
//   vClip(x, out, n)            clip to [-1, 1]
//   vClip(x, lo, hi, out, n)    clip to [lo, hi]
//   vClipMirror                 folds into [-1, 1] at the bounds: copysign(|x - 2 round(x / 2)|, x)
//                               (1.5 gives 0.5, 2.5 gives 0.5, -1.5 gives -0.5)
//   vClipWrapI                  x - trunc(x): wraps into (-1, 1) keeping the sign of x
//   vClipWrapII                 x - 2 round(x / 2): wraps into [-1, 1] with period 2 (1.25 gives
//                               -0.75, 3 gives -1)
//   vPhaseWrap(x, p, out, n)    frac(x * (1/p)) * p: the remainder of x by the period p, with the
//                               sign of x
//   vConstantMod(x, m, out, n)  the same with m as the period
//   vThreshold(x, t, out, n, zeroFill)
//                               x where x >= t; elsewhere 0 with zeroFill, t without
//   vThreshSignedConst(x, t, c, out, n)  c where x >= t, else -c (NaN gives -c)
//   vSignedThreshold(x, t, out, n)  magnitude max(|x|, t) with the sign of x (kernel)
//   vUndenormalize              a copy in which every element of magnitude below the smallest
//                               normal number (zeros of either sign included) is +0; NaN and
//                               infinities are copied
//   vWrapGreaterThan(x, thr, w, out, n)
//                               with m = max(x, *thr): x = x - m in place, out = x + *w - 2 m (for
//                               the entry values of x); the scalars are only read
// round() is the nearest integer, a tie to the even one. The functions that read x again after
// writing out need out to be another array than x.

// clang-format off
#define KRN_VECTOR_REAL_CLIPPING(OP, T) \
    OP(void, vKRN_vClip, (const T* x, T* out, unsigned int n), clipToUnit, (x, out, n)) \
    OP(void, vKRN_vClip, (const T* x, T lo, T hi, T* out, unsigned int n), pick<T>(vDSP_vclip, vDSP_vclipD), (x, 1, &lo, &hi, out, 1, n)) \
    OP(void, vKRN_vClipMirror, (const T* x, T* out, unsigned int n), mirror, (x, out, n)) \
    OP(void, vKRN_vClipWrapI, (const T* x, T* out, unsigned int n), fraction, (x, out, n)) \
    OP(void, vKRN_vClipWrapII, (const T* x, T* out, unsigned int n), wrapByTwo, (x, out, n)) \
    OP(void, vKRN_vPhaseWrap, (const T* x, T p, T* out, unsigned int n), periodRemainder, (x, p, out, n)) \
    OP(void, vKRN_vConstantMod, (const T* x, T m, T* out, unsigned int n), periodRemainder, (x, m, out, n)) \
    OP(void, vKRN_vThreshold, (const T* x, T t, T* out, unsigned int n, bool zeroFill), (zeroFill ? pick<T>(vDSP_vthres, vDSP_vthresD) : pick<T>(vDSP_vthr, vDSP_vthrD)), (x, 1, &t, out, 1, n)) \
    OP(void, vKRN_vThreshSignedConst, (const T* x, T t, T c, T* out, unsigned int n), signedConstant, (x, t, c, out, n)) \
    OP(void, vKRN_vSignedThreshold, (const T* x, T t, T* out, unsigned int n), kernel().vSignedThreshold, (x, t, out, n)) \
    OP(void, vKRN_vUndenormalize, (const T* x, T* out, unsigned int n), undenormalize, (x, out, n)) \
    OP(void, vKRN_vWrapGreaterThan, (T* x, const T* thr, const T* w, T* out, unsigned int n), wrapGreaterThan, (x, *thr, *w, out, n))
// clang-format on

#define KRN_VECTOR_CLIPPING(OP) \
    KRN_VECTOR_REAL_CLIPPING(OP, float) \
    KRN_VECTOR_REAL_CLIPPING(OP, double)

KRN_VECTOR_CLIPPING(KRN_VECTOR_DECLARE)
