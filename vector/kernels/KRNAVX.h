#pragma once

#include "vector/KRNSIMD.h"

// The kernels for AVX without fused multiply-add (32-byte alignment).
// Compiled only with this variant's instruction set; created only on a processor that has it.
class KRNAVX final : public KRNSIMD
{
public:
    KRN_SIMD_OVERRIDES
};
