#pragma once

#include "vector/exports/Conventions.h"

// Queries and processor controls.

// The lane count to plan blocks for: the kernel's lanes for the type, never fewer than 16
// floats or 8 doubles (so the same on every kernel variant). The pointer only picks the type.
// clang-format off
#define KRN_VECTOR_REAL_QUERIES(OP, T) \
    OP(unsigned int, vKRN_getNumParallel, (const T* p), plannedLanes, (p))
// clang-format on

#define KRN_VECTOR_QUERIES(OP) \
    KRN_VECTOR_REAL_QUERIES(OP, float) \
    KRN_VECTOR_REAL_QUERIES(OP, double)

KRN_VECTOR_QUERIES(KRN_VECTOR_DECLARE)

// True when the address is a multiple of the active kernel's alignment.
KRN_EXPORT bool vKRN_isAligned(const void* p);

// One spin-wait hint to the processor (PAUSE).
KRN_EXPORT void vKRN_pause();

// Sets (true) or clears (false) denormals-are-zero and flush-to-zero on the calling thread.
KRN_EXPORT void vKRN_setDAZFTZ(bool on);

// True: vKRN_vsMulsMulAdd exists for T (float and double).
template <typename T>
KRN_EXPORT bool vKRN_vsMulsMulAdd();
