#pragma once

#include "vector/kernels/KRNInterimWide.h"

// The kernels for AVX2 with fused multiply-add (32-byte alignment).
class KRNAVX2FMA final : public KRNInterimWide<32, 8>
{
};
