#pragma once

#include "vector/KRNSIMD.h"

// The SSE4.1 kernels: the reference implementation of every kernel operation.
class KRNSSE41 : public KRNSIMD
{
public:
    KRN_SIMD_OVERRIDES
};
