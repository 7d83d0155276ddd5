#pragma once

#include "vector/exports/Conventions.h"

// Reordering (T float and double).
//   vReverse(x, n)              reverses the n elements in place
//   vSwap(a, b, n)              exchanges the contents of a and b (kernel)
//   vSortIndex(x, index, n, type)
//                               index = 0 .. n-1 ordered by the values of x, ascending for
//                               type 0, descending otherwise; equal values in no fixed order
//   vCircShift<T>(src, shift, dst, n)
//                               circular shift to the right, dst[(i + shift) mod n] = src[i];
//                               a shift of n or more writes nothing. Throws std::runtime_error
//                               "Overlapping arrays in vKRN_vCircShift", writing nothing, when
//                               src and dst are the same array or share any element.

// clang-format off
#define KRN_VECTOR_REAL_REORDERING(OP, T) \
    OP(void, vKRN_vReverse, (T* x, unsigned int n), pick<T>(vDSP_vrvrs, vDSP_vrvrsD), (x, 1, n)) \
    OP(void, vKRN_vSwap, (T* a, T* b, unsigned int n), kernel().vSwap, (a, b, n)) \
    OP(void, vKRN_vSortIndex, (const T* x, int* index, unsigned int n, vKRN_vSortIndex_Type type), kernel().vSortIndex, (x, index, n, type == 0))
// clang-format on

#define KRN_VECTOR_REORDERING(OP) \
    KRN_VECTOR_REAL_REORDERING(OP, float) \
    KRN_VECTOR_REAL_REORDERING(OP, double)

KRN_VECTOR_REORDERING(KRN_VECTOR_DECLARE)

template <typename T>
KRN_EXPORT void vKRN_vCircShift(const T* src, unsigned int shift, T* dst, unsigned int n);
