#pragma once

// Shared by the sources of the exported vector functions: the definition of a table row
// and the pieces that the routes are built from.

#include "platform/PrecisionPick.h"
#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"
#include "vector/exports/Conventions.h"

#include <cstddef>
#include <cstdint>

// result name(parameters) { return route(arguments); }
// clang-format off
#define KRN_VECTOR_DEFINE(result, name, params, route, args) \
    result name params                                        \
    {                                                         \
        return route args;                                    \
    }
// clang-format on

namespace krn_exports
{
// Platform routines by their own names; pick<T>(float routine, double routine) chooses by type.
using namespace vplat;

// The kernel route: the process-wide kernel object, read without locking.
inline const KRNSIMD& kernel()
{
    return *vKRN_activeSIMD;
}

// Platform descriptors of caller-owned complex arrays. The platform's split descriptor holds
// pointers to non-const, also where it only describes inputs.
inline DSPSplitComplex platformSplit(const float* re, const float* im)
{
    return {const_cast<float*>(re), const_cast<float*>(im)};
}

inline DSPDoubleSplitComplex platformSplit(const double* re, const double* im)
{
    return {const_cast<double*>(re), const_cast<double*>(im)};
}

template <class T>
auto platformSplit(const KRNSplitComplex<T>& z)
{
    return platformSplit(z.re, z.im);
}

inline DSPComplex* platformComplex(KRNComplex<float>* z)
{
    return reinterpret_cast<DSPComplex*>(z);
}

inline DSPDoubleComplex* platformComplex(KRNComplex<double>* z)
{
    return reinterpret_cast<DSPDoubleComplex*>(z);
}

// A walk over n elements for the platform's indexed routines: forwards from element 0 at
// stride +1, or backwards from element n-1 at stride -1. The platform reports where it found
// its element as an offset from the start (0, -1, -2, ... backwards), so the index is
// start + offset. An empty array is walked forwards, so nothing before it is addressed.
struct Walk
{
    vDSP_Stride start;
    vDSP_Stride step;

    static Walk over(unsigned int n, bool backwards)
    {
        if (backwards && n > 0)
            return {static_cast<vDSP_Stride>(n) - 1, -1};
        return {0, 1};
    }

    int index(vDSP_Length offset) const { return static_cast<int>(start + static_cast<vDSP_Stride>(offset)); }
};

// True when the arrays a (na elements) and b (nb elements) share a byte or start at the same
// address: the same array is refused even when it is empty.
template <class A, class B>
bool arraysOverlap(const A* a, std::size_t na, const B* b, std::size_t nb)
{
    const auto aBegin = reinterpret_cast<std::uintptr_t>(a);
    const auto bBegin = reinterpret_cast<std::uintptr_t>(b);
    return aBegin == bBegin || (aBegin < bBegin + nb * sizeof(B) && bBegin < aBegin + na * sizeof(A));
}
} // namespace krn_exports
