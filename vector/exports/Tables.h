#pragma once

#include "vector/exports/Conventions.h"

// Table lookup and interpolation (T float and double). A table is a caller-owned array of m
// values; positions and indices count table entries from 0. No lookup reads outside the table:
// a position on an entry reads that entry alone, and an empty table (m = 0) writes nothing.
//   vInterp(table, pos, out, n, type)
//                               type 0: linear interpolation at the real positions pos;
//                               type 1: quadratic, the parabola through the entries k - 1, k and
//                               k + 1 with k = max(trunc(pos), 1); any other type throws
//                               std::runtime_error "vKRN_vInterp: Unsupported Type" and writes
//                               nothing. The length is not passed, so positions must lie inside
//                               the table: from 0 to m - 1 (linear), from 0 to m - 1 with m >= 3
//                               (quadratic).
//   vTabi(x, scale, offset, table, m, out, n)
//                               linear lookup at the index x * scale + offset, clamped to the
//                               table (a NaN index gives an end entry)
//   vTabi(x, input, index, table, m, out, n)
//                               the same with the scale and offset that map input.lo to index.lo
//                               and input.hi to index.hi
//   vTabiExtrp(x, input, index, table, m, out, n)
//                               the same lookup continued in straight lines beyond both ends,
//                               along the first and the last segment; a single entry is constant
//   vIndex(table, idx, out, n)  out[i] = table[trunc(idx[i])]; every index must lie in the table

// clang-format off
#define KRN_VECTOR_REAL_TABLES(OP, T) \
    OP(void, vKRN_vInterp, (const T* table, const T* pos, T* out, unsigned int n, int type), interpolate, (table, pos, out, n, type)) \
    OP(void, vKRN_vTabi, (const T* x, T scale, T offset, const T* table, unsigned int m, T* out, unsigned int n), clampedLookup, (x, IndexMap<T>{scale, offset}, table, m, out, n)) \
    OP(void, vKRN_vTabi, (const T* x, KRNRange<T> input, KRNRange<T> index, const T* table, unsigned int m, T* out, unsigned int n), clampedLookup, (x, IndexMap<T>::between(input, index), table, m, out, n)) \
    OP(void, vKRN_vTabiExtrp, (const T* x, KRNRange<T> input, KRNRange<T> index, const T* table, unsigned int m, T* out, unsigned int n), extrapolatedLookup, (x, IndexMap<T>::between(input, index), table, m, out, n)) \
    OP(void, vKRN_vIndex, (const T* table, const T* idx, T* out, unsigned int n), pick<T>(vDSP_vindex, vDSP_vindexD), (table, idx, 1, out, 1, n))
// clang-format on

#define KRN_VECTOR_TABLES(OP) \
    KRN_VECTOR_REAL_TABLES(OP, float) \
    KRN_VECTOR_REAL_TABLES(OP, double)

KRN_VECTOR_TABLES(KRN_VECTOR_DECLARE)
