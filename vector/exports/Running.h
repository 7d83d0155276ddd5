#pragma once

#include "vector/exports/Conventions.h"

// Running and windowed operations (T float and double).
//   vRunningSum(x, s, out, n)   out[0] = 0; out[i] = out[i-1] + s * x[i] (x[0] is not read)
//   vrsumMod(x, n)              inclusive running sum in place: x[i] = x[0] + ... + x[i]
//   vRunningMax(x, out, n, backwards)
//                               running maximum from the front (out[i] = the largest of x[0..i]),
//                               or from the back (out[i] = the largest of x[i..n-1])
//   vRunningMaxMag              the same on |x|, writing magnitudes
//   vSlideWinSum(x, out, n, window)
//                               out[i] = x[i] + ... + x[i+window-1]; x holds n + window - 1 values
// A running maximum takes an element only when it is strictly greater, so a NaN element never
// replaces the running value, and a NaN at the start stays in every later output. Counts too
// small for the steps touch nothing: a running sum or maximum of 0 elements, and an inclusive
// running sum of fewer than 2 (one element already is its own sum).

// clang-format off
#define KRN_VECTOR_REAL_RUNNING(OP, T) \
    OP(void, vKRN_vRunningSum, (const T* x, T s, T* out, unsigned int n), pick<T>(vDSP_vrsum, vDSP_vrsumD), (x, 1, &s, out, 1, n)) \
    OP(void, vKRN_vrsumMod, (T* x, unsigned int n), inclusiveRunningSum, (x, n)) \
    OP(void, vKRN_vRunningMax, (const T* x, T* out, unsigned int n, bool backwards), runningMaximum, (x, out, n, backwards, itself)) \
    OP(void, vKRN_vRunningMaxMag, (const T* x, T* out, unsigned int n, bool backwards), runningMaximum, (x, out, n, backwards, magnitude)) \
    OP(void, vKRN_vSlideWinSum, (const T* x, T* out, unsigned int n, unsigned int window), pick<T>(vDSP_vswsum, vDSP_vswsumD), (x, 1, out, 1, n, window))
// clang-format on

#define KRN_VECTOR_RUNNING(OP) \
    KRN_VECTOR_REAL_RUNNING(OP, float) \
    KRN_VECTOR_REAL_RUNNING(OP, double)

KRN_VECTOR_RUNNING(KRN_VECTOR_DECLARE)
