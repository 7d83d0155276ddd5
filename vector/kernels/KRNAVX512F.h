#pragma once

#include "vector/KRNSIMD.h"

// The kernels for AVX-512 Foundation with fused multiply-add (64-byte alignment; part of the operations in 256-bit
// registers). Compiled only with this variant's instruction set; created only on a processor that has it.
class KRNAVX512F final : public KRNSIMD
{
public:
    KRN_SIMD_OVERRIDES
};
