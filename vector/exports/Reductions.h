#pragma once

#include "vector/exports/Conventions.h"

// Reductions (T float and double): the result is written to *out, an index to *index.
//   sum, sumSq                  sum of x; of the squares (kernel)
//   mean, meanSq                arithmetic mean; mean of the squares (kernel)
//   rms                         square root of the mean of the squares
//   max, min, maxMag            largest, smallest element; largest magnitude
//   maxIndex, maxMagIndex       the largest element (magnitude) and its index: the first
//                               occurrence for location 0, the last for any other location
//   minIndex                    the smallest element and the index of its first occurrence
//   dotProduct                  sum of a * b (kernel)
//   dotProduct2                 *out1 = sum of a * c, *out2 = sum of b * c (kernel)
//   isZero                      every element equals 0 (NaN does not); true for n = 0
//   equals                      a[i] == b[i] for every i (NaN never equals); true for n = 0
//   containsNaN                 some element is NaN; false for n = 0
// The comparisons pass NaN elements over. An empty input gives -infinity as the largest
// element, +infinity as the smallest, 0 as the largest magnitude and the sum, NaN as the
// mean and the root mean square, and index 0 in either direction. The three predicates stop
// at the first element that decides.

// clang-format off
#define KRN_VECTOR_REAL_REDUCTIONS(OP, T) \
    OP(void, vKRN_sum, (const T* x, T* out, unsigned int n), pick<T>(vDSP_sve, vDSP_sveD), (x, 1, out, n)) \
    OP(void, vKRN_sumSq, (const T* x, T* out, unsigned int n), kernel().sumSq, (x, out, n)) \
    OP(void, vKRN_mean, (const T* x, T* out, unsigned int n), pick<T>(vDSP_meanv, vDSP_meanvD), (x, 1, out, n)) \
    OP(void, vKRN_meanSq, (const T* x, T* out, unsigned int n), kernel().meanSq, (x, out, n)) \
    OP(void, vKRN_rms, (const T* x, T* out, unsigned int n), pick<T>(vDSP_rmsqv, vDSP_rmsqvD), (x, 1, out, n)) \
    OP(void, vKRN_max, (const T* x, T* out, unsigned int n), pick<T>(vDSP_maxv, vDSP_maxvD), (x, 1, out, n)) \
    OP(void, vKRN_min, (const T* x, T* out, unsigned int n), pick<T>(vDSP_minv, vDSP_minvD), (x, 1, out, n)) \
    OP(void, vKRN_maxMag, (const T* x, T* out, unsigned int n), pick<T>(vDSP_maxmgv, vDSP_maxmgvD), (x, 1, out, n)) \
    OP(void, vKRN_maxIndex, (const T* x, T* out, int* index, vKRN_Index_Location location, unsigned int n), extremeAndIndex, (pick<T>(vDSP_maxvi, vDSP_maxviD), x, out, index, location != 0, n)) \
    OP(void, vKRN_maxMagIndex, (const T* x, T* out, int* index, vKRN_Index_Location location, unsigned int n), extremeAndIndex, (pick<T>(vDSP_maxmgvi, vDSP_maxmgviD), x, out, index, location != 0, n)) \
    OP(void, vKRN_minIndex, (const T* x, T* out, int* index, unsigned int n), extremeAndIndex, (pick<T>(vDSP_minvi, vDSP_minviD), x, out, index, false, n)) \
    OP(void, vKRN_dotProduct, (const T* a, const T* b, T* out, unsigned int n), kernel().dotProduct, (a, b, out, n)) \
    OP(void, vKRN_dotProduct2, (const T* a, const T* b, const T* c, T* out1, T* out2, unsigned int n), kernel().dotProduct2, (a, b, c, out1, out2, n)) \
    OP(bool, vKRN_isZero, (const T* x, unsigned int n), allZero, (x, n)) \
    OP(bool, vKRN_equals, (const T* a, const T* b, unsigned int n), allEqual, (a, b, n)) \
    OP(bool, vKRN_containsNaN, (const T* x, unsigned int n), anyNaN, (x, n))
// clang-format on

#define KRN_VECTOR_REDUCTIONS(OP) \
    KRN_VECTOR_REAL_REDUCTIONS(OP, float) \
    KRN_VECTOR_REAL_REDUCTIONS(OP, double)

KRN_VECTOR_REDUCTIONS(KRN_VECTOR_DECLARE)
