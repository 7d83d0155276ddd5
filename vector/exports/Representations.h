#pragma once

#include "vector/exports/Conventions.h"

// Conversions between representations (T float and double unless a line says otherwise).
//   vAmpToDecibels              20 log10(x), as ln(x) * (20/ln 10): 1 gives 0, 0 gives -infinity
//   vDecibelsToAmp              10^(x/20), as e^(x * (ln 10/20))
//   vRad2Deg                    x * 180/pi
//   vCartToPolar(x, y, mag, angle, n)
//                               mag = sqrt(x * x + y * y), angle = atan2(y, x); mag may be the x
//                               or the y array, and then x = y = 0 gives angle 0
//   vCartToPolarFast            float only: the same
//   vPolarToCart(mag, angle, x, y, n)  x = mag cos(angle), y = mag sin(angle)
//   vRect, vRectFast            the same (vRectFast float only)
//   vScale(x, from, out, to, n) maps from.lo to to.lo and from.hi to to.hi linearly
//   vLinSpace(out, range, n)    n evenly spaced values from range.lo to range.hi inclusive; one
//                               value is range.lo
//   vRamp(start, step, out, n)  out[i] = start + i * step

// clang-format off
#define KRN_VECTOR_REAL_REPRESENTATIONS(OP, T) \
    OP(void, vKRN_vAmpToDecibels, (const T* x, T* out, unsigned int n), scaledLog, (x, decibelsPerNeper<T>, out, n)) \
    OP(void, vKRN_vDecibelsToAmp, (const T* x, T* out, unsigned int n), scaledExponential, (x, nepersPerDecibel<T>, out, n)) \
    OP(void, vKRN_vRad2Deg, (const T* x, T* out, unsigned int n), kernel().vsMul, (x, degreesPerRadian<T>, out, n)) \
    OP(void, vKRN_vCartToPolar, (const T* x, const T* y, T* mag, T* angle, unsigned int n), cartesianToPolar, (x, y, mag, angle, n)) \
    OP(void, vKRN_vPolarToCart, (const T* mag, const T* angle, T* x, T* y, unsigned int n), polarToCartesian, (mag, angle, x, y, n)) \
    OP(void, vKRN_vRect, (const T* mag, const T* angle, T* x, T* y, unsigned int n), polarToCartesian, (mag, angle, x, y, n)) \
    OP(void, vKRN_vScale, (const T* x, KRNRange<T> from, T* out, KRNRange<T> to, unsigned int n), rescale, (x, from, out, to, n)) \
    OP(void, vKRN_vLinSpace, (T* out, KRNRange<T> range, unsigned int n), evenlySpaced, (out, range, n)) \
    OP(void, vKRN_vRamp, (T start, T step, T* out, unsigned int n), pick<T>(vDSP_vramp, vDSP_vrampD), (&start, &step, out, 1, n))

#define KRN_VECTOR_REPRESENTATIONS(OP) \
    KRN_VECTOR_REAL_REPRESENTATIONS(OP, float) \
    KRN_VECTOR_REAL_REPRESENTATIONS(OP, double) \
    OP(void, vKRN_vCartToPolarFast, (const float* x, const float* y, float* mag, float* angle, unsigned int n), cartesianToPolar, (x, y, mag, angle, n)) \
    OP(void, vKRN_vRectFast, (const float* mag, const float* angle, float* x, float* y, unsigned int n), polarToCartesian, (mag, angle, x, y, n))
// clang-format on

KRN_VECTOR_REPRESENTATIONS(KRN_VECTOR_DECLARE)
