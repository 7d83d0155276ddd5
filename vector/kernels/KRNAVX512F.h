#pragma once

#include "vector/kernels/KRNInterimWide.h"

// The kernels for AVX-512 Foundation with fused multiply-add (64-byte alignment).
class KRNAVX512F final : public KRNInterimWide<64, 16>
{
};
